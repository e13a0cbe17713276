/*
 * Checks the board rules on small boards written as text: the special a group earns, how far a
 * line runs, the cells a blast reaches, the pairs of specials that fire together, and whether a
 * move is left. The parser turns the lines into a board plus a table of swapped and arrived marks,
 * and a start, mostly a cell with its own colour, is handed to the searches. Many results are
 * compared as ordered lists, so the order of visiting is pinned along with the cells. One test has
 * no expected lists: it runs the same searches on a board and through a view of it, on
 * pseudo-random boards from fixed seeds, and compares the two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board_text.h"
#include "rules/blasts.h"
#include "rules/lines.h"
#include "rules/moves.h"
#include "rules/pairs.h"

namespace {

using rules::Place;

// Copies the places into a plain vector, so that EXPECT_EQ can hold them against a literal list,
// order included.
std::vector<Place> listOf(const rules::Places& places) { return {places.begin(), places.end()}; }

// The colour is read from the cell at p, and the start's third field keeps its default. Tests that
// need another colour or a piece outside any slot build their Start by hand.
rules::Start startAt(const rules::Board& board, const Place p) { return {p, board.at(p).colour}; }

// --- The special a group earns and where it stands ---

struct SpecialCase {
    const char* name;
    std::vector<std::string> lines;
    // Where the search begins. It need not be where the special stands: the L of five starts at
    // the end of its arm, (2, 0), and its bomb belongs at (0, 0).
    Place start;
    std::size_t groupSize;
    int type;
    // Not compared when type is kNoSpecial, so those cases leave it empty.
    Place where;
};

// A straight four needs a marked member to stand on: a swapped one goes before an arrived one, and
// of two swapped ones the lower row wins. Without marks it earns nothing. A four lying across
// earns the up-down stripe, an upright one the across stripe. Crossing lines share a cell, so five
// across and three up make a group of 5 + 3 - 1 = 7, with the king on the shared cell (2, 0), and
// four with three make 6, with a bomb there.
const std::vector<SpecialCase> kSpecialCases = {
    {"FourAcrossSwappedOnTheThird", {"r r r* r"}, {0, 0}, 4, rules::kStripedShu, {2, 0}},
    {"FourUpArrivedOnTheSecond", {"g", "g", "g+", "g"}, {0, 3}, 4, rules::kStripedHeng, {0, 1}},
    {"BothMiddlesSwappedTheLowerWins", {"y y* y* y"}, {3, 0}, 4, rules::kStripedShu, {1, 0}},
    {"SwappedBeatsArrived", {"y y+ y* y"}, {0, 0}, 4, rules::kStripedShu, {2, 0}},
    {"FourByFallMakesNone", {"r r r r"}, {0, 0}, 4, rules::kNoSpecial, {}},
    {"StraightFiveKingInTheMiddle", {". . . p p p p p"}, {7, 0}, 5, rules::kKing, {5, 0}},
    {"LFiveBombAtTheCorner", {"p", "p", "p p p"}, {2, 0}, 5, rules::kBomb, {0, 0}},
    {"TFiveBombAtTheCrossing", {"g g g", ". g", ". g"}, {1, 0}, 5, rules::kBomb, {1, 2}},
    {"FourAndThreeBombAtTheCrossing", {". y", ". y", "y y y y"}, {3, 0}, 6, rules::kBomb, {1, 0}},
    {"StraightSixMakesNone", {"b b b b b b"}, {0, 0}, 6, rules::kNoSpecial, {}},
    {"FiveAndThreeKingAtTheCrossing", {". . b", ". . b", "b b b b b"}, {0, 0}, 7, rules::kKing, {2, 0}},
    {"ZigzagOfSevenMakesNone",
     {". . . . g", ". . . . g", ". . g g g", ". . g", "g g g"},
     {0, 0},
     9,
     rules::kNoSpecial,
     {}},
    {"KingsLineUpWithKings", {"k k k* k"}, {0, 0}, 4, rules::kStripedShu, {2, 0}},
};

class SpecialOf : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialOf, TheGroupAndItsSpecial) {
    const SpecialCase& c = GetParam();
    const rules_text::Parsed parsed = rules_text::parse(c.lines);
    const rules::Places group = rules::groupAt(parsed.board, startAt(parsed.board, c.start));
    // An assertion that stops the test, since the member index checked further down means nothing
    // for a group of the wrong size.
    ASSERT_EQ(group.size(), c.groupSize);
    // Filled in the group's own order, because specialOf answers with an index into these members
    // and the same index is then used on the group.
    rules::Members members;
    for (const Place p : group)
        members.push_back({p, parsed.marks[p.row][p.col].swapped, parsed.marks[p.row][p.col].arrived});
    const rules::Special special = rules::specialOf(members);
    EXPECT_EQ(special.type, c.type);
    if (c.type != rules::kNoSpecial) {
        // Must stop the test here: a member of -1 cast to std::size_t would index far past the end
        // of the group.
        ASSERT_GE(special.member, 0);
        EXPECT_EQ(group[static_cast<std::size_t>(special.member)], c.where);
    } else {
        // With no special there is no member to stand on, and -1 says so.
        EXPECT_EQ(special.member, -1);
    }
}

// The case's name becomes part of the test's name, so it must be unique in its table and hold only
// letters and digits, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Shapes, SpecialOf, ::testing::ValuesIn(kSpecialCases),
                         [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

// --- The lines through a cell ---

struct LineCase {
    const char* name;
    std::string line;  // the bottom line; the run starts at row 0
    // Counts the start itself, so 1 means that nothing joined it.
    std::size_t length;
};

// Pieces beyond a break do not count, whatever their colour: in "r r f r r" the run stops at the
// fruit with 2. A stick stops a swap but not a line, and a locked piece still counts, while a
// covered or moving one ends the run.
const std::vector<LineCase> kLineCases = {
    {"PlainRun", "r r r r . r", 4},         {"FruitBreaksIt", "r r f r r", 2},
    {"WxPieceBreaksIt", "r w r", 1},        {"TheWxMarkBreaksIt", "r rW r", 1},
    {"MovingPieceBreaksIt", "r r rM r", 2}, {"CoveredPieceBreaksIt", "r rC r", 1},
    {"LockedPieceJoins", "r rL r", 3},      {"SpecialsAndTimerBombsJoinByColour", "r r1 r3 r6", 4},
    {"AStickDoesNotBreakIt", "r| r r", 3},  {"AHoleBreaksIt", "r # r r", 1},
};

class SameLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SameLine, RunsAsFarAsPiecesJoin) {
    const rules_text::Parsed parsed = rules_text::parse({GetParam().line});
    // The start is at the board's edge, row 0, so the run can grow to one side only and its length
    // shows exactly where it broke.
    EXPECT_EQ(rules::sameLine(parsed.board, startAt(parsed.board, {0, 0}), rules::Axis::AlongRow).size(),
              GetParam().length);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SameLine, ::testing::ValuesIn(kLineCases),
                         [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(SameLineOrder, OutwardFromTheStartLowerSideFirst) {
    const rules_text::Parsed parsed = rules_text::parse({"g g g g g"});
    EXPECT_EQ(listOf(rules::sameLine(parsed.board, startAt(parsed.board, {2, 0}), rules::Axis::AlongRow)),
              (std::vector<Place>{{2, 0}, {1, 0}, {3, 0}, {0, 0}, {4, 0}}));
}

// While the board settles a piece can be held in two slots, or drawn over
// another cell than its own: the line runs on from where it is drawn and takes it once.
TEST(SameLineOrder, APieceHeldTwiceIsTakenOnceAndTheLineGoesOnWhereItIsDrawn) {
    rules_text::Parsed parsed = rules_text::parse({"g g g . g g"});
    parsed.board.at({1, 0}).piece = 7;
    parsed.board.at({2, 0}).piece = 7;  // the same piece in a second slot
    // Three slots of one colour give 2: the start, and piece 7 once.
    EXPECT_EQ(rules::sameLine(parsed.board, startAt(parsed.board, {0, 0}), rules::Axis::AlongRow).size(), 2u);

    parsed = rules_text::parse({"g g . g g"});
    parsed.board.at({1, 0}).drawnAt = Place{3, 0};
    // Read by its slot the run would end at the hole in (2, 0).
    EXPECT_EQ(listOf(rules::sameLine(parsed.board, startAt(parsed.board, {0, 0}), rules::Axis::AlongRow)),
              (std::vector<Place>{{0, 0}, {1, 0}, {4, 0}, {3, 0}}));
}

// Numbered pieces, as the game numbers them: a start given without its number
// is the piece of its slot, met again on the way back and not counted twice.
TEST(SameLineOrder, AStartWithoutItsNumberIsThePieceOfItsSlot) {
    rules_text::Parsed parsed = rules_text::parse({"g g . g"});
    // Numbers from 40 up keep a piece's number different from its row, so one cannot pass for the
    // other.
    for (int row = 0; row < rules::kLines; ++row) parsed.board.at({row, 0}).piece = 40 + row;
    EXPECT_EQ(rules::sameLine(parsed.board, startAt(parsed.board, {0, 0}), rules::Axis::AlongRow).size(), 2u);
    EXPECT_EQ(rules::groupAt(parsed.board, startAt(parsed.board, {0, 0})).size(), 1u);
    // A piece no slot holds is its own: the piece in the slot it is drawn over is another.
    const rules::Start stray{{0, 0}, rules_text::colourOf('g'), rules::kNoSlot};
    // The stray counts itself, then the slot's own piece at (0, 0) and the one at (1, 0), which
    // makes 3 where the slot's piece as start gave 2.
    EXPECT_EQ(rules::sameLine(parsed.board, stray, rules::Axis::AlongRow).size(), 3u);
}

TEST(GroupAt, TakesLinesOfThreeThroughEveryMemberButNotPairs) {
    const rules_text::Parsed parsed = rules_text::parse({"r . r", "r r r", "r . r r"});
    // An H of three lines; the candy at (3, 0) only makes a pair with it and stays out.
    const std::vector<Place> group = listOf(rules::groupAt(parsed.board, startAt(parsed.board, {0, 1})));
    EXPECT_EQ(group, (std::vector<Place>{{0, 1}, {1, 1}, {2, 1}, {0, 0}, {0, 2}, {2, 0}, {2, 2}}));
    const rules_text::Parsed pairs = rules_text::parse({"r r . r"});
    // A group holds at least its start: the pair is a line of 2, too short to join, so the size is
    // 1 and not 0 or 2.
    EXPECT_EQ(rules::groupAt(pairs.board, startAt(pairs.board, {0, 0})).size(), 1u);
}

// A board that says its pieces stand in their own slots lets the searches skip
// the lines and cells they have walked; on any such board a group and a line
// must come out as the plain search finds them, piece for piece and in order.
struct PiecesInOwnSlotsView {
    static constexpr bool kPiecesInOwnSlots = true;
    // Held by reference, so the board must outlive the view.
    const rules::Board& board;
    const rules::Cell& at(const Place p) const { return board.at(p); }
};

rules::Board crowdedBoard(unsigned seed) {
    rules::Board board;
    for (int row = 0; row < rules::kLines; ++row) {
        for (int col = 0; col < rules::kLines; ++col) {
            // A linear congruential step; unsigned overflow wraps, so a seed gives the same board
            // on each run. The draw comes from the upper bits, as the low bits of such a generator
            // repeat quickly. From seed 1 the first state is 1103527590, its upper half 16838, the
            // draw 38, and so a plain candy of colour 38 % 3 = 2.
            seed = seed * 1103515245u + 12345u;
            const unsigned draw = (seed >> 16) % 100;
            rules::Cell& cell = board.at({row, col});
            // The draw decides everything about the cell: 97 to 99 a hole, 90 to 96 locked, 85 to
            // 87 covered, and 84, 83 and 82 the fruit, the mark and the moving piece. The rest are
            // plain candies.
            cell.exists = draw < 97;
            if (!cell.exists) continue;
            cell.colour = static_cast<int>(draw % 3);  // three colours: long lines, crosses and big groups
            cell.holds = rules::Holds::Candy;
            if (draw >= 90) {
                cell.locked = true;
                cell.holds = rules::Holds::Lock;
            } else if (draw >= 85 && draw < 88) {
                cell.covered = true;
                cell.holds = rules::Holds::Blocker;
            }
            // The colour stays 84 % 3 = 0, so only the type tells this fruit from a candy of
            // colour 0.
            if (draw == 84) cell.type = rules::kFruit0;
            if (draw == 83) cell.wxMark = true;
            if (draw == 82) cell.moving = true;
        }
    }
    return board;
}

TEST(GroupAt, PiecesInOwnSlotsGiveTheSameGroupsAndLinesInTheSameOrder) {
    std::size_t largest = 0;
    for (const unsigned seed : {1u, 5u, 77u, 1234u, 65537u, 999999u}) {
        const rules::Board board = crowdedBoard(seed);
        const PiecesInOwnSlotsView view{board};
        for (int row = 0; row < rules::kLines; ++row) {
            for (int col = 0; col < rules::kLines; ++col) {
                // The start's own colour, and others as a piece swapped in would bring.
                for (int colour = 0; colour < 3; ++colour) {
                    SCOPED_TRACE(testing::Message()
                                 << "seed " << seed << " start " << row << "," << col << " colour " << colour);
                    // Holes, locked and covered cells serve as starts too, and the colour given
                    // may differ from the cell's own; both searches must agree there as well.
                    const rules::Start start{{row, col}, colour};
                    const std::vector<Place> group = listOf(rules::groupAt(board, start));
                    EXPECT_EQ(listOf(rules::groupAt(view, start)), group);
                    for (const rules::Axis axis : {rules::Axis::AlongRow, rules::Axis::AlongCol}) {
                        EXPECT_EQ(listOf(rules::sameLine(view, start, axis)), listOf(rules::sameLine(board, start, axis)));
                    }
                    // Kept to prove that the comparison was not made on small groups alone.
                    largest = std::max(largest, group.size());
                }
            }
        }
    }
    EXPECT_GE(largest, 7u);  // the boards hold groups of several crossing lines
}

// --- The cells a blast reaches ---

TEST(StripedLine, NearestFirstAlternatingHigherThenLowerAndOverHoles) {
    const rules_text::Parsed parsed = rules_text::parse({"g g # g r1 g g g g"});
    // Two steps away only (6, 0) is listed, as (2, 0) is a hole; the line still goes on beyond it
    // to (1, 0) and (0, 0).
    EXPECT_EQ(listOf(rules::stripedLine(parsed.board, {4, 0}, rules::kStripedHeng)),
              (std::vector<Place>{{5, 0}, {3, 0}, {6, 0}, {7, 0}, {1, 0}, {8, 0}, {0, 0}}));
    const rules::Places up = rules::stripedLine(parsed.board, {0, 0}, rules::kStripedShu);
    // The eight cells above are empty ones that the parser filled in, so a blast reaches cells
    // without a piece. Below col 0 there is nothing to alternate with.
    EXPECT_EQ(up.size(), 8u);
    EXPECT_EQ(up.front(), (Place{0, 1}));
}

TEST(BombDiamond, TwelveCellsInTheirOrderOnlyThoseThatExist) {
    // No lines at all give a full board of empty cells.
    const rules_text::Parsed parsed = rules_text::parse({});
    EXPECT_EQ(listOf(rules::bombDiamond(parsed.board, {4, 4})),
              (std::vector<Place>{
                  {4, 5}, {4, 6}, {5, 5}, {3, 5}, {5, 4}, {6, 4}, {3, 4}, {2, 4}, {4, 3}, {4, 2}, {5, 3}, {3, 3}}));
    EXPECT_EQ(listOf(rules::bombDiamond(parsed.board, {0, 0})),
              (std::vector<Place>{{0, 1}, {0, 2}, {1, 1}, {1, 0}, {2, 0}}));
}

TEST(BombPairDisc, ReachesTwoDiagonalStepsButNotThreeAndTwo) {
    struct Step {
        int dRow;
        int dCol;
        bool inside;
    };
    // In cell edges the distances are about 2.83, 3.16, 3.61, 3 and 4, so the disc's radius must
    // lie between 3.16 and 3.61 edges.
    for (const Step s : {Step{2, 2, true}, Step{3, 1, true}, Step{3, 2, false}, Step{0, 3, true}, Step{0, 4, false}}) {
        const float edge = 53.3f;
        EXPECT_EQ(rules::inBombPairDisc(s.dRow * edge, s.dCol * edge, edge), s.inside) << s.dRow << "," << s.dCol;
    }
}

TEST(RingOrder, RingByRingKeepingOrderWithoutTheCentreOrFarCells) {
    const std::vector<Place> cells = {{2, 0}, {0, 0}, {1, 1}, {0, 1}, {8, 8}, {8, 1}};
    rules::Places places;
    for (const Place p : cells) places.push_back(p);
    // The result holds indices into places, not places. A ring is the sum of row and col steps:
    // index 3 is 1 step away, 0 and 2 are both 2 steps away and keep their input order, and 5 is 9
    // steps away and still in reach.
    const rules::Indices order = rules::ringOrder({0, 0}, places);
    // (8, 8) is 16 steps away and (0, 0) is the centre.
    EXPECT_EQ((std::vector<int>(order.begin(), order.end())), (std::vector<int>{3, 0, 2, 5}));
}

TEST(ColourTargets, StillPiecesOfTheColourInReachLockedOnesToo) {
    const rules_text::Parsed parsed = rules_text::parse({"r rL rC rM rX g r3 k"});
    // Colour 1 is 'r'. The covered, moving and crushing pieces at rows 2 to 4 drop out, while the
    // bomb at row 6 counts by its colour.
    EXPECT_EQ(listOf(rules::colourTargets(parsed.board, 1)), (std::vector<Place>{{0, 0}, {1, 0}, {6, 0}}));
}

TEST(BesideStripedLine, TheTwoCellsAcrossTheLine) {
    // The across stripe runs along the row, so its neighbours differ in col; for the up-down
    // stripe they differ in row.
    EXPECT_EQ(rules::besideStripedLine({3, 3}, rules::kStripedHeng), (std::pair<Place, Place>{{3, 4}, {3, 2}}));
    EXPECT_EQ(rules::besideStripedLine({3, 3}, rules::kStripedShu), (std::pair<Place, Place>{{4, 3}, {2, 3}}));
}

// --- Special pairs ---

TEST(PairOf, TheGamesOrderOfPrecedenceEitherWayRound) {
    using rules::Pair;
    struct Case {
        int a;
        int b;
        Pair pair;
    };
    const Case cases[] = {
        {rules::kKing, rules::kCommon, Pair::KingWithCommon},
        {rules::kKing, rules::kStripedShu, Pair::KingWithSpecial},
        {rules::kKing, rules::kBomb, Pair::KingWithSpecial},
        {rules::kKing, rules::kKing, Pair::TwoKings},
        {rules::kKing, rules::kTimerBomb, Pair::None},
        {rules::kKing, rules::kFruit0, Pair::None},
        {rules::kKing, rules::kWx, Pair::None},
        {rules::kBomb, rules::kStripedHeng, Pair::BombWithStriped},
        {rules::kStripedHeng, rules::kStripedHeng, Pair::TwoStriped},
        {rules::kStripedHeng, rules::kStripedShu, Pair::TwoStriped},
        {rules::kBomb, rules::kBomb, Pair::TwoBombs},
        {rules::kBomb, rules::kCommon, Pair::None},
        {rules::kStripedShu, rules::kTimerBomb, Pair::None},
        {rules::kCommon, rules::kCommon, Pair::None},
    };
    // The table lists each pair one way round only, and the loop asks for both.
    for (const Case& c : cases) {
        EXPECT_EQ(rules::pairOf(c.a, c.b), c.pair) << c.a << " with " << c.b;
        EXPECT_EQ(rules::pairOf(c.b, c.a), c.pair) << c.b << " with " << c.a;
    }
}

// --- The possible-move test ---

struct MoveCase {
    const char* name;
    std::vector<std::string> lines;
    Place at;
    // The neighbour to swap with the piece at the tested cell, or nullopt when no swap there would
    // do anything.
    std::optional<Place> partner;
};

// In the first case the green at (1, 0) stands between two reds, and swapping it with the red at
// (1, 1) completes the three. Specials need no line: a striped piece beside a bomb, or a king
// beside a candy, is a move by itself. A covered candy does not serve a king, even though its cell
// still counts as holding one.
const std::vector<MoveCase> kMoveCases = {
    {"PairLeftAndRightPartnerAbove", {". r", "r g r"}, {1, 0}, Place{1, 1}},
    {"PairToTheRightPartnerBelow", {"g b b", "b"}, {0, 1}, Place{0, 0}},
    {"SameColourAsThePairIsNoMove", {". r", "r r r"}, {1, 0}, std::nullopt},
    {"PartnerBehindAStickIsSkipped", {". r_", "r g r"}, {1, 0}, std::nullopt},
    {"LockedPieceLinesUpButIsNoPartner", {". rL", "rL g r"}, {1, 0}, std::nullopt},
    {"FruitNeverLinesUp", {". r", "f g f"}, {1, 0}, std::nullopt},
    {"StripedTakesASpecialNeighbour", {"g1 y3"}, {0, 0}, Place{1, 0}},
    {"KingTakesTheFirstNeighbourItFiresWith", {"k g"}, {0, 0}, Place{1, 0}},
    {"KingNextToACoveredCandyHasNone", {"k gc r"}, {0, 0}, std::nullopt},
    {"CoveredCellHasNone", {". r", "r gC r"}, {1, 0}, std::nullopt},
};

class MovePartner : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovePartner, FindsThePartnerTheGameWouldHint) {
    const rules_text::Parsed parsed = rules_text::parse(GetParam().lines);
    EXPECT_EQ(rules::movePartner(parsed.board, GetParam().at), GetParam().partner);
}

INSTANTIATE_TEST_SUITE_P(Patterns, MovePartner, ::testing::ValuesIn(kMoveCases),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(HasPossibleMove, ADeadBoardAndOneMoveAway) {
    // Swaps within "r g r g" never bring three together, and the holes above offer nothing. A red
    // at (1, 1) can drop between the reds at rows 0 and 2.
    EXPECT_FALSE(rules::hasPossibleMove(rules_text::parse({"# # # #", "r g r g"}).board));
    EXPECT_TRUE(rules::hasPossibleMove(rules_text::parse({"# r # #", "r g r g"}).board));
}

TEST(PointsOf, ByColourAndNothingForColourlessPieces) {
    // Starts at 80 and rises by 60 a colour, in the order g r y p b.
    const int expected[] = {80, 140, 200, 260, 320};
    for (int colour = 0; colour < 5; ++colour) EXPECT_EQ(rules::pointsOf(colour), expected[colour]);
    for (const int colourless : {rules::kKingColour, 10, 11, rules::kNoPiece}) EXPECT_EQ(rules::pointsOf(colourless), 0);
}

}  // namespace
