/*
 * Checks which stored progress a shot starts from. The command runs inside this process through
 * lab::run, so the static Flag switches and the Settings singleton can be read directly after it.
 * Two shots follow each other, and the second must not inherit what the first one loaded.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/settings.h"
#include "lab/lab.h"
#include "state/flag.h"

namespace {

namespace fs = std::filesystem;

// The gallery of an empty asset folder: a screen that needs no art.
int shoot(const fs::path& folder, const std::vector<std::string>& more) {
    std::vector<std::string> args = {
        "shot", "--scene", "assets", "--assets", folder.string(), "--out", (folder / "shot.png").string()};
    args.insert(args.end(), more.begin(), more.end());
    std::ostringstream out, err;
    return lab::run(args, out, err);
}

class ShotProgress : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("glimmora-shot-progress-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override {
        // The switches are static and outlive the test, so they are put back even when an
        // assertion ends it early.
        Flag::flag_en_music = Flag::flag_en_sound = true;
        fs::remove_all(folder_);
    }
    fs::path folder_;
};

TEST_F(ShotProgress, AShotShowsTheProgressOfDataDirAndOtherwiseAFirstInstall) {
    {
        engine::Settings stored;
        ASSERT_TRUE(stored.open((folder_ / "player" / "settings.db").string()));
        // Only the sound switch is stored, so music has to come out as its default, true.
        stored.setBool("datasound", false);
    }
    ASSERT_EQ(shoot(folder_, {"--data-dir", (folder_ / "player").string()}), 0);
    EXPECT_FALSE(Flag::flag_en_sound) << "the switches come from the given store";
    EXPECT_TRUE(Flag::flag_en_music);
    EXPECT_FALSE(engine::Settings::instance().isOpen()) << "the store is let go after the shot";

    // Sound is still false from the shot before, so true here shows that this shot reset it.
    ASSERT_EQ(shoot(folder_, {}), 0);
    EXPECT_TRUE(Flag::flag_en_sound) << "without --data-dir a shot starts from a first install";
    EXPECT_FALSE(engine::Settings::instance().isOpen());
}

}  // namespace
