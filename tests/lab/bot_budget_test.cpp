// A level's budget is set from the bot's plays without a binding limit: a
// play that took U moves (or seconds) to win is won on any budget of U or
// more and lost on less. That holds only if the budget changes nothing of
// the play before it runs out, and if a play stopped as soon as its end is
// decided reports what the whole play would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lab/bot.h"

namespace {

class BotBudget : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // Chapter 2 level 7: an open board of five colours asking for 30 green candies.
    lab::LevelRequest levelWith(const char mode, const int budget, const unsigned seed) const {
        std::filesystem::create_directories(folder_ / "data2");
        std::ofstream(folder_ / "data2" / "data7.txt")
            << "target       [(mode:" << mode << ")__(num:" << budget << ")__(score:0)__(color:5)__(brick:n)__"
            << "(f0:0,f1:0,())__(c0:30,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
               "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
               "invisible    [null]\ndoor         [null]\nstick        [null]\ndistop       [null]\ntimer        [null]\n";
        return {folder_.string(), 2, 7, seed};
    }

    lab::BotRun play(const char mode, const int budget, const unsigned seed, const lab::Bot::Until until) const {
        std::ostringstream log;
        return lab::Bot(seed, lab::LookAhead::kDepth, until).play(levelWith(mode, budget, seed), log);
    }

    const std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                          ("glimmora-bot-budget-test-" + std::to_string(::getpid()) + "-" +
                                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(BotBudget, APlayWonInUMovesIsWonOnUAndLostOnOneLess) {
    constexpr int kLoose = 99;
    for (const unsigned seed : {11u, 12u, 13u}) {
        const lab::BotRun loose = play('M', kLoose, seed, lab::Bot::Until::EndDecided);
        ASSERT_EQ(loose.outcome, lab::BotRun::Outcome::Won) << seed << " " << loose.error;
        const int used = kLoose - loose.movesLeft;
        ASSERT_GT(used, 3) << seed;
        // The whole play, bonus and end delay included, ends the same way with the same moves left.
        const lab::BotRun whole = play('M', kLoose, seed, lab::Bot::Until::LevelOver);
        EXPECT_EQ(whole.outcome, lab::BotRun::Outcome::Won) << seed;
        EXPECT_EQ(whole.movesLeft, loose.movesLeft) << seed;
        EXPECT_EQ(play('M', used, seed, lab::Bot::Until::LevelOver).outcome, lab::BotRun::Outcome::Won) << seed;
        EXPECT_EQ(play('M', used - 1, seed, lab::Bot::Until::LevelOver).outcome, lab::BotRun::Outcome::Lost) << seed;
    }
}

// On the clock the bot looks 1.5 s before each swap, so a win takes seconds a
// player would need. A last cascade that ends after the clock has run out
// still wins: what counts is the clock as the winning swap is made, and the
// second then running is used.
TEST_F(BotBudget, APlayWonInUSecondsIsWonOnUAndLostOnOneLess) {
    constexpr int kLoose = 400;
    for (const unsigned seed : {21u, 22u}) {
        lab::Bot bot(seed, lab::LookAhead::kDepth, lab::Bot::Until::EndDecided);
        int turns = 0;
        bot.watchTurns([&](const int turn) { turns = turn; });
        std::ostringstream log;
        const lab::BotRun loose = bot.play(levelWith('T', kLoose, seed), log);
        ASSERT_EQ(loose.outcome, lab::BotRun::Outcome::Won) << seed << " " << loose.error;
        const int used = kLoose - loose.movesLeft + 1;
        ASSERT_GT(turns, 3) << seed;
        // The first look comes before the first touch, which starts the clock.
        EXPECT_GE(used, (turns - 1) * lab::Bot::kThinkFrames / 60) << seed << ": the bot did not stop to look";
        EXPECT_EQ(play('T', used, seed, lab::Bot::Until::LevelOver).outcome, lab::BotRun::Outcome::Won) << seed;
        EXPECT_EQ(play('T', used + 7, seed, lab::Bot::Until::LevelOver).outcome, lab::BotRun::Outcome::Won) << seed;
        EXPECT_EQ(play('T', used - 1, seed, lab::Bot::Until::LevelOver).outcome, lab::BotRun::Outcome::Lost) << seed;
    }
}

}  // namespace
