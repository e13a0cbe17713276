#pragma once

#include <vector>

#include "engine/core/layer.h"
#include "play/board_border.h"
#include "play/reshuffle.h"
#include "play/touch_input.h"
#include "play/turn_cycle.h"

namespace engine {
class Scene;
}  // namespace engine

// The play layer. It is put together from the pieces of a level's play, each
// in its own header, and names all their members GameScene::...:
//   PlayState   (state/play_state.h)   the statics of the level being played
//   PlayBoard   (board/play_board.h)   the board's geometry, gravity, doors, blockers' turn
//   BoardPause  (dialogs/board_pause.h) the board frozen under the pause dialog
//   LevelEnd    (play/level_end.h)     a decided end, its delay and dialogs; the pause request
//   TurnCycle   (play/turn_cycle.h)    examine, fall, turn end and verdict, frame by frame
//   TouchInput  (play/touch_input.h)   touches and the back key
//   Reshuffle   (play/reshuffle.h)     a board without a move
//   BoardBorder (play/board_border.h)  the frame around the visible cells
// The layer itself creates the level's layers, resets the level state, sets the
// level up when it enters the stage and runs the state machine every frame.
// The statics outlive the layer and are reset each time a new play layer is made.
class GameScene : public engine::Layer, public TurnCycle, public TouchInput, public Reshuffle, public BoardBorder {
public:
    // Makes the layer; constructing it resets the level state.
    static GameScene* create();

    GameScene();
    // Forgets the static layer handles that name this layer's children.
    ~GameScene() override;
    bool init() override;

    // ===== Level set-up (game_scene_setup.cpp) =====
    // A new scene holding a new play layer for GAME_CHARPTER and GAME_LEVEL.
    static engine::Scene* createScene();
    // Sets the level up the first time the layer enters the stage.
    void onEnter() override;
    bool isSetUp() const { return setUpDone_; }
    static void fillMap();
    static void setBarrier_all();
    static void setBarrier_single(int k, int code);
    // Chapter 4 level 44 opens with its three bottom lines emptied, to fill by
    // falling before play; true when it did.
    static bool makeVoidCandy();
    static int getRandomColor(Cube* cube);
    // Refills a dead starting board; gives up after this many refills.
    static constexpr int kMaxRefills = 100;

    // ===== The state machine (game_scene.cpp) =====
    // Starts the per-frame state machine and the end-delay ticker.
    void startTurnCycle();
    // One branch per game state: the turn cycle while playing, a level's end
    // or the pause otherwise.
    void update(float dt) override;

    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerCube = nullptr;

private:
    // The level reset, in the order it runs.
    void resetPlayState();
    void resetCellEdge();
    void resetTurnFlags();
    static void resetProgressAndGoals();
    void resetTurnExtras();
    static void rebuildRowCol();

    // The set-up sequence, step by step (game_scene_setup.cpp).
    void createLayers();
    void listenToInput();
    void setUpLevel();
    void addBackground();
    void layOutBoard();
    void makeCells(const std::vector<int>& invisible);
    static void guaranteePossibleMove();
    static void placeTimerBombs();
    static void setScoreGoal();
    static void placeSticks();
    static void placeDoors();
    void placeFruitExits();
    static void stopSpawning();
    bool setUpDone_ = false;
};
