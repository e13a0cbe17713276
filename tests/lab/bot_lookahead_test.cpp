#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "common/board_fixture.h"
#include "common/level_player.h"
#include "lab/bot.h"
#include "lab/bot_board.h"
#include "lab/bot_simulation.h"
#include "lab/level_session.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "rules/lines.h"
#include "rules/pairs.h"
#include "state/flag.h"

namespace {

// Directions as swipe() and Bot::Swap number them: 0 raises the row, 2 lowers it and 3 lowers the
// col, in step with kSteps in target().
constexpr int kRight = 0;
constexpr int kLeft = 2;
constexpr int kDown = 3;
// The swap takes 9 frames, the crush and the special it leaves come on the next.
constexpr int kSwapAndCrushFrames = 14;

// An open 9 x 9 board of four colours, 20 moves and a score goal out of reach,
// so every crushed candy still counts toward a goal.
class BotOnFixtureBoard : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "data1");
        std::ofstream(folder_ / "data1" / "data7.txt")
            << "target       [(mode:M)__(num:20)__(score:500000)__(color:4)__(brick:n)__(f0:0,f1:0,())__"
               "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
               "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
               "invisible    [null]\ndoor         [null]\nstick        [null]\ndistop       [null]\ntimer        [null]\n";
    }
    void TearDown() override {
        // The session goes first, while the level's files are still there.
        session_.reset();
        std::filesystem::remove_all(folder_);
    }

    // The level open with `grid`'s pieces, its goal dialog closed and the board taking touches.
    void open(const char* grid) {
        session_.emplace(lab::LevelRequest{folder_.string(), 1, 7, 3}, log_);
        std::string error;
        ASSERT_TRUE(session_->open(error)) << error;
        const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(grid, error);
        ASSERT_TRUE(fixture) << error;
        ASSERT_TRUE(fixture->applyToBoard(error)) << error;
        ASSERT_TRUE(player_.closeGoalDialog());
        ASSERT_TRUE(player_.settle());
        ASSERT_TRUE(host::LevelPlayer::isTouchable());
    }

    std::string folder() const { return folder_.string(); }

    host::LevelPlayer player_;

private:
    const std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                          ("glimmora-bot-lookahead-" + std::to_string(::getpid()) + "-" +
                                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::ostringstream log_;
    std::optional<lab::LevelSession> session_;
};

// Only two moves: three blues now in line 7 (the bigger score), or three
// greens in line 4, whose fall brings the yellow striped candy down beside
// the purple one, a pair for the next move.
const char* const kPairNextBoard =
    "G R Y Y G R Y R G\n"
    "R R P G G Y P G B\n"
    "Y P Y R Y P G B Y\n"
    "P G R G P R R B P\n"
    "G R Y P Yh G R Y G\n"
    "R Y P G R Y P G R\n"
    "Y P G R R G Y R Y\n"
    "P G Y P G Pv R G P\n"
    "G R Y P G R G P R\n";

using Way = std::array<int, 3>;
Way cellAndWay(const lab::Bot::Swap& swap) { return {swap.row, swap.col, swap.direction}; }

TEST_F(BotOnFixtureBoard, LookingAheadPrefersTheMoveThatSetsUpAPairOverMorePointsNow) {
    open(kPairNextBoard);
    // Bot(1, 1) is the choice without a look-ahead. At col 7 a G stands in row 7 and a B in row 8;
    // swapping them puts the B on top of the blues at cols 6 and 5 of row 7.
    const std::optional<lab::Bot::Swap> alone = lab::Bot(1, 1).choose();
    ASSERT_TRUE(alone);
    EXPECT_EQ(cellAndWay(*alone), (Way{7, 7, kRight}));
    // Without the second argument the bot looks ahead and takes the greens: the G at row 5, col 2
    // moves into row 4, above the greens at cols 1 and 0.
    const std::optional<lab::Bot::Swap> ahead = lab::Bot(1).choose();
    ASSERT_TRUE(ahead);
    EXPECT_EQ(cellAndWay(*ahead), (Way{4, 2, kRight}));
}

