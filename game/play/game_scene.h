#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "board/board_tables.h"
#include "engine/base/geometry.h"
#include "engine/base/retain_list.h"
#include "engine/core/layer.h"

namespace engine {
class Node;
class ProgressTimer;
struct Touch;
class Scene;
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

// The play layer. Its statics are the board and the state of the level being
// played; they outlive the layer and are reset each time a new play layer is made.
class GameScene : public engine::Layer {
public:
    static constexpr int kLines = 9;  // the board is kLines x kLines cells

    template <class T>
    using Table = std::array<std::array<T*, kLines>, kLines>;  // indexed [row][col]
    using CubeLine = engine::RetainList<Cube>;

    // Makes the layer; constructing it resets the level state.
    static GameScene* create();

    GameScene();
    // Forgets the static layer handles that name this layer's children.
    ~GameScene() override;
    bool init() override;

    // Score made since the end of the previous turn.
    static int getOneTurnScore();

    // --- Level being played and its state ---
    static int GAME_CHARPTER;
    static int GAME_LEVEL;
    static int STATE_OF_GAME;  // a GameState value
    static engine::Vec2 P_Zero;

    // --- Board ---
    static engine::RetainList<Cube> list_Cube;    // the 81 cells in cell-index order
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

    // --- This play layer ---
    int pendingEnd = 0;  // kNoEnd, kEndWon or kEndLost
    int endDelayTicks = 0;
    bool blockerTurnDue = true;
    bool offerShown = false;
    bool adsMuted = false;
    int reshufflesInRow = 0;  // turn ends in a row that found no move
    int touchPhase = 0;  // 0 nothing held, 1 a candy held, 2 drag direction taken
    engine::Vec2 touchBeganAt{0, 0};
    engine::Vec2 touchMovedAt{0, 0};
    engine::Layer* layerBackground = nullptr;
    engine::Layer* layerBorder = nullptr;
    engine::Layer* layerCube = nullptr;


    // ===== Board geometry (game_scene_geometry.cpp) =====
    // Centre of a slot ("xy") and its (row, col) ("rc"), one record per cell index.
    using CubePoint = std::map<std::string, engine::Vec2>;
    static std::vector<CubePoint> makeCubePoints();
    // Extremes over cell indices; an empty list gives 0 for the maxima, 8 for the minima.
    static int getMaxRow(const std::vector<int>& indices);
    static int getMinRow(const std::vector<int>& indices);
    static int getMaxCol(const std::vector<int>& indices);
    static int getMinCol(const std::vector<int>& indices);
    // Shifts Flag::vec_delta so that the visible cells sit in the middle of the screen.
    static void centreBoard(const std::vector<int>& visible);
    static Cube* getCube(int k);
    // Asked for in every scan of the board, so it is inline.
    static Cube* getCube(const int row, const int col) {
        return row >= 0 && row < kLines && col >= 0 && col < kLines ? array_cube[row][col] : nullptr;
    }
    // The cell, candy or barrier-layer object of the slot holding a screen point.
    static Cube* getCube(engine::Vec2 point);
    static Candy* getCandy(engine::Vec2 point);
    static engine::Sprite* getBarrier(engine::Vec2 point);
    // (row, col) of the slot holding a point, or (-10, -10) off the grid.
    static engine::Vec2 getRowColByPosition(engine::Vec2 point);
    static CubeLine getCubeListByRow(int row, bool fromTop);      // visible cells only
    static CubeLine getCubeListByRow_all(int row, bool fromTop);  // hidden ones too
    static CubeLine getCubeListByRow_Easy(int row, bool fromTop);  // copy of the line list
    static CubeLine getVisibleCubeList();
    // Neighbour in direction 0 right, 1 up, 2 left, 3 down; null off the grid.
    static Cube* getEndCube(Cube* cube, int direction);
    static int getDirection(float dx, float dy);
    // Fills the line lists and marks the top cell of every line.
    static void makeLineLists();
    static void setTopStraightFlag();

