// The real glimmora-lab, playing a level to its win with its progress on disk,
// killed as a crash would end it: at moments spread over the booking of the
// win, where the next run must find the whole win or none of it, and in the
// middle of a turn while recording, where the replay must hold every input.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/replay_file.h"
#include "engine/services/settings.h"
#include "lab_run.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Chapter 1 level 6 from seed 3, won by these two swaps.
const std::string kLevels = GLIMMORA_FIXTURES "/levels/replay";
const std::vector<std::string> kWinningPlay = {"play",   "--assets", kLevels,  "--chapter", "1",      "--level", "6",
                                               "--seed", "3",        "--swap", "1,3,up",    "--swap", "2,4,up",  "--log"};
// The state machine logs this in the frame that books the win, just before it
// does; --log puts the game's log on standard error as it comes.
constexpr const char* kBookingStarts = "Game Successd\n";

using Store = std::map<std::string, engine::Settings::Value>;

// What the next run of the game reads from the folder's store.
Store storeIn(const fs::path& dataDir) {
    engine::Settings settings;
    if (!settings.open((dataDir / "settings.db").string())) return {{"<unusable>", 0LL}};
    const auto entries = settings.entries();
    return Store(entries.begin(), entries.end());
}

// Where a run is killed: after the `count`-th log line holding `line`.
struct KillMark {
    const char* line = kBookingStarts;
    int count = 1;
};

int occurrences(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// One run of the lab on `dataDir`, killed `killAfter` after it has logged the
// mark (never when absent). Returns the time from the mark to the end of its
// output, or nullopt when the mark never came.
std::optional<Clock::duration> runLab(const fs::path& dataDir, std::optional<Clock::duration> killAfter,
                                      const std::vector<std::string>& more = {}, const KillMark mark = {}) {
    int err[2];
    if (pipe(err) != 0) return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], STDERR_FILENO);
        close(err[0]);
        close(err[1]);
        std::vector<std::string> args = {GLIMMORA_LAB};
        args.insert(args.end(), kWinningPlay.begin(), kWinningPlay.end());
        args.insert(args.end(), {"--data-dir", dataDir.string()});
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stdout)) _exit(126);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(err[1]);
    std::string seen;
    std::optional<Clock::time_point> booking;
    char chunk[4096];
    for (ssize_t got; (got = read(err[0], chunk, sizeof chunk)) > 0;) {
        seen.append(chunk, static_cast<std::size_t>(got));
        if (booking || occurrences(seen, mark.line) < mark.count) continue;
        booking = Clock::now();
        if (!killAfter) continue;
        // A spin, not a sleep: the moments to hit are a few milliseconds wide.
        while (Clock::now() - *booking < *killAfter) {
        }
        kill(child, SIGKILL);
    }
    const Clock::time_point end = Clock::now();
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!booking) return std::nullopt;
    return end - *booking;
}

int trialsWanted() {
    const char* asked = std::getenv("GLIMMORA_KILL_TRIALS");
    const int trials = asked ? std::atoi(asked) : 0;
    return trials > 0 ? trials : 60;
}

class WinBooking : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("glimmora-win-kill-" + std::to_string(getpid()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path folder_;
};

TEST_F(WinBooking, ALabKilledWhileBookingAWinLeavesTheWholeWinOrNoneOfIt) {
    const fs::path whole = folder_ / "whole";
    const std::optional<Clock::duration> bookingToEnd = runLab(whole, std::nullopt);
    ASSERT_TRUE(bookingToEnd) << "the play did not reach the win";
    const Store won = storeIn(whole);
    // The record with its stars, the best score and the next level's unlocking.
    ASSERT_EQ(won.count("charpter1_level6"), 1u);
    ASSERT_EQ(won.count("charpter1_level_best6"), 1u);
    ASSERT_EQ(won.count("charpter1_level7"), 1u);

    const int trials = trialsWanted();
    int torn = 0, whole_wins = 0, none = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const fs::path dataDir = folder_ / ("trial-" + std::to_string(trial));
        // Kill moments spread evenly from the line to a little past the end of a whole run.
        const auto killAfter = *bookingToEnd * (trial + 1) / trials * 5 / 4;
        ASSERT_TRUE(runLab(dataDir, std::chrono::duration_cast<Clock::duration>(killAfter))) << trial;
        const Store left = storeIn(dataDir);
        if (left == won) {
            ++whole_wins;
        } else if (left.empty()) {
            ++none;
        } else {
            ++torn;
            ADD_FAILURE() << "trial " << trial << " killed "
                          << std::chrono::duration<double, std::micro>(killAfter).count() << " us into the booking left "
                          << left.size() << " of the win's " << won.size() << " values";
        }
        fs::remove_all(dataDir);
    }
    std::cout << "win booking: " << trials << " kills, " << whole_wins << " whole wins, " << none << " none, " << torn
              << " torn\n";
    EXPECT_EQ(torn, 0);
    EXPECT_GT(none, 0) << "no kill landed before the booking's commit: the moments miss it";
}

// A crash while a replay is recorded, in the middle of the second swap's turn
// (its finger just lifted): the file must hold every input the game took, so
// that playing it again goes through the moment of the crash.
TEST_F(WinBooking, ALabKilledMidTurnLeavesAReplayOfEveryInputThatPlaysAgain) {
    const fs::path whole = folder_ / "whole.txt", cut = folder_ / "cut.txt";
    ASSERT_TRUE(runLab(folder_ / "a", std::nullopt, {"--record", whole.string()}));
    const KillMark secondSwapLifted{"=touch end=", 2};
    ASSERT_TRUE(runLab(folder_ / "b", Clock::duration::zero(), {"--record", cut.string()}, secondSwapLifted));
    std::string text, error;
    ASSERT_TRUE(host::readTextFile(whole.string(), text));
    const std::optional<host::Replay> played = host::parseReplay(text, error);
    ASSERT_TRUE(played && played->end) << error;
    ASSERT_TRUE(host::readTextFile(cut.string(), text));
    const std::optional<host::Replay> left = host::parseReplay(text, error);
    ASSERT_TRUE(left) << error << "\n" << text;
    // How far the game got past the lift before the kill landed depends on the
    // machine; what it had taken in by the lift must all be there.
    EXPECT_EQ(left->inputs.size(), played->inputs.size()) << "every touch of both swaps is in the file";

    const labtest::LabRun replayed = labtest::runLab({"replay", cut.string(), "--assets", kLevels});
    EXPECT_EQ(replayed.status, 0) << replayed.err.substr(replayed.err.size() > 800 ? replayed.err.size() - 800 : 0);
    EXPECT_NE(replayed.out.find("\"ended\": \"won\""), std::string::npos) << "the replay reaches the win";
    if (!left->end) {
        EXPECT_NE(replayed.err.find("replay has no end: it was cut after frame"), std::string::npos);
    }
}

}  // namespace