TEST_F(BotOnFixtureBoard, TheFollowUpPairIsOnTheSimulatedBoard) {
    open(kPairNextBoard);
    lab::MoveSimulation move(lab::BotBoard::read());
    const lab::MoveTally tally = move.play(4, 2, 5, 2);
    EXPECT_TRUE(tally.crushed);
    EXPECT_EQ(tally.colours[Candy::kGreen], 3);
    const lab::BotBoard& after = move.board();
    // Crushing cols 0 to 2 of row 4 drops the Yh from col 4 to col 1, beside the Pv that has
    // stayed at row 5, col 1.
    EXPECT_EQ(after.at(4, 1).type, Candy::kStripedHeng);
    EXPECT_EQ(after.at(5, 1).type, Candy::kStripedShu);
    EXPECT_TRUE(lab::MoveSimulation::doesSomething(after, 4, 1, 5, 1));
}

// One swap and the special it should leave. Row counts from the left and col from the bottom, so
// the grid's first line is col 8 and its last is col 0.
struct SpecialCase {
    const char* name;
    const char* grid;
    int row, col, direction;  // the dragged piece and where it goes
    int madeType;             // Candy::kNoSpecial when the line leaves nothing
};

int specialsOnBoard(const int type) {
    int count = 0;
    for (const Candy* candy : GameScene::list_Candy) count += candy->type == type;
    return count;
}

// The cell that the dragged piece goes to, as the simulation wants both cells where swipe() takes
// a direction. FourAcross drags from row 2, col 5 with kDown, step {0, -1}, so the target is row
// 2, col 4.
std::array<int, 2> target(const SpecialCase& c) {
    constexpr std::array<std::array<int, 2>, 4> kSteps = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const auto& step = kSteps[static_cast<std::size_t>(c.direction)];
    return {c.row + step[0], c.col + step[1]};
}

// The simulation leaves the special the game leaves, for the same swap.
class SimulatedSpecials : public BotOnFixtureBoard, public ::testing::WithParamInterface<SpecialCase> {};

