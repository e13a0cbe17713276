/*
 * Gives the shared state of the level being played its storage and start-up values: level 1 of
 * chapter 1, idle, with empty blocker lists and no layer, dialog or score bar. These values hold
 * from program start until code elsewhere overwrites them. The variables are the same for every
 * level, so what one level leaves in them stays until it is reset.
 */
#include "state/play_state.h"

#include "engine/core/layer.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "state/game_state.h"

// The board's cells and candies are defined in board/play_board.cpp, where
// their classes are complete.

int PlayState::GAME_CHARPTER = 1;
int PlayState::GAME_LEVEL = 1;
int PlayState::STATE_OF_GAME = GameState::kIdle;
engine::Vec2 PlayState::P_Zero{0, 0};

BoardTable<engine::Sprite, PlayState::kLines> PlayState::array_barrier;
BoardTable<engine::Sprite, PlayState::kLines> PlayState::array_bottom;
std::vector<engine::Vec2> PlayState::list_row_col;

std::vector<int> PlayState::list_brick1;
std::vector<int> PlayState::list_brick2;
std::vector<int> PlayState::list_lock1;
std::vector<int> PlayState::list_lock2;
std::vector<int> PlayState::list_ice1;
std::vector<int> PlayState::list_ice2;
std::vector<int> PlayState::list_cream1;
std::vector<int> PlayState::list_cream2;
std::vector<int> PlayState::list_cream3;
std::vector<int> PlayState::list_cream4;
std::vector<int> PlayState::list_cream5;
std::vector<int> PlayState::list_virus;
std::vector<int> PlayState::list_virus_shooter;
std::vector<int> PlayState::list_cat1;
std::vector<int> PlayState::list_cat2;
std::vector<int> PlayState::list_wx1;
std::vector<int> PlayState::list_wx2;

engine::RetainList<engine::Node> PlayState::listOfRunningNodes;

// The layers, dialogs, score bar and swap candies below are plain pointers: assigning one neither
// retains nor releases the object, so a pointer must not be used after its object is gone.
engine::Layer* PlayState::layerBottom = nullptr;
engine::Layer* PlayState::layerCandy = nullptr;
engine::Layer* PlayState::layerBarrier = nullptr;
engine::Layer* PlayState::layerStick = nullptr;
engine::Layer* PlayState::layerAnimation = nullptr;
engine::Layer* PlayState::layerAnimation_2 = nullptr;
engine::Layer* PlayState::layerPaused = nullptr;

// Null at start-up keeps the rule that a non-null handle means a shown dialog.
DialogTarget* PlayState::dialogTarget = nullptr;
DialogPaused* PlayState::dialogPaused = nullptr;
DialogSuccess* PlayState::dialogSuccess = nullptr;
DialogFail* PlayState::dialogFail = nullptr;
DialogGuide* PlayState::dialogGuide = nullptr;
DialogRate* PlayState::dialogRate = nullptr;
DialogVideo* PlayState::dialogVideo = nullptr;

engine::ProgressTimer* PlayState::progTimer = nullptr;

int PlayState::fallflag = 0;
int PlayState::stepCount = 0;
Candy* PlayState::candyStart = nullptr;
Candy* PlayState::candyEnd = nullptr;
