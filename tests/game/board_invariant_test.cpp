/*
 * Tests the checker that looks for contradictions between the candy table, the candy list, the
 * layers and the marks on the cells. A sound board gives an empty sentence; each Breakage spoils
 * the quiet board in one way and expects a sentence naming what is wrong. Other tests cover states
 * allowed for a while, such as a candy in motion or a filled crush queue. The rest covers the
 * watch, which checks at the end of a frame and hands its message to a callback.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/board_invariant.h"
#include "board/cube.h"
#include "candy_board.h"
#include "engine/base/ref.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"

namespace gametest {
namespace {

// Three candies on the bottom line of a plain level, with nothing to fall or match.
const std::vector<std::string> kQuietLine = {"R G R . . . . . ."};

class BoardInvariantTest : public CandyBoard {
protected:
    // The watch goes first: its callbacks capture locals of the test body by reference, and those
    // are already gone here, so no frame run during the teardown may reach them.
    void TearDown() override {
        BoardInvariant::stopWatching();
        kept_.clear();
        CandyBoard::TearDown();
    }

    // Holds an object the test takes off the board, so the checker's finding is
    // about the rule and never about freed memory.
    template <class T>
    T* keep(T* object) {
        // The hold is taken before the pointer is returned, so keep() can be nested inside the
        // call that removes the object.
        kept_.emplace_back(object);
        return object;
    }

    std::vector<engine::RefPtr<engine::Ref>> kept_;
};

TEST_F(BoardInvariantTest, ASoundBoardBreaksNoRule) {
    setBoard(bottom(kQuietLine));
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
}

// A swap that makes a line, played to the end with the board watched frame by
// frame: falls, the crush and the turn's end keep every rule.
TEST_F(BoardInvariantTest, APlayedTurnKeepsEveryRuleAtEveryFrameEnd) {
    // Exchanging (2, 0) and (2, 1) completes four reds on col 1 and four greens on col 0 in one
    // move.
    setBoard(bottom({"R R G R . . . . .", "G G R G . . . . ."}));
    for (Cube* cube : GameScene::list_Cube) cube->spawnEnabled = true;  // the board fills up again
    std::vector<std::string> broken;
    BoardInvariant::watch([&broken](const std::string& message) { broken.push_back(message); });
    // The swap is requested through these three values and played when the frames run, so no touch
    // has to be simulated.
    GameScene::candyStart = at(2, 0);
    GameScene::candyEnd = at(2, 1);
    GameSwap::flag_swap = true;
    // Six seconds, 360 frames, in which the swap, the crushes and the refill must all come to
    // rest.
    step(frames(6));
    // The message is built only when the expectation fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kNothing) << "the turn did not end";
    EXPECT_FALSE(Candy::hasMoving());
    EXPECT_GT(Flag::num_usr_score, 0) << "the swap crushed nothing";
}

// One way to spoil the quiet board. breakIt takes the base fixture, as BrokenBoard is declared
// only after this struct; lambdas that need keep() cast down, which holds because
// TheCheckerNamesTheRuleAndTheCell passes a BrokenBoard.
struct Breakage {
    const char* name;
    std::function<void(BoardInvariantTest&)> breakIt;
    const char* expected;  // a part of the sentence the checker gives
};

// keep() is protected in the base; it is made public here for the lambdas below, which are not
// members.
class BrokenBoard : public BoardInvariantTest, public ::testing::WithParamInterface<Breakage> {
public:
    using BoardInvariantTest::keep;
};

// The quiet board is sound before breakIt runs, as ASoundBoardBreaksNoRule shows, so the finding
// comes from the damage.
TEST_P(BrokenBoard, TheCheckerNamesTheRuleAndTheCell) {
    setBoard(bottom(kQuietLine));
    GetParam().breakIt(*this);
    EXPECT_NE(BoardInvariant::firstBroken().find(GetParam().expected), std::string::npos)
        << "got: \"" << BoardInvariant::firstBroken() << "\"";
}

// Cell indices on the bottom line (col 0) are 72 + row.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrokenBoard,
    ::testing::Values(
        Breakage{"CandyInTwoCells", [](BoardInvariantTest&) { BoardEdit::setCandy(5, 0, GameScene::array_candy[0][0]); },
                 "the candy of cell 72 (row 0, col 0) is in cell 77 (row 5, col 0) too"},
        Breakage{"TableCandyNotListed",
                 [](BoardInvariantTest& test) {
                     auto& self = static_cast<BrokenBoard&>(test);
                     // The table goes on pointing at the candy after it leaves the list, so the
                     // candy has to outlive its removal.
                     BoardEdit::unlist(self.keep(GameScene::array_candy[1][0]));
                 },
                 "array_candy at cell 73 (row 1, col 0) points at a candy that is not in list_Candy"},
        Breakage{"LandedCandyInNoCell", [](BoardInvariantTest&) { BoardEdit::setCandy(2, 0, nullptr); },
                 "over cell 74 (row 2, col 0) is in no cell"},
        Breakage{"CandyStandingOverAnotherCell",
                 [](BoardInvariantTest&) {
                     // The candy keeps its table entry at (0, 0) and only its position moves one
                     // cell up, to cell (8 - 1) * 9 + 0 = 63.
                     Candy* candy = GameScene::array_candy[0][0];
                     candy->setPosition(GameScene::getCube(0, 1)->getPosition());
                 },
                 "of cell 72 (row 0, col 0) stands over cell 63 (row 0, col 1)"},
        Breakage{"CandyListedTwice", [](BoardInvariantTest&) { BoardEdit::list(GameScene::array_candy[0][0]); },
                 "list_Candy holds a candy twice"},
        Breakage{"ListedCandyOffItsLayer",
                 [](BoardInvariantTest& test) {
                     auto& self = static_cast<BrokenBoard&>(test);
                     self.keep(GameScene::array_candy[1][0])->removeFromParent();
                 },
                 "is not on the candy layer"},
        Breakage{"BarrierNotOnItsLayer",
                 [](BoardInvariantTest& test) {
                     auto& self = static_cast<BrokenBoard&>(test);
                     // The sprite is given no parent, so kept_ holds it while the table points at
                     // it.
                     BoardEdit::setBarrier(4, 0, self.keep(engine::Sprite::create()));
                 },
                 "array_barrier at cell 76 (row 4, col 0) points at an object that is not on the barrier layer"},
        // A node is a blocker by its kind: a picture's name makes none.
        Breakage{"NodeNamedLikeABlocker",
                 [](BoardInvariantTest&) {
                     // The impostor gets all the outward signs of a cream: the name, the place,
                     // the layer, and a cell marked as cream and covered. Only the kind of the
                     // node is wrong.
                     engine::Sprite* impostor = engine::Sprite::create();
                     impostor->setName("b_cream1");
                     impostor->setPosition(GameScene::getCube(6, 0)->getPosition());
                     GameScene::layerBarrier->addChild(impostor);
                     BoardEdit::setBarrier(6, 0, impostor);
                     Cube* cube = GameScene::getCube(6, 0);
                     BoardEdit::mark(cube, Cube::kCream, false);
                     cube->covered = true;
                 },
                 "cell 78 (row 6, col 0) holds \"b_cream1\" in array_barrier, which is no blocker"},
        Breakage{"HasWhatDisagreesWithTheCandy",
                 [](BoardInvariantTest&) { BoardEdit::setContent(GameScene::getCube(1, 0), Cube::kIce); },
                 "cell 73 (row 1, col 0) holds a candy but its hasWhat is 4"},
        Breakage{"HasWhatOnAnEmptyCell",
                 [](BoardInvariantTest&) { BoardEdit::setContent(GameScene::getCube(6, 0), Cube::kCandy); },
                 "cell 78 (row 6, col 0) holds nothing but its hasWhat is 1"},
        Breakage{"LandedCandyInACellMarkedEmpty",
                 [](BoardInvariantTest&) { BoardEdit::setEmpty(GameScene::getCube(2, 0), true); },
                 "cell 74 (row 2, col 0) holds a landed candy but is marked empty"},
        Breakage{"CoveredWithNothing", [](BoardInvariantTest&) { GameScene::getCube(7, 0)->covered = true; },
                 "cell 79 (row 7, col 0) is marked covered with no blocker on it"},
        Breakage{"CrushQueueAfterASettledTurn",
                 [](BoardInvariantTest&) { Candy::list_CommonCrush.pushBack(GameScene::array_candy[0][0]); },
                 "the crush queue holds 1 candies after a settled turn"}),
    [](const ::testing::TestParamInfo<Breakage>& info) { return std::string(info.param.name); });

// Falling, sliding, entering and swapping candies are between cells: out of
// every cell, or away from their cell, they break nothing until they land.
TEST_F(BoardInvariantTest, AMovingCandyMayBeBetweenCells) {
    setBoard(bottom(kQuietLine));
    Candy* candy = at(1, 0);
    // With moveState 1 the candy may be out of the table and two cells above its own. Setting it
    // back to 0, with nothing else changed, makes the same board a broken one.
    candy->moveState = 1;
    BoardEdit::setCandy(1, 0, nullptr);
    BoardEdit::setContent(GameScene::getCube(1, 0), Cube::kNothing);
    candy->setPosition(GameScene::getCube(1, 2)->getPosition());
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
    candy->moveState = 0;
    EXPECT_NE(BoardInvariant::firstBroken(), "");
}

// The crush queue may hold candies while the turn runs; only a settled turn must have emptied it.
TEST_F(BoardInvariantTest, TheCrushQueueMayFillDuringATurn) {
    setBoard(bottom(kQuietLine));
    Candy::list_CommonCrush.pushBack(at(0, 0));
    // Off, this flag stands for a turn still running; on, for a settled one. The queue is the same
    // in both checks, and the base TearDown empties it.
    Flag::FLAG_TOUCH_SWAP_EN = false;
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
    Flag::FLAG_TOUCH_SWAP_EN = true;
    EXPECT_NE(BoardInvariant::firstBroken(), "");
}

TEST_F(BoardInvariantTest, AWatchReportsTheFirstBrokenFrameOnceWithLevelSeedAndFrame) {
    setBoard(bottom(kQuietLine));
    std::vector<std::string> broken;
    BoardInvariant::setSeed(2036);
    BoardInvariant::watch([&broken](const std::string& message) { broken.push_back(message); });
    step(2);
    EXPECT_TRUE(broken.empty());
    BoardEdit::setContent(GameScene::getCube(6, 0), Cube::kCandy);
    // The damage is done between two frames, so the first check to see it comes at the end of the
    // next frame, one above the count so far.
    const auto frame = engine::Director::instance().getTotalFrames() + 1;
    // The rule stays broken for all five frames, yet one message is expected.
    step(5);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], "level 2-1 seed 2036 frame " + std::to_string(frame) +
                             ": cell 78 (row 6, col 0) holds nothing but its hasWhat is 1");
}

TEST_F(BoardInvariantTest, NoFrameIsCheckedOnceTheWatchStops) {
    setBoard(bottom(kQuietLine));
    int calls = 0;
    BoardInvariant::watch([&calls](const std::string&) { ++calls; });
    BoardInvariant::stopWatching();
    BoardEdit::setContent(GameScene::getCube(6, 0), Cube::kCandy);
    step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(BoardInvariant::isWatching());
}

}  // namespace
}  // namespace gametest
