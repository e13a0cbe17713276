// The recorder's file as a crash would leave it: every input already in it the
// moment it is delivered, before its turn is over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "common/level_player.h"
#include "common/replay_file.h"
#include "common/replay_recorder.h"
#include "lab/level_session.h"
#include "lab/replay_recording.h"

namespace {

namespace fs = std::filesystem;

const std::string kLevels = GLIMMORA_FIXTURES "/levels/replay";

// Reads the file anew at each call, so a check sees the disk and not the recorder's memory. Both
// an unreadable file and one that does not parse come back as nullopt, but only the second records
// a failure here; for the first the caller's assert has to speak.
std::optional<host::Replay> fileAsItStands(const fs::path& file) {
    std::string text, error;
    if (!host::readTextFile(file.string(), text)) return std::nullopt;
    std::optional<host::Replay> replay = host::parseReplay(text, error);
    EXPECT_TRUE(replay) << error;
    return replay;
}

TEST(ReplayRecorder, EveryInputIsInTheFileAsSoonAsItIsDeliveredAndTheEndWhenItFinishes) {
    // The process id keeps two test processes out of each other's folder, and a leftover from an
    // earlier process with the same id is cleared first.
    const fs::path folder = fs::temp_directory_path() / ("glimmora-recorder-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / "game.txt";
    {
        const lab::LevelRequest request{kLevels, 1, 6, 3};
        std::ostringstream log;
        host::Replay beginning = lab::levelBeginning(request);
        lab::LevelSession session(request, log);
        std::string error;
        ASSERT_TRUE(session.open(error)) << error;
        const auto recorder = lab::recordOpenedLevel(std::move(beginning), file.string());
        std::optional<host::Replay> onDisk = fileAsItStands(file);
        ASSERT_TRUE(onDisk) << "the beginning is written when recording starts";
        EXPECT_EQ(onDisk->seed, 3u);
        EXPECT_TRUE(onDisk->inputs.empty());

        host::LevelPlayer player;
        ASSERT_TRUE(player.closeGoalDialog());
        ASSERT_TRUE(player.settle());
        ASSERT_TRUE(player.swipe(1, 3, 1));  // the swap is under way: its turn has not ended
        onDisk = fileAsItStands(file);
        ASSERT_TRUE(onDisk);
        // The count is compared with the recorder's own, not with a fixed number, so the test does
        // not depend on how many inputs one swipe makes.
        EXPECT_EQ(onDisk->inputs.size(), recorder->replay().inputs.size()) << "the swap's touches are on disk";
        EXPECT_EQ(onDisk->turns.size(), recorder->replay().turns.size());
        EXPECT_EQ(onDisk->turns.size(), 1u) << "only play starting has ended";
        // The end is still unset here and is set once finish() has run, which tells a game cut off
        // from a whole one.
        EXPECT_FALSE(onDisk->end);

        ASSERT_TRUE(player.settle());
        EXPECT_EQ(fileAsItStands(file)->turns.size(), 2u) << "the turn's line follows its end at once";
        ASSERT_TRUE(recorder->finish());
        onDisk = fileAsItStands(file);
        ASSERT_TRUE(onDisk);
        ASSERT_TRUE(onDisk->end);
        // Both replays are compared as written text, which covers whatever writeReplay puts out
        // without naming the fields.
        EXPECT_EQ(host::writeReplay(*onDisk), host::writeReplay(recorder->replay())) << "the file holds the whole game";
    }
    fs::remove_all(folder);
}

}  // namespace
