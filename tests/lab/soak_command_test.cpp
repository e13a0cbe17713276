#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "board/board_edit.h"
#include "board/board_invariant.h"
#include "common/replay_file.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "lab/soak_command.h"
#include "lab_run.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace {

namespace fs = std::filesystem;

using labtest::LabRun;
using labtest::runLab;

std::vector<std::string> soak(const std::vector<std::string>& options) {
    std::vector<std::string> args = {"soak"};
    args.insert(args.end(), options.begin(), options.end());
    return args;
}

// Each test keeps its replays in a folder of its own: CTest runs them side by
// side, and another checkout's suite may run the same test at the same time.
class LabSoak : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("glimmora-soak-test-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The soak's own folder for the replays it is writing, named by this process.
    static fs::path scratch() { return fs::temp_directory_path() / ("glimmora-soak-" + std::to_string(::getpid())); }

    fs::path folder_;
};

TEST(LabSoakOptions, BadOptionsAreRefusedWithTheirFaultAndTheUsageLine) {
    struct Case {
        std::vector<std::string> options;
        const char* fault;
    };
    const std::vector<std::string> good = {"--chapters", "1", "--runs", "1", "--seed", "4"};
    const auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> options = good;
        options.insert(options.end(), more.begin(), more.end());
        return options;
    };
    const std::vector<Case> cases = {
        {{"--chapters", "1", "--runs", "1"}, "--seed is needed"},
        {{"--runs", "1", "--seed", "4"}, "--chapters is needed"},
        {{"--chapters", "1", "--seed", "4"}, "--runs is needed"},
        {with({"--frames", "0"}), "--frames needs a whole number from 1, not \"0\""},
        {with({"--frames", "soon"}), "--frames needs a whole number from 1, not \"soon\""},
        {with({"--frames"}), "--frames needs a value"},
        {with({"--seed"}), "--seed needs a value"},
        {with({"--seed", "-3"}), "--seed needs a whole number from 0"},
        {with({"--chapters", "9"}), "--chapters takes a number or a range like 1-8"},
        {with({"--levels", "40-49"}), "--levels takes a number or a range like 1-48"},
        {with({"--runs", "0"}), "--runs needs a whole number from 1"},
        {with({"--jobs", "0"}), "--jobs needs a whole number from 1"},
        {with({"--record", "x.replay"}), "unknown option --record"},
    };
    for (const Case& c : cases) {
        const LabRun run = runLab(soak(c.options));
        EXPECT_EQ(run.status, 2) << c.fault;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(lab::kSoakUsage), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(LabSoakOptions, TheFrameBoundIsTheSoaksOwnAndTheRestReadsAsTheReportReadsIt) {
    lab::SoakOptions defaults;
    ASSERT_EQ(lab::parseSoakOptions({"--chapters", "2-3", "--runs", "5", "--seed", "0"}, defaults), "");
    EXPECT_EQ(defaults.frameBound, 108000);
    EXPECT_EQ(defaults.plays.out, "glimmora-soak");
    EXPECT_EQ(defaults.plays.assets, "");
    EXPECT_EQ(defaults.plays.levelCount(), 96);
    EXPECT_EQ(defaults.plays.seed, 0u);
    EXPECT_EQ(defaults.plays.jobs, static_cast<int>(std::max(1u, std::thread::hardware_concurrency())));

    lab::SoakOptions given;
    ASSERT_EQ(lab::parseSoakOptions({"--frames", "300", "--chapters", "4", "--levels", "7-9", "--runs", "2", "--seed",
                                     "11", "--jobs", "3", "--out", "here", "--assets", "levels"},
                                    given),
              "");
    EXPECT_EQ(given.frameBound, 300);
    EXPECT_EQ(given.plays.out, "here");
    EXPECT_EQ(given.plays.assets, "levels");
    EXPECT_EQ(given.plays.levelCount(), 3);
    EXPECT_EQ(given.plays.seed, 11u);
    EXPECT_EQ(given.plays.jobs, 3);
}

// Two real levels, two seeds each, in two workers: every play passes, so no
// replay is kept and no folder is left behind.
TEST_F(LabSoak, ATinySoakOfRealLevelsPasses) {
    const LabRun run = runLab(soak(
        {"--chapters", "2", "--levels", "2-3", "--runs", "2", "--seed", "3", "--jobs", "2", "--out", folder_.string()}));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::smatch summary;
    ASSERT_TRUE(std::regex_search(
        run.out, summary, std::regex("^soak: 2 levels, 4 plays, ([0-9]+) frames checked, 0 failures in [0-9]+ s\n$")))
        << run.out;
    // A play takes at least its goal dialog and a move's fall: hundreds of frames.
    EXPECT_GT(std::stol(summary[1]), 4 * 300L) << run.out;
    EXPECT_FALSE(fs::exists(folder_)) << "a clean soak keeps no replays";
    EXPECT_FALSE(fs::exists(scratch())) << "the soak's scratch folder outlived it";
}

// Bounded to 200 frames, no play ends: each is reported as stuck on the frame
// it stopped at, and its replay plays again to the same end.
TEST_F(LabSoak, APlayThatRunsPastItsFrameBoundIsStuckWithAReplayThatPlaysAgain) {
    const LabRun run = runLab(soak({"--chapters", "2", "--levels", "5", "--runs", "2", "--seed", "3", "--jobs", "2",
                                    "--frames", "200", "--out", folder_.string()}));
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    EXPECT_NE(run.out.find("soak: 1 level, 2 plays, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", 2 failures in "), std::string::npos) << run.out;
    for (const std::string seed : {"3", "4"}) {
        std::smatch line;
        const std::regex pattern("FAIL 2-5 seed " + seed +
                                 " frame ([0-9]+): stuck: the level had not ended after 200 frames; replay (.*)\n");
        ASSERT_TRUE(std::regex_search(run.out, line, pattern)) << run.out;
        const fs::path file = line[2].str();
        EXPECT_EQ(file, folder_ / ("2-5-seed-" + seed + ".replay"));
        const long frame = std::stol(line[1]);
        EXPECT_GT(frame, 200);
        EXPECT_LT(frame, 200 + 200) << "the bound counts from the goal dialog, not from much later";

        std::string text, error;
        ASSERT_TRUE(host::readTextFile(file.string(), text));
        const std::optional<host::Replay> replay = host::parseReplay(text, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->seed, static_cast<unsigned>(std::stoul(seed)));
        ASSERT_TRUE(replay->end);
        EXPECT_EQ(replay->end->outcome, "none");
        EXPECT_EQ(static_cast<long>(replay->end->frames), frame);

        const LabRun again = runLab({"replay", file.string()});
        EXPECT_EQ(again.status, 0) << again.err;
    }
}

// Takes a landed candy out of its cell's entry on one frame of level 2-3,
// leaving it listed and drawn: the fault the old tables made by hand. A frame
// end hook survives the Director's resets, so the soak's workers inherit it.
class CandyDroppedFromItsCell {
public:
    static constexpr std::uint64_t kFrame = 300;

    CandyDroppedFromItsCell()
        : hook_(engine::Director::instance().addFrameEndHook([](const std::uint64_t frame) {
              if (frame != kFrame || GameScene::GAME_CHARPTER != 2 || GameScene::GAME_LEVEL != 3) return;
              for (int row = 0; row < GameScene::kLines; ++row) {
                  for (int col = 0; col < GameScene::kLines; ++col) {
                      Candy* candy = GameScene::array_candy[row][col];
                      if (!candy || candy->moveState == 1) continue;
                      BoardEdit::setCandy(row, col, nullptr);
                      return;
                  }
              }
          })) {}
    ~CandyDroppedFromItsCell() { engine::Director::instance().removeFrameEndHook(hook_); }
    CandyDroppedFromItsCell(const CandyDroppedFromItsCell&) = delete;
    CandyDroppedFromItsCell& operator=(const CandyDroppedFromItsCell&) = delete;

private:
    const int hook_;
};

// The board's checker stops the play on the frame that broke a rule; the line
// names the rule, and the kept replay breaks the same rule on the same frame.
TEST_F(LabSoak, ABrokenRuleStopsThePlayAndItsReplayBreaksItAgain) {
    const CandyDroppedFromItsCell fault;
    const LabRun run = runLab(soak(
        {"--chapters", "2", "--levels", "2-3", "--runs", "1", "--seed", "3", "--jobs", "2", "--out", folder_.string()}));
    ASSERT_EQ(run.status, 1) << run.out << run.err;
    std::smatch line;
    ASSERT_TRUE(std::regex_search(run.out, line,
                                  std::regex("FAIL 2-3 seed 3 frame 300: broken: (a landed candy .* is in no cell); "
                                             "replay (.*)\n")))
        << run.out;
    EXPECT_EQ(run.out.find("2-2"), std::string::npos) << "the other level's play passed";
    EXPECT_NE(run.out.find("soak: 2 levels, 2 plays, "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(", 1 failure in "), std::string::npos) << run.out;
    const std::string rule = line[1];
    const fs::path file = line[2].str();
    EXPECT_EQ(file, folder_ / "2-3-seed-3.replay");

    std::vector<std::string> broken;
    BoardInvariant::watch([&broken](const std::string& message) { broken.push_back(message); });
    const LabRun again = runLab({"replay", file.string()});
    BoardInvariant::stopWatching();
    EXPECT_EQ(again.status, 0) << again.err.substr(again.err.size() > 2000 ? again.err.size() - 2000 : 0);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0], "level 2-3 frame 300: " + rule);
}

// A play whose worker dies is that play's failure, named by its seed, with
// the replay it had written so far; the soak goes on, even with one worker.
TEST_F(LabSoak, AWorkerThatDiesIsAFailureOfItsSeedAndTheSoakGoesOn) {
    lab::SoakOptions options;
    ASSERT_EQ(lab::parseSoakOptions({"--chapters", "3", "--levels", "7", "--runs", "3", "--seed", "20", "--jobs", "1",
                                     "--out", folder_.string()},
                                    options),
              "");
    const auto player = [](const lab::LevelRequest& job, long, const std::string& replayFile) {
        std::string hidden = "# # # # # # # # #";
        for (int line = 1; line < 9; ++line) hidden += " / # # # # # # # # #";
        host::Replay replay;
        replay.seed = job.seed;
        replay.turns.push_back({0, 77, hidden});
        host::writeTextFile(replayFile, host::writeReplay(replay));
        if (job.seed == 21) std::raise(SIGABRT);
        lab::SoakVerdict passed;
        passed.frames = 500;
        return passed;
    };
    std::ostringstream out, err;
    ASSERT_EQ(lab::runSoak(options, player, out, err), 1) << out.str() << err.str();
    EXPECT_NE(out.str().find("FAIL 3-7 seed 21 after frame 77: crashed: the worker on it ended with signal " +
                             std::to_string(SIGABRT)),
              std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find("replay " + (folder_ / "3-7-seed-21.replay").string()), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("seed 20"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("seed 22"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("soak: 1 level, 3 plays, 1077 frames checked, 1 failure in "), std::string::npos)
        << out.str();
    EXPECT_TRUE(fs::exists(folder_ / "3-7-seed-21.replay"));
    EXPECT_FALSE(fs::exists(scratch()));
}

// A play caught in a frame that never ends is no crash of the game's, and no
// frame bound sees it: the worker's alarm stops it and the play is hung.
TEST_F(LabSoak, APlayStuckInsideAFrameIsStoppedAsHung) {
    lab::SoakOptions options;
    ASSERT_EQ(lab::parseSoakOptions({"--chapters", "1", "--levels", "2", "--runs", "2", "--seed", "5", "--jobs", "2",
                                     "--out", folder_.string()},
                                    options),
              "");
    options.playSeconds = 1;
    const auto player = [](const lab::LevelRequest& job, long, const std::string&) {
        while (job.seed == 6) ::pause();
        return lab::SoakVerdict{};
    };
    std::ostringstream out, err;
    ASSERT_EQ(lab::runSoak(options, player, out, err), 1) << out.str() << err.str();
    EXPECT_NE(out.str().find("FAIL 1-2 seed 6 after frame 0: hung: the play was still in a frame after 1 s; "),
              std::string::npos)
        << out.str();
    EXPECT_EQ(out.str().find("seed 5"), std::string::npos) << out.str();
}

TEST(LabSoakLeftovers, OnlyWhatAScenesEndLeavesOverIsNamed) {
    struct Case {
        lab::LiveObjects after;
        const char* named;  // "" for nothing left over
    };
    const lab::LiveObjects before{10, 2, 3};
    const std::vector<Case> cases = {
        {{10, 2, 3}, ""},
        {{8, 1, 0}, ""},  // fewer: an earlier play's leftovers went
        {{11, 2, 3}, "1 node outlived the play's scene"},
        {{13, 3, 3}, "3 nodes, 1 texture outlived"},
        {{10, 2, 5}, "2 texture cache entries outlived"},
    };
    for (const Case& c : cases) {
        const std::string text = lab::outlived(before, c.after);
        if (std::string(c.named).empty()) {
            EXPECT_EQ(text, "") << c.after.nodes;
        } else {
            EXPECT_NE(text.find(c.named), std::string::npos) << text;
            EXPECT_NE(text.find("before the play: 10 nodes, 2 textures, 3 cache entries"), std::string::npos) << text;
        }
    }
}

// The counts the check compares are the engine's own: a node kept past its
// scene shows.
TEST(LabSoakLeftovers, ANodeKeptAliveIsCounted) {
    const lab::LiveObjects before = lab::LiveObjects::now();
    engine::Node* kept = engine::Node::create();
    kept->retain();
    engine::AutoreleasePool::instance().drain();
    EXPECT_NE(lab::outlived(before, lab::LiveObjects::now()).find("1 node outlived"), std::string::npos);
    kept->release();
    EXPECT_EQ(lab::outlived(before, lab::LiveObjects::now()), "");
}

}  // namespace
