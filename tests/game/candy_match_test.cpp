/*
 * Checks on small painted boards how candies of one colour become a group, what a group leaves
 * behind and what the crushing loop does with it. A test lays out a board, sets the marks that a
 * swap or a landing would leave, then asks one candy through makeGroupCrush, or calls the search
 * and sort steps by themselves. Groups pass through the shared queue Candy::list_CommonCrush while
 * Flag::FLAG_IS_CRUSHING tells whether a loop is running. The marks have to be set after the board
 * is built and before the candy is asked, since the choice of a special depends on them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "candy_board.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

// In the painted lines, row is the position within a string and col counts strings from the last
// one up, so {1, 2} is the second candy of the third line from the bottom.
struct Cell {
    int row;
    int col;
};

// Decides which marks the start candy gets: Swapped goes through markSwapped, Arrived sets
// moveState to 2, and Fell leaves the candy as the board made it.
enum class Start {
    Swapped,  // the candy was swapped in by the player
    Arrived,  // the candy has just landed
    Fell,     // the candy has come to rest without either mark
};

struct SpecialCase {
    const char* name;
    std::vector<std::string> lines;  // bottom lines of the board
    Cell start;                      // the candy that asks for a match
    Start how;
    std::vector<Cell> alsoSwapped;  // more candies carrying the swap's marks
    // A candy where two lines cross counts once: four and three crossing make 4 + 3 - 1 = 6.
    int groupSize;
    int special;  // type left behind, or -1
    // Left as {} when no special is expected; the test returns before reading it.
    Cell where;   // where it stands
};

// The special a group leaves and its cell; rows run left to right, col 0 is the bottom line.
const std::vector<SpecialCase> kSpecialCases = {
    {"HorizontalFourSwappedSecond", {"R R R R . . . . ."}, {1, 0}, Start::Swapped, {}, 4, Candy::kStripedShu, {1, 0}},
    {"HorizontalFourSwappedThird", {"R R R R . . . . ."}, {2, 0}, Start::Swapped, {}, 4, Candy::kStripedShu, {2, 0}},
    {"VerticalFourSwappedThird",
     {"G . . . . . . . .", "G . . . . . . . .", "G . . . . . . . .", "G . . . . . . . ."},
     {0, 2},
     Start::Swapped,
     {},
     4,
     Candy::kStripedHeng,
     {0, 2}},
    {"VerticalFourJustArrived",
     {"G . . . . . . . .", "G . . . . . . . .", "G . . . . . . . .", "G . . . . . . . ."},
     {0, 1},
     Start::Arrived,
     {},
     4,
     Candy::kStripedHeng,
     {0, 1}},
    {"BothMiddlesSwappedLowerWins",
     {"Y Y Y Y . . . . ."},
     {2, 0},
     Start::Swapped,
     {{1, 0}},
     4,
     Candy::kStripedShu,
     {1, 0}},
    {"FourByFallMakesNothing", {"R R R R . . . . ."}, {0, 0}, Start::Fell, {}, 4, Candy::kNoSpecial, {}},
    {"FourSwappedAtItsEndMakesNothing", {"R R R R . . . . ."}, {0, 0}, Start::Swapped, {}, 4, Candy::kNoSpecial, {}},
    {"VerticalFiveKingInTheMiddle",
     {"B . . . . . . . .", "B . . . . . . . .", "B . . . . . . . .", "B . . . . . . . .", "B . . . . . . . ."},
     {0, 0},
     Start::Fell,
     {},
     5,
     Candy::kKing,
     {0, 2}},
    {"HorizontalFiveKingInTheMiddle", {". . . P P P P P ."}, {7, 0}, Start::Swapped, {}, 5, Candy::kKing, {5, 0}},
    {"LBombAtTheCorner",
     {"P . . . . . . . .", "P . . . . . . . .", "P P P . . . . . ."},
     {2, 0},
     Start::Swapped,
     {},
     5,
     Candy::kBomb,
     {0, 0}},
    {"TBombAtTheCrossing",
     {"G G G . . . . . .", ". G . . . . . . .", ". G . . . . . . ."},
     {1, 0},
     Start::Arrived,
     {},
     5,
     Candy::kBomb,
     {1, 2}},
    {"CrossBombInTheMiddle",
     {". R . . . . . . .", "R R R . . . . . .", ". R . . . . . . ."},
     {1, 2},
     Start::Fell,
     {},
     5,
     Candy::kBomb,
     {1, 1}},
    {"FourAndThreeBombAtTheCrossing",
     {". Y . . . . . . .", ". Y . . . . . . .", "Y Y Y Y . . . . ."},
     {3, 0},
     Start::Fell,
     {},
     6,
     Candy::kBomb,
     {1, 0}},
    {"FiveAndThreeKingAtTheCrossing",
     {". . B . . . . . .", ". . B . . . . . .", "B B B B B . . . ."},
     {0, 0},
     Start::Fell,
     {},
     7,
     Candy::kKing,
     {2, 0}},
    {"StraightSixMakesNothing", {"G G G G G G . . ."}, {2, 0}, Start::Swapped, {}, 6, Candy::kNoSpecial, {}},
    {"ThreeMakesNothing", {". R R R . . . . ."}, {2, 0}, Start::Swapped, {}, 3, Candy::kNoSpecial, {}},
};

// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const SpecialCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter; the test base already comes from CandyBoard, so
// TestWithParam would bring in a second one.
class SpecialOfGroup : public gametest::CandyBoard, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SpecialOfGroup, IsMadeInItsCellAndTheRestIsCrushed) {
    const SpecialCase& c = GetParam();
    setBoard(bottom(c.lines));
    // Counted before the crush, as the expected remainder is worked out from it.
    const int before = candiesOnBoard();
    Candy* start = at(c.start.row, c.start.col);
    ASSERT_NE(start, nullptr);
    // The colour is copied now because the crush can take the start candy off the board, after
    // which the pointer must not be read.
    const int colour = start->color;
    if (c.how == Start::Swapped) markSwapped(start);
    if (c.how == Start::Arrived) start->moveState = 2;
    for (const Cell& other : c.alsoSwapped) markSwapped(at(other.row, other.col));

    // The answer is true for a group that leaves no special as well, so the shape has to be judged
    // from the board afterwards.
    EXPECT_TRUE(start->makeGroupCrush());

    const bool makesOne = c.special != Candy::kNoSpecial;
    // A swapped line of four gives 4 - 4 + 1 = 1 candy left, a straight six gives 6 - 6 + 0 = 0.
    EXPECT_EQ(candiesOnBoard(), before - c.groupSize + (makesOne ? 1 : 0));
    // The grid and the scene's list are separate records of the same candies; a crush has to
    // update both.
    EXPECT_EQ(static_cast<int>(GameScene::list_Candy.size()), candiesOnBoard());
    // No frame has been stepped yet, so an empty queue and a lowered flag mean the loop ran to its
    // end inside makeGroupCrush.
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
    EXPECT_FALSE(Flag::FLAG_IS_CRUSHING);
    if (!makesOne) return;
    const Candy* special = at(c.where.row, c.where.col);
    ASSERT_NE(special, nullptr) << "no special at " << c.where.row << "," << c.where.col;
    EXPECT_EQ(special->type, c.special);
    // A king gives up the colour of its group for kKingColor; the other specials keep it and can
    // match by it later.
    EXPECT_EQ(special->color, c.special == Candy::kKing ? Candy::kKingColor : colour);
    // Still set because growth takes time and no frame has passed.
    EXPECT_TRUE(special->isMaking);
    EXPECT_TRUE(Flag::flag_sp_making);
    EXPECT_TRUE(GameScene::list_Candy.contains(special));
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, SpecialOfGroup, ::testing::ValuesIn(kSpecialCases),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return info.param.name; });

// ------------------------------------------------------------ lines that stop

class LineBreak : public gametest::CandyBoard {};

// Without the interruption each line would be five reds; with it, two pairs remain, too short for
// a group. Both sides are asked, so the search is tried towards the break from either direction.
TEST_F(LineBreak, FruitWxPieceAndMovingCandyInterruptALine) {
    struct Case {
        const char* line;
        bool middleMoving;
    };
    for (const Case c :
         {Case{"R R F0 R R . . . .", false}, Case{"R R W R R . . . .", false}, Case{"R R R R R . . . .", true}}) {
        setBoard(bottom({c.line}));
        // moveState 1 is a candy on its way, which may not be counted in the cell it is heading
        // for.
        if (c.middleMoving) at(2, 0)->moveState = 1;
        EXPECT_FALSE(at(1, 0)->makeGroupCrush()) << c.line;
        EXPECT_FALSE(at(3, 0)->makeGroupCrush()) << c.line;
        EXPECT_EQ(candiesOnBoard(), 5) << c.line;
        // A failed search must leave no mark behind, since a marked candy starts no group later.
        EXPECT_FALSE(at(1, 0)->isIncluded) << c.line;
    }
}

TEST_F(LineBreak, ACandyAlreadyInAGroupStartsNone) {
    setBoard(bottom({"R R R . . . . . ."}));
    // Three reds in a line would otherwise match; the mark alone makes the search refuse.
    at(0, 0)->isIncluded = true;
    EXPECT_FALSE(at(0, 0)->makeGroupCrush());
    EXPECT_EQ(candiesOnBoard(), 3);
}

TEST_F(LineBreak, SpecialsAndTimerBombsMatchByColourKingsOnlyWithKings) {
    // The first three differ in type but share red, while the kings beside them have a colour of
    // their own, so the line from cell 0 ends at cell 2.
    setBoard(bottom({"R Rh Rt2 K K K . . ."}));
    EXPECT_TRUE(at(0, 0)->makeGroupCrush());
    EXPECT_EQ(at(0, 0), nullptr);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(2, 0), nullptr);
    ASSERT_NE(at(3, 0), nullptr);
    EXPECT_FALSE(at(3, 0)->isIncluded) << "a king joined a red line";
}

// A line of kings is a group; idle kings stay, and a special chosen for one of
// them is not made on top of it.
TEST_F(LineBreak, IdleKingsStayAndKeepTheirCellsToThemselves) {
    setBoard(bottom({"K K K K . . . . ."}));
    // The swap mark on a middle candy is what gets a special chosen for a line of four; without it
    // the refusal checked below would not be reached.
    markSwapped(at(1, 0));
    EXPECT_TRUE(at(1, 0)->makeGroupCrush());
    for (int row = 0; row < 4; ++row) {
        ASSERT_NE(at(row, 0), nullptr);
        EXPECT_EQ(at(row, 0)->type, Candy::kKing);
    }
    EXPECT_EQ(candiesOnBoard(), 4);
    EXPECT_EQ(static_cast<int>(GameScene::list_Candy.size()), 4);
    // Shows that the special was chosen and then turned down because the king had not left its
    // cell.
    EXPECT_TRUE(log().contains("still holds a piece"));
}

// ------------------------------------------------------------ group search

class GroupSearch : public gametest::CandyBoard {};

TEST_F(GroupSearch, TakesEveryLineCrossingAMemberButNotPairs) {
    setBoard(bottom({
        ". . G G . . . . .",  // a pair next to the vertical line: not a line
        ". . G . . . . . .",
        "G G G . . . . . .",
    }));
    // Collects and marks the group without crushing it. The bottom line gives three, and the
    // vertical line through (2, 0) adds two, so 3 + 3 - 1 = 5.
    const Candy::Group group = at(0, 0)->getCrushList();
    EXPECT_EQ(group.size(), 5u);
    EXPECT_FALSE(group.contains(at(3, 2)));
    EXPECT_TRUE(at(2, 2)->isIncluded);
    EXPECT_FALSE(at(3, 2)->isIncluded);
}

TEST_F(GroupSearch, SameLineRunsBothWaysFromTheMiddle) {
    // From row 3 the line reaches down to row 1 and up to row 4; the red at row 5 cuts off the
    // yellow at row 6. Along the other axis the candy is alone, which gives a size of 1.
    setBoard(bottom({". Y Y Y Y R Y . ."}));
    const Candy::Group line = at(3, 0)->getSameLine(Candy::kAlongRow);
    EXPECT_EQ(line.size(), 4u);
    EXPECT_EQ(line.front(), at(3, 0));
    EXPECT_EQ(at(3, 0)->getSameLine(Candy::kAlongCol).size(), 1u);
}

TEST_F(GroupSearch, SortToBiggerOrdersByTheLineAndKeepsTies) {
    setBoard(bottom({"G . . . . . . . .", "G . . . . . . . .", "G G G . . . . . ."}));
    Candy::Group group;
    // Pushed with rows 0, 2, 0, 1, 0. Sorting by row must keep the three candies of row 0 in the
    // order they were pushed, which is not their order by col.
    for (const Cell c : {Cell{0, 2}, Cell{2, 0}, Cell{0, 0}, Cell{1, 0}, Cell{0, 1}}) group.pushBack(at(c.row, c.col));
    const Candy::Group byRow = Candy::sortToBigger(group, false);
    const std::vector<Candy*> expected = {at(0, 2), at(0, 0), at(0, 1), at(1, 0), at(2, 0)};
    EXPECT_EQ(byRow.snapshot(), expected);
    EXPECT_EQ(group.snapshot(), expected) << "the group is sorted in place too";
}

// ------------------------------------------------------------ the crushing loop

class CrushingLoop : public gametest::CandyBoard {};

// A special that grows next to two candies of its colour matches with them when
// its growth ends, 0.25 + 0.3 s after it was made.
TEST_F(CrushingLoop, AGrownSpecialMatchesWithItsNewNeighbours) {
    setBoard(bottom({"R R R R . . . . ."}));
    markSwapped(at(1, 0));
    ASSERT_TRUE(at(1, 0)->makeGroupCrush());
    Candy* special = at(1, 0);
    ASSERT_NE(special, nullptr);
    for (const int col : {1, 2}) {  // two red candies land on top of it
        // A candy made by hand needs both the list entry and the grid cell below, or the two
        // records would disagree.
        Candy* candy = Candy::make(GameScene::layerCandy, cubeAt(1, col)->getPosition(), Candy::kRed, Candy::kCommon);
        BoardEdit::list(candy);
        BoardEdit::setCandy(1, col, candy);
    }
    // Read after the first crush, so the points for the line of four stay out of the difference.
    const int scoreBefore = Flag::num_usr_score;
    // Stops one frame short of the end of growth; the two frames after it carry the test past that
    // moment.
    step(frames(0.55) - 1);
    EXPECT_EQ(at(1, 0), special) << "matched before its growth ended";
    step(2);
    EXPECT_EQ(at(1, 0), nullptr);
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_EQ(at(1, 2), nullptr);
    EXPECT_EQ(Flag::num_usr_score - scoreBefore, 3 * 140);
    EXPECT_FALSE(Flag::flag_sp_making);
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
}

// A search made while the loop runs only queues its group; the running loop crushes it.
TEST_F(CrushingLoop, AGroupFoundWhileCrushingJoinsTheRunningLoop) {
    setBoard(bottom({"G G G . . . . . .", ". . . . . . . . .", "P P P . . . . . ."}));
    // Raised by hand to stand for a loop already at work, so the searches below return true but
    // leave their candies on the queue.
    Flag::FLAG_IS_CRUSHING = true;
    EXPECT_TRUE(at(0, 2)->makeGroupCrush());
    EXPECT_EQ(Candy::list_CommonCrush.size(), 3u) << "crushed outside the loop";
    EXPECT_TRUE(at(0, 0)->makeGroupCrush());
    EXPECT_EQ(Candy::list_CommonCrush.size(), 6u);
    // Empties the whole queue, both groups of three, and lowers the flag even though it was raised
    // outside.
    Candy::CommonCrush();
    EXPECT_EQ(candiesOnBoard(), 0);
    EXPECT_TRUE(Candy::list_CommonCrush.empty());
    EXPECT_FALSE(Flag::FLAG_IS_CRUSHING);
}

}  // namespace
