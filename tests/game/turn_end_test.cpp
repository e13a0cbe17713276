#include <gtest/gtest.h>

#include <string>

#include "pieces/blast_wave.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "turn_stage.h"

namespace {

using gametest::kUp;
using gametest::LevelText;
using Ended = host::LevelPlayer::Ended;

// The top line spawns nothing, so once a line there is crushed nothing can
// fall: only the blasts keep the turn going. Swapping (2, 7) up lines three
// reds on the top line, one of them a striped candy that clears its column.
// `kingLine` is the board's second line from the bottom.
std::string topLineBlastBoard(const char* kingLine = "G R Y P G R Y P G\n") {
    return std::string(
               "R Rv Y P G R Y P G\n"
               "Y P R R Y P G R Y\n"
               "G R Y P G R Y P G\n"
               "Y P G R Y P G R Y\n"
               "G R Y P G R Y P G\n"
               "Y P G R Y P G R Y\n"
               "G R Y P G R Y P G\n") +
           kingLine + "G R Y P G R Y P G\n";
}

constexpr const char* kTopLineStops = "0,1,2,3,4,5,6,7,8";

class TurnEnd : public gametest::TurnStage {
protected:
    // Plays the swap until touch comes back or the level ends; fails when either
    // happened while a blast or a special's growth was still running.
    void playTheSwapToTheTurnEnd() {
        ASSERT_TRUE(player_.swipe(2, 7, kUp));
        for (int frame = 0; frame < 2000 && player_.ended() == Ended::No && !Flag::FLAG_TOUCH_SWAP_EN; ++frame) {
            player_.step();
            const bool busy = BlastWave::blastsRunning() > 0 || anySpecialGrowing();
            ASSERT_FALSE(busy && Flag::FLAG_TOUCH_SWAP_EN) << "touch came back mid-blast at frame " << frame;
            ASSERT_FALSE(busy && log().contains("Game state is :")) << "the verdict came mid-blast at frame " << frame;
        }
        ASSERT_TRUE(player_.settle());
    }

    static bool anySpecialGrowing() {
        for (const Candy* candy : GameScene::list_Candy) {
            if (candy->isMaking) return true;
        }
        return false;
    }
};

// The three reds alone are far from the level's 1000 points; the striped
// candy's blast down its column brings the rest.
TEST_F(TurnEnd, TheLastMoveIsJudgedOnlyAfterItsBlastHasRun) {
    ASSERT_TRUE(start(1, 8, LevelText().target(target("M", 1)).distop(kTopLineStops), topLineBlastBoard().c_str()));
    playTheSwapToTheTurnEnd();

    EXPECT_EQ(player_.ended(), Ended::Won) << "score " << Flag::num_usr_score;
    EXPECT_GE(Flag::num_usr_score, 1000);
    EXPECT_EQ(logCount("Game state is :"), 1u) << "one verdict, on the finished board";
}

// A king in the blast's column is armed by it and clears the reds; its going
// off belongs to the same turn and counts toward that turn's verdict.
TEST_F(TurnEnd, AKingArmedByTheBlastCountsInTheSameTurn) {
    const std::string target =
        "(mode:M)__(num:1)__(score:5000)__(color:4)__(brick:y)__(f0:0,f1:0,())__"
        "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:1)";
    ASSERT_TRUE(
        start(1, 8, LevelText().target(target).distop(kTopLineStops), topLineBlastBoard("G K Y P G R Y P G\n").c_str()));
    playTheSwapToTheTurnEnd();

    EXPECT_EQ(Flag::num_usr_king, 1);
    EXPECT_EQ(player_.ended(), Ended::Won) << "score " << Flag::num_usr_score;
}

// With moves left the board comes back to the player only once the blast is over.
TEST_F(TurnEnd, TouchComesBackOnlyAfterTheBlast) {
    ASSERT_TRUE(start(2, 3, LevelText().target(target("M", 5)).distop(kTopLineStops), topLineBlastBoard().c_str()));
    playTheSwapToTheTurnEnd();

    EXPECT_EQ(player_.ended(), Ended::No);
    EXPECT_TRUE(Flag::FLAG_TOUCH_SWAP_EN);
    EXPECT_EQ(Flag::num_usr_movetime, 4);
    EXPECT_GT(Flag::num_usr_score, 420) << "the blast scored before the turn ended";
}

}  // namespace
