/*
 * Checks how candies and fruit fall, slide, pass doors and refill the board, on small boards
 * written out as text. A test lays its board with build(), adds sticks, doors or spawn stops, and
 * calls finish() to work out the feeding marks. From there it either starts one fall step directly
 * and counts frames to the landing, or empties cells, calls startFalling() and lets the play layer
 * run until settle() sees the turn end in the log. The board tables and the Flag values are static
 * and shared with the play layer, so what a test sets there steers the next frames. Most full runs
 * finish by comparing faults() with an empty list, which proves the tables agreed with the candies
 * on every frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/fall.h"
#include "engine/core/director.h"
#include "engine/widgets/label.h"
#include "fall_board.h"
#include "labels/label_target.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"

namespace {

using falltest::FallBoardTest;
using falltest::framesFor;
using falltest::linesBoard;

engine::Director& director() { return engine::Director::instance(); }

// The pointers serve only to tell the candies present now from those made later.
std::set<Candy*> listedCandies() {
    const std::vector<Candy*> all = GameScene::list_Candy.snapshot();
    return {all.begin(), all.end()};
}

// ------------------------------------------------------------ straight falls

struct StraightCase {
    // Empty cells under the lowest candy. The fall ends in col 0, so this is also the col the
    // candy starts from.
    int cells;
    // Expected length of the fall, without the bounce after it.
    double seconds;
};

class StraightFall : public FallBoardTest, public ::testing::WithParamInterface<StraightCase> {};

// Calls the fall step directly, so that the frame count starts exactly at the move. The candy
// passes through moveState 1 on its way, 2 while it bounces and 0 at rest.
TEST_P(StraightFall, LandsOnTheFrameItsDurationGives) {
    const StraightCase c = GetParam();
    std::string line;
    // Written from the top down. With two cells to fall, cols 8 to 2 become R G R G R G R and cols
    // 1 and 0 stay empty; the alternating colours form no line.
    for (int col = 8; col >= 0; --col) line += col < c.cells ? ". " : (col % 2 ? "G " : "R ");
    build(linesBoard({{4, line}}));
    finish();
    Candy* candy = candyAt(cellIndex(4, c.cells));
    Cube* target = GameScene::getCube(4, 0);

    ASSERT_TRUE(Fall::One_StrFall(candy));
    EXPECT_EQ(candy->moveState, 1);
    EXPECT_FALSE(target->isEmpty) << "the target is reserved as the fall starts";
    EXPECT_EQ(candyAt(cellIndex(4, c.cells)), nullptr) << "the cell left is freed at once";

    // Durations round up to whole frames: 0.22 s is 13.2 frames and so takes 14, 0.238 s takes 15
    // and 0.357 s takes 22. Stepping one frame short first pins the arrival to a single frame.
    const int frames = framesFor(c.seconds);
    director().step(frames - 1);
    EXPECT_EQ(candyAt(cellIndex(4, 0)), nullptr) << "arrived a frame early";
    EXPECT_EQ(candy->moveState, 1);
    director().step(1);
    EXPECT_EQ(candyAt(cellIndex(4, 0)), candy);
    EXPECT_EQ(candy->moveState, 2) << "a landed candy bounces";
    EXPECT_EQ(target->hasWhat, Cube::kCandy);
    director().step(framesFor(0.2));
    EXPECT_EQ(candy->moveState, 0) << "the bounce ends the move";
    EXPECT_NEAR(candy->getPositionY(), target->getPositionY(), 1e-3);
}

// Two and three cells cost 0.119 s each (0.238 and 0.357), but a single cell takes 0.22 s rather
// than 0.119, so the time is not simply proportional to the distance.
INSTANTIATE_TEST_SUITE_P(Cells, StraightFall,
                         ::testing::Values(StraightCase{1, 0.22}, StraightCase{2, 0.238}, StraightCase{3, 0.357}),
                         [](const auto& info) { return std::to_string(info.param.cells) + "Cells"; });

TEST_F(FallBoardTest, OneFallStepDropsAColumnOverAnEmptiedRunInOneMoveEach) {
    build(linesBoard({{4, "G R G R G R G R G"}}));
    finish();
    std::vector<Candy*> column;
    // Collected from the bottom up, so index 0 is the candy of col 3 and index i must end in col
    // i, three cells lower.
    for (int col = 3; col <= 8; ++col) column.push_back(candyAt(cellIndex(4, col)));
    for (int col = 0; col < 3; ++col) takeOff(cellIndex(4, col));

    // One call has to start all six candies. If only the lowest moved and the others followed
    // later, the checks on moveState right after it would fail.
    GameScene::makeAllFall();
    for (Candy* candy : column) EXPECT_EQ(candy->moveState, 1);
    director().step(framesFor(0.357));
    for (int col = 0; col < 6; ++col) {
        EXPECT_EQ(candyAt(cellIndex(4, col)), column[static_cast<std::size_t>(col)]) << "col " << col;
    }
}

// Line 4 drops by one; its red candy lands between two reds and is crushed on
// landing, and the three cells are filled again.
TEST_F(FallBoardTest, ACandyThatLandsInALineIsCrushedWithoutBouncingAndTheBoardRefills) {
    build(linesBoard({{3, "P B P B P B P B R"}, {4, "Y G Y G Y G Y R B"}, {5, "B P B P B P B P R"}}));
    finish();
    // The list keeps a reference to each red, so the pointers can still be read and compared after
    // the crush has taken the candies off the board.
    engine::RetainList<Candy> reds;
    for (const int row : {3, 4, 5}) reds.pushBack(candyAt(cellIndex(row, row == 4 ? 1 : 0)));
    Candy* lander = reds[1];
    takeOff(cellIndex(4, 0));

    startFalling();
    bool started = false;
    // Runs until the candy has been seen moving and is no longer on its way. Without the started
    // flag the loop would end at once, because the candy is still at rest when the phase opens.
    for (int frame = 0; frame < 120 && !(started && lander->moveState != 1); ++frame) {
        director().step(1);
        started = started || lander->moveState == 1;
    }
    ASSERT_TRUE(started);
    // Depending on the frame, the crush is either still running, with the candy flagged, or
    // already over, with the candy off the list; both count.
    EXPECT_TRUE(lander->isBomming || !GameScene::list_Candy.contains(lander))
        << "the landed candy was not crushed on landing";
    EXPECT_EQ(lander->getActionByTag(9998), nullptr) << "a crushed candy does not bounce";

    ASSERT_LT(settle(), 2000) << "the board never settled";
    // Two more seconds after the turn's end, to show that no late request sets the board falling
    // again.
    director().step(120);
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kNothing) << "the board is still falling";
    for (Candy* red : reds) EXPECT_FALSE(GameScene::list_Candy.contains(red));
    EXPECT_GT(Flag::num_usr_score, 0);
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
    EXPECT_FALSE(Candy::hasMoving());
    // Comparing with an empty list instead of asking for its size makes a failure print the cells
    // that stayed empty.
    EXPECT_EQ(emptyCells(), std::vector<int>{});
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

struct EndCase {
    const char* name;
    // Changes the board between build() and finish(), so that the marks are worked out on the
    // changed board.
    void (*arrange)(FallBoardTest&);
    int expectedCol;  // -1: the candy cannot fall
};

class DownEnd : public FallBoardTest, public ::testing::WithParamInterface<EndCase> {};

// The lowest candy stands in col 6 with cols 5 to 0 empty below it. Asked for that cell,
// getDownEndCube_plus must answer the lowest cell reachable without a break, or null when even col
// 5 is closed.
TEST_P(DownEnd, StopsAtSticksHiddenSlotsAndUnavailableCells) {
    build(linesBoard({{4, "G R G . . . . . ."}}));
    GetParam().arrange(*this);
    finish();
    const Cube* end = Cube::getDownEndCube_plus(GameScene::getCube(4, 6));
    if (GetParam().expectedCol < 0) {
        EXPECT_EQ(end, nullptr);
    } else {
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->col, GetParam().expectedCol);
    }
}

// A stick or a door entry ends the fall in its own cell, while a hidden or booming cell ends it
// one cell higher: a stick under col 3 gives 3, and a hidden col 2 also gives 3. Free cells
// further down do not count once the way is broken.
INSTANTIATE_TEST_SUITE_P(
    Line, DownEnd,
    ::testing::Values(
        EndCase{"Open", [](FallBoardTest&) {}, 0},
        EndCase{"StickUnderCol3", [](FallBoardTest&) { GameScene::getCube(4, 3)->setBorder(Cube::kStickBottom); }, 3},
        EndCase{"HiddenCol2", [](FallBoardTest&) { GameScene::getCube(4, 2)->setVisible(false); }, 3},
        EndCase{"BoomingCol4", [](FallBoardTest&) { GameScene::getCube(4, 4)->isBooming = true; }, 5},
        EndCase{"ReservedCol5", [](FallBoardTest&) { BoardEdit::setEmpty(GameScene::getCube(4, 5), false); }, -1},
        EndCase{"DoorEntryAtCol4", [](FallBoardTest&) { GameScene::getCube(4, 4)->isDoorIn = true; }, 4},
        EndCase{"StickUnderTheCandy", [](FallBoardTest&) { GameScene::getCube(4, 6)->setBorder(Cube::kStickBottom); },
                -1}),
    [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ diagonal slides

struct SlideCase {
    const char* name;
    int row;             // line of the sliding candy
    // Sets beForStraightOnly on the lower cell of the side tried first, which should send the
    // candy to the other side.
    bool markPreferred;  // the side tried first waits for a straight fall
    int expectedRow;     // line it slides into
};

class Slide : public FallBoardTest, public ::testing::WithParamInterface<SlideCase> {};

// Both lower cells free and not fed from above (each sits under a blocker).
TEST_P(Slide, LeftLinesTryRightFirstAndNeverIntoACellWaitingForAStraightFall) {
    const SlideCase c = GetParam();
    // The candy in col 5 of the middle line has a full cell under it, so it cannot drop straight.
    // On both sides col 4 is free below a blocker in col 5, which leaves the choice to the order
    // of sides alone.
    build(linesBoard({{c.row - 1, "G R G X . Y G R G"}, {c.row, "R G R G R G R G R"}, {c.row + 1, "G R G X . Y G R G"}}));
    finish();
    const int preferred = c.row < 4 ? c.row + 1 : c.row - 1;
    if (c.markPreferred) GameScene::getCube(preferred, 4)->beForStraightOnly = true;
    Candy* candy = candyAt(cellIndex(c.row, 5));

    ASSERT_TRUE(candy->isDialogFallPossible());
    ASSERT_TRUE(Fall::One_diagFall(candy));
    // 0.18 s is 10.8 frames, so the slide lands on frame 11.
    director().step(framesFor(0.18));
    EXPECT_EQ(candyAt(cellIndex(c.expectedRow, 4)), candy);
    EXPECT_EQ(candy->moveState, 0) << "a slide ends without a bounce";
}

INSTANTIATE_TEST_SUITE_P(Sides, Slide,
                         ::testing::Values(SlideCase{"Line3GoesRight", 3, false, 4},
                                           SlideCase{"Line4GoesLeft", 4, false, 3},
                                           SlideCase{"Line3AroundAWaitingCell", 3, true, 2},
                                           SlideCase{"Line4AroundAWaitingCell", 4, true, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FallBoardTest, ACandySlidesIntoTheCellUnderABlockerAndTheBoardRefills) {
    build(linesBoard({{1, "G R G R G R G R G"}, {2, "R G R X . P R G R"}, {3, "Y P Y P Y P Y P Y"}}));
    finish();
    Candy* slider = candyAt(cellIndex(3, 5));  // line 3 tries right first; line 4 does not exist
    const std::size_t candies = GameScene::list_Candy.size();

    startFalling();
    ASSERT_LT(settle(), 2000) << "the board never settled";
    EXPECT_EQ(candyAt(cellIndex(2, 4)), slider);
    EXPECT_EQ(emptyCells(), std::vector<int>{}) << "every cell is filled again";
    EXPECT_EQ(GameScene::list_Candy.size(), candies + 1) << "line 3 was refilled from its top";
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// The cell C = (4, 5) slides to LD = (3, 4); L = (3, 5), D = (4, 4). Each stick
// is named by the two cells it separates.
struct CornerCase {
    const char* name;
    // Keys into the table of edges in the test; at() throws on a name that is not there.
    std::vector<std::string> sticks;
    bool open;
};

class Corner : public FallBoardTest, public ::testing::WithParamInterface<CornerCase> {};

// There are two ways round the corner, C to L to LD and C to D to LD, and the slide stays open
// while one of them has no stick. C|L with L|LD blocks only the first way, whereas C|L with D|LD
// blocks one edge of each and closes the slide.
TEST_P(Corner, OnlyTheFourPairsOfSticksCloseALowerLeftSlide) {
    build(linesBoard({{3, "G R G . . . . . ."}, {4, "R G R . . . . . ."}}));
    struct Edge {
        int row, col, kind;
    };
    // A stick belongs to one cell and a side, so a border between two lines is set as the right
    // edge of the left line, and a border between two cols as the bottom edge of the upper cell.
    const std::map<std::string, Edge> edges = {
        {"C|L", {3, 5, Cube::kStickRight}},
        {"D|LD", {3, 4, Cube::kStickRight}},
        {"C|D", {4, 5, Cube::kStickBottom}},
        {"L|LD", {3, 5, Cube::kStickBottom}},
    };
    for (const std::string& name : GetParam().sticks) {
        const Edge edge = edges.at(name);
        GameScene::getCube(edge.row, edge.col)->setBorder(edge.kind);
    }
    finish();
    EXPECT_EQ(Fall::isOkForLeftDown(GameScene::getCube(4, 5)), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Sticks, Corner,
                         ::testing::Values(CornerCase{"None", {}, true}, CornerCase{"OneBeside", {"C|L"}, true},
                                           CornerCase{"OneUnder", {"C|D"}, true},
                                           CornerCase{"BesideAndUnderTheTarget", {"C|L", "L|LD"}, true},
                                           CornerCase{"WallAlongTheLeft", {"C|L", "D|LD"}, false},
                                           CornerCase{"WallUnderBoth", {"C|D", "L|LD"}, false},
                                           CornerCase{"CellBoxedIn", {"C|D", "C|L"}, false},
                                           CornerCase{"TargetBoxedIn", {"D|LD", "L|LD"}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ------------------------------------------------------------ refill

TEST_F(FallBoardTest, EmptiedCellsAreRefilledFromTheTopWithHiddenCandiesOfNewColours) {
    build(linesBoard({{4, "G R G R G R G R G"}}));
    finish();
    for (int col = 0; col < 3; ++col) takeOff(cellIndex(4, col));
    // Taken after the cells are emptied and before the fall starts, so a candy missing from this
    // set was made by the refill.
    const std::set<Candy*> before = listedCandies();
    const Cube* top = GameScene::list_TopCube[4];

    startFalling();
    std::vector<Candy*> spawned;
    std::vector<std::string> shownTooEarly;
    std::vector<std::string> unclipped;
    for (int frame = 0; frame < 600 && settles() == 0; ++frame) {
        director().step(1);
        for (Candy* candy : GameScene::list_Candy) {
            if (before.count(candy)) continue;
            // The first frame a candy is seen is the only one in which its starting state can be
            // checked; after that it is in the list, which keeps the order of creation.
            if (std::find(spawned.begin(), spawned.end(), candy) == spawned.end()) {
                EXPECT_FALSE(candy->isVisible()) << "a new candy starts hidden";
                EXPECT_EQ(candy->getTag(), 1000);
                spawned.push_back(candy);
            }
            // It shows once its lower edge is past the board's top edge, cut
            // at the edge: it slides in from behind the board.
            const float edge = top->getPositionY() + Flag::Len / 2;
            const engine::Rect box = candy->getBoundingBox();
            // The box and the edge are both in the coordinates of the candy's parent, so they can
            // be compared directly.
            const bool reached = box.minY() <= edge;
            // Either mismatch is recorded, a candy visible before it reaches the edge and one
            // still hidden after it. Only candies on their way are judged.
            if (candy->isVisible() != reached && candy->moveState == 1)
                shownTooEarly.push_back("frame " + std::to_string(frame));
            // A clip is required only while the candy is visible and still coming in; before that
            // nothing is drawn, and afterwards it must be whole.
            if (!candy->isVisible() || !candy->hideUntilOnBoard) continue;
            const std::optional<engine::Rect> clip = candy->getClipRect();
            if (!clip) {
                unclipped.push_back("frame " + std::to_string(frame));
                continue;
            }
            // The clip is in the candy's own coordinates and the edge in its parent's, so each is
            // converted to the world from its own node before they are compared.
            const float clipTop = candy->convertToWorldSpace(engine::Vec2(0, clip->maxY())).y;
            const float edgeOnScreen = candy->getParent()->convertToWorldSpace(engine::Vec2(0, edge)).y;
            EXPECT_NEAR(clipTop, edgeOnScreen, 0.01f) << "frame " << frame;
        }
    }
    ASSERT_EQ(settles(), 1) << "the board never settled";
    EXPECT_EQ(shownTooEarly, std::vector<std::string>{}) << "a new candy shows itself once it reaches the top edge";
    EXPECT_EQ(unclipped, std::vector<std::string>{}) << "a candy coming in is cut at the board's top edge";
    ASSERT_EQ(spawned.size(), 3u);
    // The lowest new candy was made first and went to the lowest free cell.
    for (int i = 0; i < 3; ++i) {
        Candy* candy = spawned[static_cast<std::size_t>(i)];
        // Three cells were emptied, so the six old candies fill cols 0 to 5 and the new ones cols
        // 6 to 8, the first made being the lowest.
        EXPECT_EQ(candyAt(cellIndex(4, 6 + i)), candy) << "new candy " << i;
        EXPECT_TRUE(candy->isVisible());
        EXPECT_FALSE(candy->hideUntilOnBoard);
        EXPECT_FALSE(candy->getClipRect().has_value()) << "a landed candy is drawn whole";
        EXPECT_FALSE(candy->fromTop);
        if (i > 0) {
            // Each new candy differs from the one just below it, which was made before it.
            EXPECT_NE(candy->color, spawned[static_cast<std::size_t>(i - 1)]->color);
        }
    }
    EXPECT_EQ(emptyCells(), std::vector<int>{});
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(FallBoardTest, SpawnedColumnsNeverRepeatAColourBackToBack) {
    for (const int colours : {2, 3, 5}) {
        // XX_SIZE is the number of colours to draw from, so the values lie between 0 and colours -
        // 1. With two colours the list can only alternate.
        Flag::XX_SIZE = colours;
        for (int run = 0; run < 20; ++run) {
            const std::vector<int> list = Fall::getRandomColorList(9);
            ASSERT_EQ(list.size(), 9u);
            for (std::size_t i = 0; i < list.size(); ++i) {
                EXPECT_GE(list[i], 0);
                EXPECT_LT(list[i], colours);
                if (i > 0) {
                    EXPECT_NE(list[i], list[i - 1]) << colours << " colours";
                }
            }
            director().step(1);
        }
    }
    // With a single colour the rule against repeats cannot be kept; the list must still come back
    // at full length.
    Flag::XX_SIZE = 1;
    EXPECT_EQ(Fall::getRandomColorList(3), (std::vector<int>{0, 0, 0})) << "one colour fills the column";
}

// ------------------------------------------------------------ spawn stops

TEST_F(FallBoardTest, ALineWhoseTopDoesNotSpawnIsLeftWithAGapAtTheTop) {
    build(linesBoard({{4, "G R G R G R G R G"}}));
    // Needs the list of top cells that build() makes, and comes before finish() so that the marks
    // take the stop into account.
    stopSpawning(4);
    finish();
    const Candy* topCandy = candyAt(cellIndex(4, 8));
    takeOff(cellIndex(4, 0));

    startFalling();
    ASSERT_LT(settle(), 300) << "the board never settled";
    EXPECT_EQ(emptyCells(), std::vector<int>{cellIndex(4, 8)});
    EXPECT_EQ(candyAt(cellIndex(4, 7)), topCandy);
    // Nine candies less the one taken off leaves eight, plus the nine in the turn cycle's own
    // line.
    EXPECT_EQ(GameScene::list_Candy.size(), 8 + kMoveLineCandies) << "no candy was spawned";
}

// A line that does not spawn, with its top holding a candy when the turn began,
// loses two candies in one turn: the two cells left empty at its top are fed by
// nothing, and the fall phase must end.
class StoppedSpawn : public FallBoardTest, public ::testing::WithParamInterface<bool> {};

// Run once with the line alone and once between two full lines, whose candies can slide into it.
TEST_P(StoppedSpawn, TwoCellsEmptiedUnderAStoppedSpawnStillSettle) {
    const bool neighbours = GetParam();
    std::vector<std::pair<int, std::string>> lines = {{4, "G R G R G R G R G"}};
    if (neighbours) {
        lines.push_back({3, "Y P Y P Y P Y P Y"});
        lines.push_back({5, "B Y B Y B Y B Y B"});
    }
    build(linesBoard(lines));
    stopSpawning(4);
    finish();
    takeOff(cellIndex(4, 0));
    takeOff(cellIndex(4, 1));

    startFalling();
    // The limit is twice the idle limit, so a phase that ends only by giving up still counts as
    // settled here and is caught by the frame count and the log line below.
    const int frames = settle(Fall::kMaxIdleFrames * 2);
    EXPECT_EQ(settles(), 1) << "the fall phase never ended";
    EXPECT_LT(frames, Fall::kMaxIdleFrames) << "settled only by giving up";
    EXPECT_FALSE(log().contains("taken as settled"));
    const std::vector<int> empty = emptyCells();
    // Only the top cell must be empty in both cases: with neighbours, the cell under it can be
    // filled by a slide, but a slide always goes one cell down and so cannot reach the top.
    EXPECT_NE(std::find(empty.begin(), empty.end(), cellIndex(4, 8)), empty.end()) << "the stopped top stays empty";
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Board, StoppedSpawn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithNeighbours" : "SingleLine"; });

// ------------------------------------------------------------ doors

// Line 2 ends at a door into the top of line 6, which does not spawn.
TEST_F(FallBoardTest, ACandyPassesTheDoorHiddenAndArrivesInTheExit) {
    build(linesBoard({{2, "G R G R G # # # #"}, {6, "Y P Y P Y P Y P Y"}}));
    door(cellIndex(2, 4), cellIndex(6, 8));
    finish();
    Candy* traveller = candyAt(cellIndex(2, 4));
    const Cube* entry = GameScene::getCube(2, 4);
    takeOff(cellIndex(6, 0));

    startFalling();
    bool sank = false;
    std::vector<std::string> seen;
    for (int frame = 0; frame < 600 && settles() == 0; ++frame) {
        director().step(1);
        if (traveller->moveState != 1) continue;
        const bool belowEntry = traveller->getPositionY() <= entry->getPositionY() - Flag::Len / 4;
        // Remembered from then on, because the exit is higher than the entry: once the candy has
        // been moved there, its position alone would no longer show that it went in.
        if (belowEntry) sank = true;
        // From a quarter of a cell below the entry's centre until the move ends, the candy must
        // not be visible.
        if (sank && traveller->isVisible()) seen.push_back("frame " + std::to_string(frame));
    }
    ASSERT_EQ(settles(), 1) << "the board never settled";
    EXPECT_TRUE(sank);
    EXPECT_EQ(seen, std::vector<std::string>{}) << "seen inside the door";
    EXPECT_EQ(candyAt(cellIndex(6, 8)), traveller);
    EXPECT_TRUE(traveller->isVisible());
    EXPECT_EQ(emptyCells(), std::vector<int>{}) << "line 2 refilled from its top, line 6 through the door";
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

TEST_F(FallBoardTest, ADoorPassageTakesTwoTenthsOfASecond) {
    build(linesBoard({{2, "G R G R G # # # #"}, {6, ". P Y P Y P Y P Y"}}));
    door(cellIndex(2, 4), cellIndex(6, 8));
    finish();
    Candy* traveller = candyAt(cellIndex(2, 4));
    // Starts the passage directly, into an exit left empty by the board text, so that the frames
    // can be counted.
    ASSERT_TRUE(Fall::One_tranFall(traveller));
    EXPECT_FALSE(GameScene::getCube(6, 8)->goodDoorOut) << "the exit is no longer fed";
    // The passage is counted as two halves of 0.1 s, six frames each. After 11 frames the exit
    // must still be empty, and the twelfth brings the candy.
    director().step(2 * framesFor(0.1) - 1);
    EXPECT_EQ(candyAt(cellIndex(6, 8)), nullptr);
    director().step(1);
    EXPECT_EQ(candyAt(cellIndex(6, 8)), traveller);
}

// Two doors make a closed loop with one hole: the hole would go round forever.
TEST_F(FallBoardTest, AFallThatNeverEndsIsStoppedAndTheBoardSettles) {
    // Five cells in each line make a ring of ten with nine candies in it. Each door leads from the
    // bottom of one line to the top of the other, so filling the hole opens it again one cell
    // further on.
    build(linesBoard({{2, "G R Y G R # # # #"}, {6, ". G R Y G # # # #"}}));
    door(cellIndex(2, 4), cellIndex(6, 8));
    door(cellIndex(6, 4), cellIndex(2, 8));
    finish();

    startFalling();
    // The margin of 600 frames past the limit leaves time for the turn to end once the falling has
    // been stopped.
    const int frames = settle(Fall::kMaxFallFrames + 600);
    ASSERT_EQ(settles(), 1) << "the fall phase never ended";
    EXPECT_GE(frames, Fall::kMaxFallFrames) << "the candies were still going round";
    EXPECT_TRUE(log().contains("has not settled"));
    EXPECT_FALSE(Candy::hasMoving());
    // The count is unchanged, so stopping the fall neither lost a candy nor made a new one.
    EXPECT_EQ(GameScene::list_Candy.size(), 9 + kMoveLineCandies);
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// A cell that waits for a straight fall nothing will bring.
TEST_F(FallBoardTest, ABoardWaitingForTheImpossibleIsTakenAsSettled) {
    build(linesBoard({{4, "G # . R G R G R G"}}));
    finish();
    // Set by hand after finish(). The hidden slot in col 7 cuts the cell off from the candy in col
    // 8, so the wait can end only through the idle limit.
    GameScene::getCube(4, 6)->_isStraightCube = true;  // and nothing above can reach it

    startFalling();
    const int frames = settle(Fall::kMaxIdleFrames * 2);
    ASSERT_EQ(settles(), 1);
    EXPECT_GT(frames, Fall::kMaxIdleFrames);
    EXPECT_TRUE(log().contains("taken as settled"));
}

// ------------------------------------------------------------ fruit

struct FruitPaceCase {
    int fruitsOnBoard;
    int moves;
    bool flying;
    bool enabled;
};

class FruitPace : public FallBoardTest, public ::testing::WithParamInterface<FruitPaceCase> {};

// The cases give the rule: with no fruit on the board one may come on any move, with one only at 0
// or 1 moves or a multiple of five, with two not at all. A fruit in flight to its counter forbids
// it even when the board has none.
TEST_P(FruitPace, ASecondFruitComesOnlyOnTheFirstMoveAndEveryFifth) {
    const FruitPaceCase c = GetParam();
    const char* fruits[] = {"G", "F0", "F1"};
    // The first fruit takes the place of the red in col 1 and the second that of the green in col
    // 2, so the line keeps nine tokens in every case.
    build(linesBoard({{4, std::string("R G R G R G ") + (c.fruitsOnBoard > 1 ? fruits[2] : "G") + " " +
                              (c.fruitsOnBoard > 0 ? fruits[1] : "R") + " G"}}));
    finish();
    Flag::flag_boom_swaptimes = c.moves;
    Candy::flag_fruit_flying = c.flying;
    EXPECT_EQ(Fall::EnableMakeFruit(), c.enabled);
    // The full stop matters: without it the first message would be the beginning of the second.
    EXPECT_TRUE(log().contains(c.enabled ? "fruit enable fall." : "fruit enable fall-not."));
}

INSTANTIATE_TEST_SUITE_P(Moves, FruitPace,
                         ::testing::Values(FruitPaceCase{0, 3, false, true}, FruitPaceCase{1, 0, false, true},
                                           FruitPaceCase{1, 1, false, true}, FruitPaceCase{1, 2, false, false},
                                           FruitPaceCase{1, 4, false, false}, FruitPaceCase{1, 5, false, true},
                                           FruitPaceCase{1, 10, false, true}, FruitPaceCase{1, 11, false, false},
                                           FruitPaceCase{2, 5, false, false}, FruitPaceCase{0, 5, true, false}),
                         [](const auto& info) {
                             return std::to_string(info.param.fruitsOnBoard) + "Fruits" +
                                    std::to_string(info.param.moves) + "Moves" + (info.param.flying ? "Flying" : "");
                         });

struct FruitKindCase {
    const char* name;
    int target0, target1, usr0, usr1;
    // Each token must be followed by a space, because the test counts spaces to know how many
    // tokens the line has.
    const char* onBoard;  // fruit tokens standing on the board
    std::set<int> kinds;
};

class FruitKind : public FallBoardTest, public ::testing::WithParamInterface<FruitKindCase> {};

TEST_P(FruitKind, TheKindMadeIsOneStillNeeded) {
    const FruitKindCase c = GetParam();
    std::string line = c.onBoard;
    while (std::count(line.begin(), line.end(), ' ') < 9) line += "G ";
    build(linesBoard({{4, line}}));
    finish();
    Flag::num_target_fruit0 = c.target0;
    Flag::num_target_fruit1 = c.target1;
    Flag::num_usr_fruit0 = c.usr0;
    Flag::num_usr_fruit1 = c.usr1;
    std::set<int> made;
    // The kind is drawn at random, so one answer proves little. Over 40 draws the set must hold
    // every expected kind and no other.
    for (int draw = 0; draw < 40; ++draw) {
        made.insert(Fall::getFruitType());
        director().step(1);
    }
    EXPECT_EQ(made, c.kinds);
}

// A kind is still needed while its target exceeds those brought down plus those on the board.
// FirstKindAllOnTheBoard has 1 - 0 - 1 = 0 left of the first kind and 2 of the second, so only 11
// may come; 0 means that no fruit is needed.
INSTANTIATE_TEST_SUITE_P(Needs, FruitKind,
                         ::testing::Values(FruitKindCase{"BothNeeded", 2, 2, 0, 0, "", {10, 11}},
                                           FruitKindCase{"OnlyFirstKind", 3, 0, 1, 0, "", {10}},
                                           FruitKindCase{"OnlySecondKind", 0, 2, 0, 1, "", {11}},
                                           FruitKindCase{"FirstKindAllOnTheBoard", 1, 2, 0, 0, "F0 ", {11}},
                                           FruitKindCase{"AllStillNeededOnTheBoard", 1, 1, 0, 0, "F0 F1 ", {0}},
                                           FruitKindCase{"AllBroughtDown", 2, 1, 2, 1, "", {0}}),
                         [](const auto& info) { return std::string(info.param.name); });

class FruitSpawn : public FallBoardTest, public ::testing::WithParamInterface<int> {};

// One fruit is on the board and three are wanted.
TEST_P(FruitSpawn, AFruitLevelSpawnsAFruitOnlyWhenTheMovesAllowIt) {
    const int moves = GetParam();
    build(linesBoard({{4, "G R G R G R F0 R G"}}));
    finish();
    Flag::be_fruit_type = true;
    // With one fruit on the board and none brought down, two more are needed, so only the number
    // of moves decides.
    Flag::num_target_fruit0 = 3;
    Flag::flag_boom_swaptimes = moves;
    takeOff(cellIndex(4, 0));

    startFalling();
    ASSERT_LT(settle(600), 600);
    const Candy* spawned = candyAt(cellIndex(4, 8));
    ASSERT_NE(spawned, nullptr);
    // The shortcut fits the two values used here, 2 and 5. It would be wrong for one move, when a
    // second fruit is allowed as well.
    EXPECT_EQ(spawned->type, moves % 5 == 0 ? Candy::kFruit0 : Candy::kCommon);
}

INSTANTIATE_TEST_SUITE_P(Moves, FruitSpawn, ::testing::Values(2, 5),
                         [](const auto& info) { return std::to_string(info.param) + "MovesMade"; });

struct FlightCase {
    const char* name;
    engine::Vec2 goal;
    double seconds;
};

// A level that wants one fruit of the first kind, so the goal panel counts it.
class FruitFlight : public FallBoardTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    // SetUp writes and opens this level before the board is replaced, so the goal panel is built
    // with a counter for the first fruit.
    gametest::LevelText levelText() const override {
        return gametest::LevelText().target(
            "(mode:M)__(num:30)__(score:5000)__(color:5)__(brick:y)__(f0:1,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__"
            "(cream:0)__(king:0)");
    }

    // The goal panel of the play layer's heads-up display.
    static const LabelTarget* goalPanel(const engine::Node* node) {
        // Searches depth first from the given node, itself included, and answers null when there
        // is no panel below it.
        if (const auto* panel = dynamic_cast<const LabelTarget*>(node)) return panel;
        for (const engine::Node* child : node->getChildren()) {
            if (const LabelTarget* panel = goalPanel(child)) return panel;
        }
        return nullptr;
    }
};

// The fruit falls onto the exit and leaves the board at once; its counter
// rises when its picture reaches the goal panel, which ticks the goal off, the
// arrival sounds and a new check is asked for.
TEST_P(FruitFlight, AFruitLandingOnAnExitFliesToItsCounter) {
    const LabelTarget* panel = goalPanel(playLayer());
    ASSERT_NE(panel, nullptr);
    const engine::Label* count = panel->getCountText(LabelTarget::kFruit0);
    ASSERT_NE(count, nullptr);
    ASSERT_TRUE(count->isVisible());
    build(linesBoard({{4, "G R G R G R G F0 ."}}));
    fruitExit(cellIndex(4, 0));
    finish();
    // Replaces the place that SetUp gave the first fruit, and must be set before the landing
    // starts the flight.
    Flag::p_Target_f0 = GetParam().goal;
    Candy* fruit = candyAt(cellIndex(4, 1));
    // Landing takes the fruit off the list and away from its parent, so the test holds a reference
    // of its own until it has finished reading it.
    fruit->retain();

    ASSERT_TRUE(Fall::One_StrFall(fruit));
    director().step(framesFor(0.22));
    EXPECT_FALSE(GameScene::list_Candy.contains(fruit)) << "the fruit left the board on landing";
    EXPECT_EQ(fruit->getParent(), nullptr);
    EXPECT_EQ(candyAt(cellIndex(4, 0)), nullptr);
    EXPECT_TRUE(GameScene::getCube(4, 0)->isBooming);
    EXPECT_TRUE(Candy::flag_fruit_flying);
    fruit->release();

    // Later checks are measured from this count, because the log may already hold earlier ones.
    const int opened = checksOpened();
    // Half a second is 30 frames and 0.2 s is 12. One frame before the end the counter, the sound
    // and the new check must all still be missing.
    director().step(framesFor(GetParam().seconds) - 1);
    EXPECT_EQ(Flag::num_usr_fruit0, 0) << "counted before the flight ended";
    EXPECT_EQ(checksOpened(), opened);
    EXPECT_EQ(effects(), std::vector<std::string>{});
    director().step(1);
    EXPECT_EQ(Flag::num_usr_fruit0, 1);
    EXPECT_FALSE(count->isVisible()) << "the goal panel counts the fruit home";
    EXPECT_EQ(effects(), std::vector<std::string>{"music/msc_fruit_arrive.mp3"});
    EXPECT_FALSE(Candy::flag_fruit_flying);
    EXPECT_EQ(checksOpened(), opened + 1) << "the arrival asks for a fall-and-check cycle";

    // Waits for one more turn than has ended so far, since an earlier end in the log would satisfy
    // the default count at once.
    settle(600, settles() + 1);
    director().step(60);
    EXPECT_EQ(emptyCells(), std::vector<int>{}) << "the exit cell is filled once its booming ends";
    EXPECT_EQ(faults(), std::vector<std::string>{});
}

// The two cases differ only in the goal's position, so the change from 0.5 s to 0.2 s comes from
// there.
INSTANTIATE_TEST_SUITE_P(Goals, FruitFlight,
                         ::testing::Values(FlightCase{"Far", {100, 750}, 0.5}, FlightCase{"Near", {240, 300}, 0.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