    // ===== Gravity (board/fall.cpp) =====
    // One fall step: start every move gravity allows now, then refill from the top.
    static void makeAllFall();

    // ===== Borders (board_border.cpp) =====
    void makeAutoBorder_Out90();
    void makeAutoBorder_In90();
    void makeAutoBorder_Heng();
    // The piece of `tag` (0..15) for cell k on `layer`; null for another tag or a missing picture.
    static engine::Sprite* makeBorder(engine::Node* layer, int k, int tag);
    static engine::Sprite* makeBorder_upHeng(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_downHeng(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_leftShu(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_rightShu(engine::Node* layer, int k, bool stretched);
    static engine::Sprite* makeBorder_leftUp(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftDown(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightUp(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightDown(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftUp_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_leftDown_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightUp_X(engine::Node* layer, int k);
    static engine::Sprite* makeBorder_rightDown_X(engine::Node* layer, int k);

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

    // ===== Doors, sticks and the blockers' turn (board/cube_doors.cpp, board/blocker_turn.cpp) =====
    static bool hasStick(const Cube* a, const Cube* b);  // false when either is null
    // Every door entry tells its exit whether a candy waits to come through.
    static void setDoorFlag();
    // Viruses spread, shooters fire and cats jump; true when something moved.
    static bool handleVirusMoveable();

    // ===== Touch (game_scene_touch.cpp) =====
    // A touch on a free candy holds it; a drag of half a cell asks for a swap.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    // ===== The turn cycle, the end delay and the pause (game_scene_update.cpp) =====
    static constexpr int kEndDelayTicks = 1301;  // ticks of update_sec before the end dialogs
    static constexpr double kEndDelayTick = 0.001;
    static constexpr int kHintIdleFrames = 500;
    static constexpr int kNoEnd = 0;  // values of pendingEnd
    static constexpr int kEndWon = 1;
    static constexpr int kEndLost = 2;
    // Starts the per-frame state machine and the end-delay ticker.
    void startTurnCycle();
    // The state machine: one branch per game state, the turn cycle while playing.
    void update(float dt) override;
    // Counts the end delay while an end is pending.
    void update_sec(float dt);
    // The banner of a turn that scored 3000 or more.
    static void makePraise();
    // Freeze and thaw every running action of the board.
    static void _pause();
    static void _resume();
    // Any key released: the device's back key.
    void onBackKey();

    // ===== A board with no move left (game_scene_reshuffle.cpp) =====
    static constexpr double kReshuffleSwapTime = 0.75;
    // Reshuffles in a row that leave the board without a move before the level is given up.
    static constexpr int kMaxFruitlessReshuffles = 20;
    // The "no more matches" banner crossing the screen.
    static void NoMoreMatch();
    // Exchanges the free candies in random pairs; false when fewer than two can move.
    static bool flyCandy();
    // One animated exchange of a reshuffle; each candy asks for a check when it lands.
    static void swapTwoCandy(Candy* a, Candy* b);

    // Lets go of the board the statics hold (cells, candies, the 9 x 9 tables, the
    // crush queue, the frozen nodes); a new play layer does it first thing, and a
    // host that is done with a level does it so the board does not outlive it.
    static void clearBoard();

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

    // Touch, step by step (game_scene_touch.cpp).
    void holdCandy(Candy* candy);
    static void bounceOffStick(Cube* start, Cube* target);
    static void requestSwap(Cube* target);

    // The state machine, state by state and step by step (game_scene_update.cpp).
    enum class TurnStep { EndFrame, Fall, TurnEnd };
    void updateIdle();
    void updatePlaying();
    void updateFailed();
    void updateSucceeded();
    void updatePauseRequested();
    static void tickHintClock();
    static TurnStep examineBoardChange();
    static void reverseSwap();
    static bool runFallPhase();
    void endTurn();
    bool runBlockersTurn();
    void decide();
    void decideWon();
    void decideEnd(int outcome);
    static void startMoveBonus();
    void reshuffle();
    void playOn();
};
