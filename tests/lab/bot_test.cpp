#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/bot.h"
#include "lab/bot_statistics.h"
#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

// An open 9 x 9 board of four colours, 20 moves: chapter 1 levels past the
// lessons ask a score of 1000, which any sensible play reaches.
class LabBotOnEasyLevel : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "data1");
        std::ofstream(folder_ / "data1" / "data7.txt")
            << "target       [(mode:M)__(num:20)__(score:1000)__(color:4)__(brick:n)__(f0:0,f1:0,())__"
               "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
               "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
               "invisible    [null]\ndoor         [null]\nstick        [null]\ndistop       [null]\ntimer        [null]\n";
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    lab::LevelRequest request(unsigned seed) const { return {folder_.string(), 1, 7, seed}; }
    std::vector<std::string> botArgs(const std::string& runs, const std::string& jobs) const {
        return {"bot",    "--assets", folder_.string(), "--chapter", "1",      "--level", "7",
                "--runs", runs,       "--seed",         "40",        "--jobs", jobs,      "--json"};
    }

    // CTest runs the cases side by side: each has a folder of its own.
    const std::filesystem::path folder_ = std::filesystem::temp_directory_path() /
                                          ("glimmora-bot-test-" + std::to_string(::getpid()) + "-" +
                                           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
};

TEST_F(LabBotOnEasyLevel, BotWinsThroughTouches) {
    std::ostringstream log;
    const lab::BotRun run = lab::Bot(3).play(request(3), log);
    EXPECT_EQ(run.outcome, lab::BotRun::Outcome::Won) << run.error;
    EXPECT_GE(run.stars, 1);
    EXPECT_GE(run.score, 1000);
    // The win has to cost at least one of the 20 moves and come before they run out.
    EXPECT_GT(run.movesLeft, 0);
    EXPECT_LT(run.movesLeft, 20);
    EXPECT_GT(run.frames, 0);
}

TEST_F(LabBotOnEasyLevel, SameSeedsGiveTheSameJsonInOneProcessOrInWorkers) {
    const LabRun first = runLab(botArgs("3", "1"));
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("\"runs\": [{\"seed\": 40,"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("{\"seed\": 42,"), std::string::npos) << first.out;
    // Comparing the whole text also pins the order of the runs, whichever worker ends first.
    EXPECT_EQ(runLab(botArgs("3", "1")).out, first.out);
    EXPECT_EQ(runLab(botArgs("3", "2")).out, first.out);
}

TEST_F(LabBotOnEasyLevel, PlayPastTheFrameBoundIsStuckWithTheLastLogLines) {
    std::ostringstream log;
    // Thirty frames are far too few for 1000 points, so the bound ends the play.
    const lab::BotRun run = lab::Bot(5).play(request(5), log, 30);
    EXPECT_EQ(run.outcome, lab::BotRun::Outcome::Stuck);
    EXPECT_EQ(run.seed, 5u);
    EXPECT_NE(run.error.find("30 frames"), std::string::npos) << run.error;
    EXPECT_FALSE(run.lastLog.empty()) << log.str();
}

TEST(LabBot, MissingLevelFailsTheCommand) {
    const LabRun run = runLab({"bot", "--assets", "/nonexistent", "--chapter", "1", "--level", "7", "--runs", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("data1/data7.txt"), std::string::npos) << run.err;
}

TEST(LabBotStatistics, WinRateIntervalStarsAndMeans) {
    using Outcome = lab::BotRun::Outcome;
    const std::vector<lab::BotRun> runs = {
        {1, Outcome::Won, 3, 5000, 4, 100, {}, {}},
        {2, Outcome::Lost, 0, 1000, 0, 300, {}, {}},
    };
    const lab::BotStatistics s = lab::BotStatistics::of(runs);
    EXPECT_EQ(s.wins, 1);
    EXPECT_DOUBLE_EQ(s.winRate, 0.5);
    EXPECT_NEAR(s.winRateLow, 0.0945, 5e-5);
    EXPECT_NEAR(s.winRateHigh, 0.9055, 5e-5);
    EXPECT_EQ(s.starCounts, (std::array<int, 4>{1, 0, 0, 1}));
    EXPECT_DOUBLE_EQ(s.meanStars, 1.5);
    EXPECT_DOUBLE_EQ(s.meanScore, 3000);
    EXPECT_DOUBLE_EQ(s.meanMovesLeft, 2);
    ASSERT_TRUE(s.meanMovesLeftOfWins.has_value());
    EXPECT_DOUBLE_EQ(*s.meanMovesLeftOfWins, 4) << "the won run's only, as the report has it";
    EXPECT_EQ(s.frames, 400);
    // No wins in three: the interval still reaches above zero.
    const lab::BotStatistics none = lab::BotStatistics::of({runs[1], runs[1], runs[1]});
    EXPECT_NEAR(none.winRateLow, 0, 1e-12);
    EXPECT_NEAR(none.winRateHigh, 0.5615, 5e-5);
    EXPECT_FALSE(none.meanMovesLeftOfWins.has_value());
}

TEST(LabDemo, WritesScreenshotsAndASummary) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-demo-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    // On this seed 1-1 takes the bot two turns: the lesson's swap alone does not win it.
    const LabRun run = runLab({"demo", "--out", folder.string(), "--seed", "4"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream summary(folder / "summary.txt");
    std::stringstream text;
    text << summary.rdbuf();
    EXPECT_NE(text.str().find("level 1-1"), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("outcome: won"), std::string::npos) << text.str();
    // A shot after every turn; the lesson's swap alone may win 1-1.
    EXPECT_NE(text.str().find("turn-00.png"), std::string::npos) << text.str();
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".png") continue;
        ++shots;
        EXPECT_GT(entry.file_size(), 1000u) << entry.path();
        EXPECT_NE(text.str().find(entry.path().filename().string()), std::string::npos) << entry.path();
    }
    EXPECT_GE(shots, 1);
    std::filesystem::remove_all(folder);
}

}  // namespace

// On 6-33 with seed 700145 a swap's line of three is refilled with the very
// pieces it crushed: the board looks as if the swap had been played back. The
// bot must not count that as a refusal, or, that swap being its only one, it
// waits for a move of the game's own that never comes.
TEST(LabBot, ASwapWhoseLineRefillsWithTheSamePiecesIsNoRefusal) {
    std::ostringstream log;
    const lab::LevelRequest request{GLIMMORA_FIXTURES "/levels/recorded", 6, 33, 700145};
    const lab::BotRun run = lab::Bot(700145).play(request, log, 20000);
    EXPECT_NE(run.outcome, lab::BotRun::Outcome::Stuck) << run.error;
    EXPECT_NE(run.outcome, lab::BotRun::Outcome::Failed) << run.error;
    EXPECT_LT(run.movesLeft, 23) << "the play went on past the eighth move";
}