TEST_P(SimulatedSpecials, MatchTheGame) {
    const SpecialCase& c = GetParam();
    open(c.grid);
    lab::MoveSimulation move(lab::BotBoard::read());
    const auto [row2, col2] = target(c);
    const lab::MoveTally tally = move.play(c.row, c.col, row2, col2);
    ASSERT_TRUE(tally.crushed);
    // The tally counts both stripe directions together, so they share slot 0; the last slot is 0
    // on both sides. Which way the stripes run is checked only in the game, further down.
    const std::array<int, 4> simulated = {tally.striped, tally.bombs, tally.kings, 0};
    std::array<int, 4> expected{};
    if (c.madeType == Candy::kStripedHeng || c.madeType == Candy::kStripedShu) expected[0] = 1;
    if (c.madeType == Candy::kBomb) expected[1] = 1;
    if (c.madeType == Candy::kKing) expected[2] = 1;
    EXPECT_EQ(simulated, expected);

    // The game's specials in the frames of the swap and the crush, before the
    // fall brings refills that could line up by chance.
    constexpr std::array<int, 4> kTypes = {Candy::kStripedHeng, Candy::kStripedShu, Candy::kBomb, Candy::kKing};
    std::array<int, 4> before{}, most{};
    for (std::size_t t = 0; t < kTypes.size(); ++t) before[t] = most[t] = specialsOnBoard(kTypes[t]);
    ASSERT_TRUE(player_.swipe(c.row, c.col, c.direction));
    for (int frame = 0; frame < kSwapAndCrushFrames; ++frame) {
        player_.step();
        // The peak is kept, and not the last count, so a special that goes again within the 14
        // frames is still seen.
        for (std::size_t t = 0; t < kTypes.size(); ++t) most[t] = std::max(most[t], specialsOnBoard(kTypes[t]));
    }
    for (std::size_t t = 0; t < kTypes.size(); ++t) {
        EXPECT_EQ(most[t] - before[t], kTypes[t] == c.madeType ? 1 : 0) << "type " << kTypes[t];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SimulatedSpecials,
    ::testing::Values(
        SpecialCase{"FourAlongALineOfCells",
                    "G R Y P G R Y P G\nR Y P G R Y P G R\nY P G R Y P G R Y\nP G R Y P G R Y P\nG R Y P G R Y P G\n"
                    "R Y P G B Y P G R\nY P G R G B G R Y\nP G R Y B G R Y P\nG R Y P B R Y P G\n",
                    5, 2, kLeft, Candy::kStripedHeng},
        SpecialCase{"FourAcross",
                    "G R Y P G R Y P G\nR Y P G R Y P G R\nY P G R Y P G R Y\nP G B Y P G R Y P\nB B G B G R Y P G\n"
                    "R Y P G R Y P G R\nY P G R Y P G R Y\nP G R Y P G R Y P\nG R Y P G R Y P G\n",
                    2, 5, kDown, Candy::kStripedShu},
        SpecialCase{"FiveStraight",
                    "G R Y P G R Y P G\nR Y P G R Y P G R\nY P G R Y P G R Y\nP G R Y P G R Y P\nG R Y P B R Y P G\n"
                    "R Y P G B Y P G R\nY P G R G B G R Y\nP G R Y B G R Y P\nG R Y P B R Y P G\n",
                    5, 2, kLeft, Candy::kKing},
        SpecialCase{"FiveBent",
                    "G R Y P G R Y P G\nR Y P G R Y P G R\nY P G R Y P G R Y\nP G R Y P G R Y P\nG R Y P G R Y P G\n"
                    "R Y P G R Y P G R\nY P G B G B B R Y\nP G R Y B G R Y P\nG R Y P B R Y P G\n",
                    3, 2, kRight, Candy::kBomb},
        SpecialCase{"Three",
                    "G R Y P G R Y P G\nR Y P G R Y P G R\nY P G R Y P G R Y\nP G R Y P G R Y P\nG R Y P G R Y P G\n"
                    "R Y P G R Y P G R\nY P G R G B G R Y\nP G R Y B G R Y P\nG R Y P B R Y P G\n",
                    5, 2, kLeft, Candy::kNoSpecial}),
    [](const ::testing::TestParamInfo<SpecialCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// Two plays of one seed, each in a session of its own, are the same play.
TEST_F(BotOnFixtureBoard, TheSameSeedPlaysTheSameFramesAndScore) {
    std::ostringstream log;
    const lab::LevelRequest request{folder(), 1, 7, 9};
    const lab::BotRun first = lab::Bot(9).play(request, log, 60L * 60 * 10);
    const lab::BotRun second = lab::Bot(9).play(request, log, 60L * 60 * 10);
    // Two failed plays would be equal as well, so the first has to have run and scored before the
    // comparison means anything.
    ASSERT_NE(first.outcome, lab::BotRun::Outcome::Failed) << first.error;
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(second.frames, first.frames);
    EXPECT_EQ(second.score, first.score);
    EXPECT_EQ(second.movesLeft, first.movesLeft);
    EXPECT_EQ(second.outcome, first.outcome);
}

}  // namespace

namespace {

// The bot's quick test of a swap and its crushes must answer as the game's
// rules do on the swapped board, whatever the board: every swap of a few
// mixed boards (gaps, unseen refills, covers, locks, a few striped candies).
bool rulesFindALine(rules::Board board, const rules::Place at) {
    if (!board.at(at).hasPiece()) return false;
    const rules::Start start{at, board.at(at).colour};
    return rules::sameLine(board, start, rules::Axis::AlongRow).size() >= 3 ||
           rules::sameLine(board, start, rules::Axis::AlongCol).size() >= 3;
}

lab::BotBoard mixedBoard(unsigned seed, const bool withSpecials) {
    lab::BotBoard board;
    for (int row = 0; row < lab::BotBoard::kLines; ++row) {
        for (int col = 0; col < lab::BotBoard::kLines; ++col) {
            seed = seed * 1103515245u + 12345u;
            const unsigned draw = (seed >> 16) % 100;
            lab::BotCell& cell = board.at(row, col);
            cell.exists = draw >= 3;
            cell.colour = static_cast<std::int8_t>(draw < 6 ? lab::BotCell::kUnknown : draw % 4);
            cell.coverHits = draw >= 96 ? 1 : 0;
            cell.locked = draw >= 93 && draw < 96;
            cell.type = static_cast<std::int8_t>(withSpecials && draw % 17 == 0 ? Candy::kStripedHeng : Candy::kCommon);
        }
    }
    return board;
}

}  // namespace

TEST(BotQuickTest, SwapsAndCrushesAnswerAsTheRulesDoOnTheSwappedBoard) {
    int lines = 0, none = 0;
    for (const unsigned seed : {1u, 7u, 42u, 2024u, 99991u}) {
        for (const bool withSpecials : {false, true}) {
            const lab::BotBoard board = mixedBoard(seed, withSpecials);
            // One survey answers for every swap of its board, as the look-ahead asks it.
            lab::SwapSurvey survey(board);
            for (int row = 0; row < lab::BotBoard::kLines; ++row) {
                for (int col = 0; col < lab::BotBoard::kLines; ++col) {
                    for (const auto& [dRow, dCol] : {std::pair{1, 0}, std::pair{0, 1}}) {
                        const int row2 = row + dRow, col2 = col + dCol;
                        if (!lab::BotBoard::onBoard(row2, col2)) continue;
                        SCOPED_TRACE(testing::Message() << "seed " << seed << " specials " << withSpecials << " swap "
                                                        << row << "," << col << " with " << row2 << "," << col2);
                        rules::Board swapped = board.rulesBoard();
                        swapped.swapPieces({row, col}, {row2, col2});
                        const bool pair = rules::pairOf(board.at(row, col).type, board.at(row2, col2).type) !=
                                          rules::Pair::None;
                        const bool line = rulesFindALine(swapped, {row, col}) || rulesFindALine(swapped, {row2, col2});
                        const bool expected = board.canSwap(row, col, row2, col2) && (pair || line);
                        EXPECT_EQ(lab::MoveSimulation::doesSomething(board, row, col, row2, col2), expected);
                        // The follow-ups filter by the looser test alone: it lets every such swap through.
                        if (expected) {
                            EXPECT_TRUE(lab::MoveSimulation::mayDoSomething(board, row, col, row2, col2));
                        }
                        ASSERT_EQ(survey.canSwap(row, col, row2, col2), board.canSwap(row, col, row2, col2));
                        if (survey.canSwap(row, col, row2, col2)) {
                            EXPECT_EQ(survey.doesSomething(row, col, row2, col2), expected);
                            EXPECT_EQ(survey.mayDoSomething(row, col, row2, col2),
                                      lab::MoveSimulation::mayDoSomething(board, row, col, row2, col2));
                        }
                        if (pair || !board.canSwap(row, col, row2, col2)) continue;
                        lab::MoveSimulation move(board);
                        EXPECT_EQ(move.play(row, col, row2, col2).crushed, line);
                        ++(line ? lines : none);
                    }
                }
            }
        }
    }
    EXPECT_GT(lines, 50);
    EXPECT_GT(none, 50);
}

namespace {

// A full board with no two pieces alike side by side.
lab::BotBoard noTwoAlikeBoard() {
    lab::BotBoard board;
    for (int row = 0; row < lab::BotBoard::kLines; ++row) {
        for (int col = 0; col < lab::BotBoard::kLines; ++col) {
            board.at(row, col).exists = true;
            board.at(row, col).colour = static_cast<std::int8_t>((row + 2 * col) % 5);
        }
    }
    return board;
}

}  // namespace

// A simulated move fills every hole on the board, also in the lines it
// crushed nothing in: one the board already had, and one a crush beside it
// opens by breaking the cover over an empty cell.
TEST(MoveSimulation, HolesFallFullInLinesTheCrushesMissed) {
    lab::BotBoard board = noTwoAlikeBoard();
    board.at(0, 1).colour = 0;  // (0, 0), (0, 1) and the 0 at (1, 2) swapped into (0, 2): three in line 0
    board.at(1, 0).colour = lab::BotCell::kNoPiece;
    board.at(1, 0).coverHits = 1;  // ice over an empty cell, beside the crushed (0, 0)
    board.at(7, 2).colour = lab::BotCell::kNoPiece;
    const int fallsInto = board.at(7, 3).colour;
    lab::MoveSimulation move(board);
    ASSERT_TRUE(move.play(1, 2, 0, 2).crushed);
    const lab::BotBoard& after = move.board();
    for (int row = 0; row < lab::BotBoard::kLines; ++row) {
        for (int col = 0; col < lab::BotBoard::kLines; ++col) {
            SCOPED_TRACE(testing::Message() << "cell " << row << "," << col);
            EXPECT_TRUE(after.at(row, col).hasPiece());
        }
    }
    EXPECT_EQ(after.at(1, 0).coverHits, 0);
    EXPECT_EQ(after.at(7, 2).colour, fallsInto);
    EXPECT_EQ(after.at(7, 8).colour, lab::BotCell::kUnknown);
}

// What lines up once the crushed line has fallen is crushed too: line 0's
// three greens go, the red above them lands beside two reds.
TEST(MoveSimulation, PiecesThatLineUpAfterTheFallAreCrushedToo) {
    lab::BotBoard board = noTwoAlikeBoard();
    board.at(0, 1).colour = 0;  // (0, 0), (0, 1) and the 0 at (1, 2) swapped into (0, 2): three in line 0
    board.at(2, 0).colour = 1;  // with the 1 at (1, 0): the 1 at (0, 3) falls to (0, 0) and makes three
    lab::MoveSimulation move(board);
    const lab::MoveTally tally = move.play(1, 2, 0, 2);
    EXPECT_EQ(tally.colours[0], 3);
    EXPECT_GE(tally.colours[1], 3);
}

// The view the bot's searches read must give every cell as the rules' board
// of the same bot board does, with the two cells of any swap exchanged as
// swapPieces leaves them, and off the board a cell that does not exist.
TEST(BotRulesView, GivesEveryCellAsTheRulesBoardDoesSwappedOrNot) {
    const auto expectSame = [](const rules::Cell& seen, const rules::Cell& board) {
        EXPECT_EQ(seen.exists, board.exists);
        EXPECT_EQ(seen.holds, board.holds);
        EXPECT_EQ(seen.covered, board.covered);
        EXPECT_EQ(seen.wxMark, board.wxMark);
        EXPECT_EQ(seen.colour, board.colour);
        EXPECT_EQ(seen.type, board.type);
        EXPECT_EQ(seen.locked, board.locked);
        EXPECT_EQ(seen.piece, board.piece);
        EXPECT_EQ(seen.stickUp, board.stickUp);
        EXPECT_EQ(seen.stickRight, board.stickRight);
    };
    for (const unsigned seed : {3u, 11u, 4096u}) {
        lab::BotBoard board = mixedBoard(seed, true);
        board.at(4, 4).colour = static_cast<std::int8_t>(Candy::kWxColor);
        board.at(2, 5).stickUp = board.at(6, 1).stickRight = true;
        for (const auto& [a, b] :
             {std::pair<rules::Place, rules::Place>{{4, 4}, {4, 5}}, {{0, 0}, {1, 0}}, {{5, 3}, {5, 4}}}) {
            rules::Board swapping = board.rulesBoard();
            swapping.swapPieces(a, b);
            const rules::Board& swapped = swapping;  // the const at() reads off-board places
            const rules::Board plain = board.rulesBoard();
            const lab::BotRulesView swappedView(board, a, b);
            const lab::BotRulesView plainView(board);
            for (int row = -1; row <= lab::BotBoard::kLines; ++row) {
                for (int col = -1; col <= lab::BotBoard::kLines; ++col) {
                    SCOPED_TRACE(testing::Message() << "seed " << seed << " cell " << row << "," << col << " swap "
                                                    << a.row << "," << a.col << " with " << b.row << "," << b.col);
                    expectSame(swappedView.at({row, col}), swapped.at({row, col}));
                    expectSame(plainView.at({row, col}), plain.at({row, col}));
                }
            }
        }
    }
}
