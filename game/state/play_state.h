#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/retain_list.h"
#include "state/board_tables.h"

namespace engine {
class Layer;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

class Cube;
class Candy;
class DialogTarget;
class DialogPaused;
class DialogSuccess;
class DialogFail;
class DialogGuide;
class DialogRate;
class DialogVideo;

// The statics of the level being played: which level it is and its state, the
// board's cells and candies, the blocker cells its file lists, the play layer's
// layers and dialogs. They outlive the play layer and are reset each time a new
// one is made. GameScene, the play layer, is built on them, so they are named
// PlayState::... there; the parts of the game under the play layer reach them
// here, without the play layer.
class PlayState {
public:
    static constexpr int kLines = 9;  // the board is kLines x kLines cells

    template <class T>
    using Table = std::array<std::array<T*, kLines>, kLines>;  // indexed [row][col]
    using CubeLine = engine::RetainList<Cube>;

    // --- Level being played and its state ---
    static int GAME_CHARPTER;
    static int GAME_LEVEL;
    static int STATE_OF_GAME;  // a GameState value
    static engine::Vec2 P_Zero;

    // --- Board ---
    static engine::RetainList<Cube> list_Cube;  // the 81 cells in cell-index order
    // Written by BoardEdit only; each holds a reference on what it points at.
    static CandyList list_Candy;  // every candy on the board
    static Table<Cube> array_cube;
    static BoardTable<Candy, kLines> array_candy;
    static BoardTable<engine::Sprite, kLines> array_barrier;
    static BoardTable<engine::Sprite, kLines> array_bottom;
    // The existing cells of each vertical line, top to bottom. The lines are one
    // array so they can be walked by row; list_Cube_Row0 .. list_Cube_Row8 name them.
    static std::array<CubeLine, kLines> list_Cube_Rows;
    static CubeLine& list_Cube_Row0;
    static CubeLine& list_Cube_Row1;
    static CubeLine& list_Cube_Row2;
    static CubeLine& list_Cube_Row3;
    static CubeLine& list_Cube_Row4;
    static CubeLine& list_Cube_Row5;
    static CubeLine& list_Cube_Row6;
    static CubeLine& list_Cube_Row7;
    static CubeLine& list_Cube_Row8;
    static std::array<Cube*, kLines> list_TopCube;  // null where a line has no cell
    static std::vector<engine::Vec2> list_row_col;  // (row, col) of every cell index

    // --- Blocker cells of the level, as the level file lists them ---
    static std::vector<int> list_brick1;
    static std::vector<int> list_brick2;
    static std::vector<int> list_lock1;
    static std::vector<int> list_lock2;
    static std::vector<int> list_ice1;
    static std::vector<int> list_ice2;
    static std::vector<int> list_cream1;
    static std::vector<int> list_cream2;
    static std::vector<int> list_cream3;
    static std::vector<int> list_cream4;
    static std::vector<int> list_cream5;
    static std::vector<int> list_virus;
    static std::vector<int> list_virus_shooter;
    static std::vector<int> list_cat1;
    static std::vector<int> list_cat2;
    static std::vector<int> list_wx1;
    static std::vector<int> list_wx2;

    // Nodes whose actions the pause stopped, to be resumed.
    static engine::RetainList<engine::Node> listOfRunningNodes;

    // --- Layers of the play layer ---
    static engine::Layer* layerBottom;
    static engine::Layer* layerCandy;
    static engine::Layer* layerBarrier;
    static engine::Layer* layerStick;
    static engine::Layer* layerAnimation;
    static engine::Layer* layerAnimation_2;
    static engine::Layer* layerPaused;

    // --- Dialogs; a handle is non-null while its dialog is shown ---
    static DialogTarget* dialogTarget;
    static DialogPaused* dialogPaused;
    static DialogSuccess* dialogSuccess;
    static DialogFail* dialogFail;
    static DialogGuide* dialogGuide;
    static DialogRate* dialogRate;
    static DialogVideo* dialogVideo;

    static engine::ProgressTimer* progTimer;  // the score bar; null while there is none

    // --- Turn cycle ---
    static int fallflag;   // frames spent in the current fall phase
    static int stepCount;  // idle frames without a hint
    static Candy* candyStart;
    static Candy* candyEnd;

protected:
    PlayState() = default;
};
