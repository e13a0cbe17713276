/*
 * Checks what a crush does to the score, the goal counters, the sounds, the effects and the cells.
 * Tests lay out a board from text tokens, start a crush with makeGroupCrush on a candy of a line
 * or doCrush on a single piece, and read the shared state in Flag and GameScene. Scores and table
 * changes are there as soon as the call returns; timed parts, such as a booming cell or a floating
 * label, need step(). Later tests take the pieces with rules of their own: locked candies, growing
 * specials, kings, the wx piece and timer bombs.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "board/board_invariant.h"
#include "board/cube.h"
#include "board/fall.h"
#include "candy_board.h"
#include "engine/backend/headless/recording_audio.h"
#include "engine/services/audio.h"
#include "engine/services/files.h"
#include "engine/widgets/label.h"
#include "labels/label_timer_candy.h"
#include "pieces/candy.h"
#include "pieces/crush_bomb.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"

namespace {

// Points for one candy, indexed by colour in the order of "GRYPB": green 80, red 140, yellow 200,
// purple 260, blue 320.
constexpr std::array<int, 5> kPoints = {80, 140, 200, 260, 320};

// The board of CandyBoard with a recorder for the sounds.
class Crush : public gametest::CandyBoard {
protected:
    // Hides the base version, so a test gets the recorder along with its board. The recorder goes
    // in after the level has opened, so sounds of the opening are not counted, and a further call
    // replaces it, so counts start afresh in each round of a loop. audio_ is a plain pointer taken
    // before the move; ownership goes to the audio service.
    void setBoard(const std::string& grid) {
        CandyBoard::setBoard(grid);
        auto recorder = std::make_unique<engine::RecordingAudio>();
        audio_ = recorder.get();
        engine::Audio::instance().setBackend(std::move(recorder));
        Flag::flag_en_sound = true;
        resetCounters();
    }

    void TearDown() override {
        engine::Audio::instance().setBackend(nullptr);
        CandyBoard::TearDown();
    }

    static void resetCounters() {
        for (int* counter : goalCounters()) *counter = 0;
        Flag::num_usr_score = 0;
    }
    // Four goals for five colours: green, red, yellow and purple have their counter at their
    // colour index, blue has none. Pointers let one list serve both for clearing and for reading.
    static std::array<int*, 4> goalCounters() {
        return {&Flag::num_usr_candy0, &Flag::num_usr_candy1, &Flag::num_usr_candy2, &Flag::num_usr_candy3};
    }

    int timesPlayed(const std::string& file) const {
        int count = 0;
        for (const engine::AudioEvent& event : audio_->events()) {
            if (event.kind == engine::AudioEvent::Kind::PlayEffect && event.file == file) ++count;
        }
        return count;
    }

    // The layer also holds nodes that are no labels, such as the swap driver, so the cast picks
    // out the scores.
    static std::vector<std::string> floatingScores() {
        std::vector<std::string> texts;
        for (engine::Node* child : GameScene::layerAnimation_2->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    int linesContaining(const std::string& text) const {
        int count = 0;
        for (const std::string& line : log().lines()) count += line.find(text) != std::string::npos ? 1 : 0;
        return count;
    }

    engine::RecordingAudio* audio_ = nullptr;
};

// ------------------------------------------------------------ score and goals

class ScoreOfColour : public Crush, public ::testing::WithParamInterface<int> {};

TEST_P(ScoreOfColour, EachCandyScoresItsColourOnceAndCountsTowardItsGoal) {
    const int colour = GetParam();
    const std::string letter(1, "GRYPB"[colour]);
    setBoard(bottom({letter + " " + letter + " " + letter + " . . . . . ."}));
    // Cleared by hand, so that finding them true afterwards shows that the crush raised them.
    Flag::flag_update_score = false;
    Flag::flag_update_prog = false;

    ASSERT_TRUE(at(0, 0)->makeGroupCrush());

    EXPECT_EQ(Flag::num_usr_score, 3 * kPoints[static_cast<std::size_t>(colour)]);
    for (int goal = 0; goal < 4; ++goal) {
        // For blue, colour 4, no goal matches, so the four counters must stay at 0.
        EXPECT_EQ(*goalCounters()[static_cast<std::size_t>(goal)], goal == colour ? 3 : 0) << "goal " << goal;
    }
    EXPECT_TRUE(Flag::flag_update_score);
    EXPECT_TRUE(Flag::flag_update_prog);
    EXPECT_TRUE(Flag::flag_update_target);
    EXPECT_GT(Flag::userprog, 0.0f);
    const std::string points = std::to_string(kPoints[static_cast<std::size_t>(colour)]);
    EXPECT_EQ(floatingScores(), std::vector<std::string>(3, points));
}

INSTANTIATE_TEST_SUITE_P(Colours, ScoreOfColour, ::testing::Range(0, 5));

// With the real score fonts: the three labels of a line, across or down,
// never run into each other ("200200200"), and a short number keeps its size.
TEST_F(Crush, TheFloatingPointsOfOneLineStayApart) {
    std::vector<std::string> paths = engine::Files::instance().searchPaths();
    paths.push_back(GLIMMORA_BUILD_ASSETS);
    engine::Files::instance().setSearchPaths(paths);
    struct Case {
        const char* name;
        std::vector<std::string> rows;  // bottom row last
        int row;                        // a candy of the line
        float scale;                    // of the labels; 0: shrunk to fit
    };
    // Green's 80 is the one two-digit score, so it alone has a fixed scale to check. For the
    // others 0 leaves the scale unchecked, and the overlap test decides.
    const std::vector<Case> cases = {
        {"yellow across", {"Y Y Y . . . . . ."}, 0, 0},
        {"blue across", {". . . B B B . . ."}, 3, 0},
        {"green across", {"G G G . . . . . ."}, 0, 0.6f},
        {"purple down", {"P . . . . . . . .", "P . . . . . . . .", "P . . . . . . . ."}, 0, 0},
    };
    for (const Case& c : cases) {
        setBoard(bottom(c.rows));
        ASSERT_NE(at(c.row, 0), nullptr) << c.name;
        ASSERT_TRUE(at(c.row, 0)->makeGroupCrush()) << c.name;
        std::vector<engine::Rect> boxes;
        for (engine::Node* child : GameScene::layerAnimation_2->getChildren()) {
            const auto* label = dynamic_cast<engine::Label*>(child);
            if (!label) continue;
            // Labels without a font would have no width and could pass the overlap test for
            // nothing.
            ASSERT_GT(label->getContentSize().width, 0) << c.name << ": the score font is there";
            if (c.scale > 0) {
                EXPECT_FLOAT_EQ(label->getScale(), c.scale) << c.name;
            }
            boxes.push_back(label->getBoundingBox());
        }
        ASSERT_EQ(boxes.size(), 3u) << c.name;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const engine::Rect& a = boxes[i];
                const engine::Rect& b = boxes[j];
                // One separating axis is enough, and touching edges count as apart. Labels of a
                // line across part in x, those of a line down in y.
                const bool apart = a.maxX() <= b.minX() || b.maxX() <= a.minX() || a.maxY() <= b.minY() ||
                                   b.maxY() <= a.minY();
                EXPECT_TRUE(apart) << c.name << ": labels " << i << " and " << j << " overlap";
            }
        }
    }
}

struct PieceCase {
    const char* middle;  // the fixture token of the middle candy of a red line of three
    int redGoal;         // red candies counted
    const char* sound;   // the sound its crush plays, besides the match
    bool blast;          // its crush starts a blast, which holds the falls back
};

// A striped candy or a bomb scores its colour but is no goal; a timer bomb is both.
TEST_F(Crush, SpecialsInALineScoreButOnlyCommonPiecesCount) {
    const std::vector<PieceCase> cases = {
        {"R", 3, "", false},
        {"Rh", 2, "music/msc_hengshu.mp3", true},
        {"Rv", 2, "music/msc_hengshu.mp3", true},
        {"Rb", 2, "music/msc_bomb_blast.mp3", true},
        {"Rt5", 3, "music/msc_bomb_blast.mp3", false},
    };
    for (const PieceCase& c : cases) {
        // A new board for each round also clears the counters and the recorder, so the numbers
        // below belong to one crush.
        setBoard(bottom({std::string("R ") + c.middle + " R . . . . . ."}));
        ASSERT_TRUE(at(0, 0)->makeGroupCrush()) << c.middle;
        EXPECT_EQ(Flag::num_usr_score, 3 * 140) << c.middle;
        EXPECT_EQ(Flag::num_usr_candy1, c.redGoal) << c.middle;
        EXPECT_EQ(candiesOnBoard(), 0) << c.middle;
        EXPECT_EQ(timesPlayed("music/msc_boomcommon.mp3"), 1) << c.middle;
        if (*c.sound) {
            EXPECT_EQ(timesPlayed(c.sound), 1) << c.middle;
        }
        // The rounds that raise this flag come before the timer bomb's, which expects it down, so
        // the set-up has to clear it.
        EXPECT_EQ(Flag::flag_sp_boomming, c.blast) << c.middle;
    }
}

// ------------------------------------------------------------ the cell after a crush

TEST_F(Crush, TheCellIsEmptyAndBoomingForThirtyOneTicks) {
    setBoard(bottom({"G G G . . . . . ."}));
    Flag::Flag_En_Check_Fall = FallCheck::kNothing;
    ASSERT_TRUE(at(0, 0)->makeGroupCrush());
    const Cube* cube = cubeAt(1, 0);
    EXPECT_TRUE(cube->isEmpty);
    EXPECT_EQ(cube->hasWhat, Cube::kNothing);
    EXPECT_TRUE(cube->isBooming);
    // Being empty does not make a cell available: booming keeps it closed.
    EXPECT_FALSE(cube->isAvailable());
    // frames(0.30) is 18 and frames(0.05) is 3, so the mark must still be there after 18 frames
    // and gone after 21. By then a check for falls is requested too.
    step(frames(0.30));
    EXPECT_TRUE(cube->isBooming);
    step(frames(0.05));
    EXPECT_FALSE(cube->isBooming);
    EXPECT_EQ(Flag::Flag_En_Check_Fall, FallCheck::kFalling);
    EXPECT_TRUE(cube->isAvailable());
}

// Effects and floating scores go once played; nothing stays on the layers.
TEST_F(Crush, EffectsAndFloatingScoresLeaveTheLayersWhenDone) {
    // Two separate lines: three reds across on col 2, and three greens down on row 0 with a bomb
    // in the middle. Six candies give six labels, but only the bomb adds to layerAnimation.
    setBoard(bottom({"G R R R . . . . .", "Gb . . . . . . . .", "G . . . . . . . ."}));
    const std::size_t effectsBefore = GameScene::layerAnimation->getChildrenCount();
    const std::size_t floatersBefore = GameScene::layerAnimation_2->getChildrenCount();  // the swap driver
    ASSERT_TRUE(at(1, 2)->makeGroupCrush());
    ASSERT_TRUE(at(0, 0)->makeGroupCrush());
    EXPECT_EQ(floatingScores().size(), 6u);
    EXPECT_EQ(GameScene::layerAnimation->getChildrenCount(), effectsBefore + 2) << "the bomb's explosion and blast";
    // The labels get 42 frames and two to spare; the bomb's effects are given a further
    // kTailFrames before their layer is counted.
    step(frames(0.7) + 2);
    EXPECT_TRUE(floatingScores().empty());
    EXPECT_EQ(GameScene::layerAnimation_2->getChildrenCount(), floatersBefore);
    step(Crush_Bomb::kTailFrames);
    EXPECT_EQ(GameScene::layerAnimation->getChildrenCount(), effectsBefore);
}

// ------------------------------------------------------------ pieces that stay

TEST_F(Crush, ALockedCandyTakesNoScoreAndKeepsItsPlace) {
    setBoard(bottom({"R R R R . . . . ."}));
    Candy* locked = at(1, 0);
    locked->isLocked = true;
    // Raised beforehand, so that finding it down shows that the crush released the locked candy.
    locked->isReadyCrush = true;
    markSwapped(locked);  // the line's striped candy would go to it
    ASSERT_TRUE(at(2, 0)->makeGroupCrush());
    EXPECT_EQ(at(1, 0), locked);
    EXPECT_FALSE(locked->isReadyCrush);
    EXPECT_EQ(Flag::num_usr_score, 3 * 140);
    EXPECT_EQ(Flag::num_usr_candy1, 3);
    EXPECT_EQ(candiesOnBoard(), 1) << "the striped candy chosen for it is not made";
    EXPECT_TRUE(GameScene::list_Candy.contains(locked));
}

// Two specials grow at once and the first to finish lets the falls go on, so
// the other can fall while it still grows. When its growth ends on the way
// down, over two reds it passes, it must not match there: it matches, or not,
// where it lands.
TEST_F(Crush, ASpecialWhoseGrowthEndsWhileItFallsIsNotCrushedOnTheWay) {
    // lines[i] is col 8 - i. The special starts at the top of row 1 and passes cols 4 and 3, where
    // the reds at rows 0 and 2 would complete a line of three with it.
    std::vector<std::string> lines(9, ". . . . . . . . .");
    lines[0] = ". Rh . . . . . . .";  // col 8
    lines[4] = "R . R . . . . . .";   // col 4
    lines[5] = "R . R . . . . . .";   // col 3
    setBoard(bottom(lines));
    // Holds the candy, so its state can still be read if it is crushed on the way.
    const engine::RefPtr<Candy> special(at(1, 8));
    special->isMaking = true;
    Flag::flag_sp_making = true;
    Candy::makeGrownAction(special.get());
    ASSERT_TRUE(Fall::One_StrFall(special.get()));

    int grownAt = 0;
    int stoppedAt = 0;  // landed, or crushed on the way
    // Notes the first frame that finds the growth over and the first that finds the fall over. If
    // the candy does not stop within 120 frames, stoppedAt stays 0 and the comparison below fails.
    for (int frame = 1; frame <= 120 && stoppedAt == 0; ++frame) {
        step(1);
        if (grownAt == 0 && !special->isMaking) grownAt = frame;
        if (special->moveState != 1 || special->isBomming) stoppedAt = frame;
    }
    ASSERT_GT(grownAt, 0);
    EXPECT_FALSE(special->isBomming) << "crushed between two cells";
    ASSERT_GT(stoppedAt, grownAt) << "its growth must end on the way down";
    EXPECT_EQ(at(1, 0), special.get());
    // A cell still marked as filled here would be one the fall had taken and not given back.
    for (int col = 1; col < 8; ++col) EXPECT_TRUE(cubeAt(1, col)->isEmpty) << "col " << col << " still reserved";
    EXPECT_EQ(BoardInvariant::firstBroken(), "");
}

TEST_F(Crush, AnIdleKingStaysAndATriggeredOneWithNothingToClearGoesIdle) {
    setBoard(bottom({"K . G . . . . . .", "K . . . . . . . ."}));
    Candy* idle = at(0, 1);
    Candy::doCrush(idle);
    EXPECT_EQ(at(0, 1), idle);
    EXPECT_TRUE(cubeAt(0, 1)->isBooming) << "its cell is crushed all the same";

    Candy* triggered = at(0, 0);
    // A king that is not idle and has a colour goes off against that colour. With no blue on the
    // board it has no target, so it turns idle again and, unlike the idle king above, leaves its
    // cell without booming.
    triggered->kingIdle = false;
    triggered->kingColor = Candy::kBlue;  // there is no blue candy
    Candy::doCrush(triggered);
    EXPECT_EQ(at(0, 0), triggered);
    EXPECT_TRUE(triggered->kingIdle);
    EXPECT_FALSE(triggered->isBomming);
    EXPECT_FALSE(cubeAt(0, 0)->isBooming);
    EXPECT_EQ(Flag::num_usr_score, 0);
    EXPECT_FALSE(Flag::FLAG_KING_CRUSH_EN);
}

// The king stays in its cell, out of every other crush, until its blast takes it away.
TEST_F(Crush, ATriggeredKingWithATargetGoesOffAgainstItsColour) {
    setBoard(bottom({"K . G . . . . . ."}));
    Candy* king = at(0, 0);
    king->kingIdle = false;
    king->kingColor = Candy::kGreen;
    // The green candy is only marked at this point. The test ends before the blast runs, so
    // FLAG_KING_CRUSH_EN is still up, and the base TearDown lowers it.
    Candy::doCrush(king);
    EXPECT_EQ(at(0, 0), king);
    EXPECT_TRUE(GameScene::list_Candy.contains(king));
    EXPECT_TRUE(king->isBomming);
    ASSERT_NE(at(2, 0), nullptr) << "the target is the blast's to take";
    EXPECT_TRUE(at(2, 0)->isReadyCrush);
    EXPECT_TRUE(Flag::flag_sp_boomming);
    EXPECT_TRUE(Flag::FLAG_KING_CRUSH_EN);
    EXPECT_EQ(Flag::num_usr_score, 0) << "the king scores nothing";
}

TEST_F(Crush, CrushIgnoresNullFruitGrowingAndLeavingPieces) {
    setBoard(bottom({"F0 G Y . . . . . ."}));
    Candy::doCrush(nullptr);
    Candy::doCrush(at(0, 0));
    at(1, 0)->isMaking = true;
    Candy::doCrush(at(1, 0));
    // The pointer is kept because the first crush empties the table at (2, 0); looking it up again
    // would pass null and prove nothing about a repeated crush.
    Candy* leaving = at(2, 0);
    Candy::doCrush(leaving);
    Candy::doCrush(leaving);  // a blast reaching it again in the same turn
    EXPECT_NE(at(0, 0), nullptr);
    EXPECT_NE(at(1, 0), nullptr);
    EXPECT_EQ(at(2, 0), nullptr);
    EXPECT_EQ(Flag::num_usr_score, 200) << "the yellow candy scores once";
    EXPECT_EQ(Flag::num_usr_candy2, 1);
}

// ------------------------------------------------------------ the wx piece

// Three crushed neighbours reach the wx piece; it goes once, scoring nothing.
TEST_F(Crush, AWxPieceNextToCrushedCandiesGoesOnceWithoutScore) {
    // The seven greens are the bottom line and the two above each of its ends, crushed as one
    // group for 7 * 80 = 560. They touch the wx piece from the left, the right and below.
    setBoard(bottom({"G . G . . . . . .", "G W G . . . . . .", "G G G . . . . . ."}));
    Candy* wx = at(1, 1);
    ASSERT_TRUE(at(0, 0)->makeGroupCrush());
    const Cube* cube = cubeAt(1, 1);
    EXPECT_EQ(at(1, 1), nullptr);
    EXPECT_FALSE(GameScene::list_Candy.contains(wx));
    EXPECT_FALSE(cube->hasWx);
    EXPECT_EQ(cube->hasWhat, Cube::kNothing);
    EXPECT_TRUE(cube->isEmpty);
    EXPECT_TRUE(cube->isBooming);
    EXPECT_EQ(Flag::num_usr_score, 7 * 80);
    EXPECT_EQ(timesPlayed("music/msc_stonebreak.mp3"), 1);
    EXPECT_EQ(candiesOnBoard(), 0);
    step(frames(0.3) + 1);
    EXPECT_FALSE(cube->isBooming);
}

// ------------------------------------------------------------ timer bombs

TEST_F(Crush, OnlyACommonCandyBecomesATimerBomb) {
    // The striped candy and the king get the same call as the common one, and for them it must
    // change nothing: the type stays and no label is made.
    setBoard(bottom({"G Gh K . . . . . ."}));
    at(0, 0)->setToTimerBomb(4);
    at(1, 0)->setToTimerBomb(4);
    at(2, 0)->setToTimerBomb(4);
    EXPECT_EQ(at(0, 0)->type, Candy::kTimerBomb);
    ASSERT_NE(at(0, 0)->timerLabel, nullptr);
    EXPECT_EQ(at(0, 0)->timerLabel->getCountdown(), 4);
    EXPECT_EQ(at(0, 0)->timerLabel->getParent(), at(0, 0));
    EXPECT_EQ(at(1, 0)->type, Candy::kStripedHeng);
    EXPECT_EQ(at(1, 0)->timerLabel, nullptr);
    EXPECT_EQ(at(2, 0)->type, Candy::kKing);
    EXPECT_EQ(at(2, 0)->timerLabel, nullptr);
}

TEST_F(Crush, TimerBombsCountDownPerMoveAndTheJudgeSetsOffOneAtATime) {
    setBoard(bottom({"Rt2 . Gt1 . Yt1 . . . ."}));
    Candy* red = at(0, 0);
    EXPECT_FALSE(Candy::makeTimerJudge());

    // One move lowers the three countdowns by one: the red bomb goes from 2 to 1, the other two
    // reach 0.
    Flag::freshMoves();
    step(1);
    EXPECT_EQ(red->timerLabel->getCountdown(), 1);
    EXPECT_EQ(at(2, 0)->timerLabel->getCountdown(), 0);
    EXPECT_EQ(at(4, 0)->timerLabel->getCountdown(), 0);

    // Two bombs at 0: the first on the board list goes, the other waits for the next call.
    Candy* first = nullptr;
    // Looks the bomb up in list order, so the test does not assume which colour is due first.
    for (Candy* candy : GameScene::list_Candy) {
        if (candy->type == Candy::kTimerBomb && candy->timerLabel->getCountdown() == 0) {
            first = candy;
            break;
        }
    }
    ASSERT_NE(first, nullptr);
    // Read before the judge runs, since the candy then leaves the board and only its address is
    // compared.
    const int colour = first->color;
    EXPECT_TRUE(Candy::makeTimerJudge());
    EXPECT_FALSE(GameScene::list_Candy.contains(first));
    EXPECT_EQ(candiesOnBoard(), 2);
    EXPECT_EQ(Flag::num_usr_score, kPoints[static_cast<std::size_t>(colour)]);
    EXPECT_EQ(timesPlayed("music/msc_bomb_blast.mp3"), 1);
    // Two bombs were due, so a second call finds one more; the third returns false because the red
    // bomb stands at 1.
    EXPECT_TRUE(Candy::makeTimerJudge());
    EXPECT_EQ(candiesOnBoard(), 1);
    EXPECT_FALSE(Candy::makeTimerJudge()) << "the red bomb still has a move";
    EXPECT_EQ(at(0, 0), red);
}

}  // namespace
