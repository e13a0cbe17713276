/*
 * Checks how the command line becomes DesktopOptions and where progress is kept by default.
 * parseOptions returns an empty optional on bad input and puts the reason in `error`, so both
 * tests look at the result first and the text second. The folder test changes the process
 * environment and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"

namespace {

using desktop::parseOptions;

TEST(DesktopOptions, ReadsEveryOption) {
    std::string error;
    const auto options = parseOptions({"--frame", "1536x2048", "--data-dir", "/tmp/progress", "--assets", "/tmp/art",
                                       "--offer-video", "--scene", "level", "--chapter", "3", "--level", "12"},
                                      error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->frame, engine::Size(1536, 2048));
    EXPECT_EQ(options->dataDir, "/tmp/progress");
    EXPECT_EQ(options->assets, "/tmp/art");
    EXPECT_TRUE(options->offerVideo);
    EXPECT_EQ(options->scene, "level");
    EXPECT_EQ(options->chapter, 3);
    EXPECT_EQ(options->level, 12);

    const auto defaults = parseOptions({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(defaults->frame, engine::Size(480, 800));
    EXPECT_FALSE(defaults->offerVideo);
    EXPECT_TRUE(defaults->scene.empty());
    EXPECT_FALSE(defaults->seed) << "the clock picks the seed";
    EXPECT_TRUE(defaults->recordFile.empty());

    // The seed is itself optional, so a given 0 has to stay distinct from no seed at all; an empty
    // optional would not compare equal to 0u.
    const auto recording = parseOptions({"--seed", "0", "--record", "/tmp/bug.txt"}, error);
    ASSERT_TRUE(recording) << error;
    EXPECT_EQ(recording->seed, 0u) << "0 is a seed like any other";
    EXPECT_EQ(recording->recordFile, "/tmp/bug.txt");
}

TEST(DesktopOptions, RejectsWhatCannotBeRun) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The frame cases leave out one side, the separator or a usable size. 2147483647 and
    // -2147483648 are the limits of a 32-bit int: both are readable as numbers and must still be
    // refused. The last case has two options that are valid alone and are refused together.
    const Case cases[] = {
        {{"--frame", "0x800"}, "--frame needs WIDTHxHEIGHT"},
        {{"--frame", "480"}, "--frame needs WIDTHxHEIGHT"},
        {{"--frame", "480x"}, "--frame needs WIDTHxHEIGHT"},
        {{"--frame", "x800"}, "--frame needs WIDTHxHEIGHT"},
        {{"--chapter", "two"}, "--chapter needs a whole number"},
        {{"--frame", "2147483647x1"}, "--frame needs WIDTHxHEIGHT"},
        {{"--level", "-2147483648"}, "--level needs a whole number from 1 to 999"},
        {{"--chapter", "0"}, "--chapter needs a whole number from 1 to 99"},
        {{"--scene", "credits"}, "no scene credits"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--fullscreen"}, "unknown option --fullscreen"},
        {{"--seed", "-3"}, "--seed needs a whole number from 0"},
        {{"--seed", "7x"}, "--seed needs a whole number from 0"},
        {{"--record"}, "--record needs a value"},
        {{"--record", "bug.txt", "--offer-video"}, "--record cannot go with --offer-video"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(parseOptions(c.args, error)) << c.error;
        // Looks for a part of the message, so a case may give just its start, as "--chapter needs
        // a whole number" does without the range.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// The user's data folder, as the XDG rules place it.
TEST(DesktopOptions, KeepsProgressInTheUsersDataFolder) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may invalidate the pointer getenv returned. After that
    // the pointer serves only to tell whether the variable was set.
    const std::string xdg = savedXdg ? savedXdg : "";
    const char* savedHome = std::getenv("HOME");
    const std::string home = savedHome ? savedHome : "";

    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/player", 1);
    EXPECT_EQ(desktop::defaultDataDir(), "/data/player/glimmora2");
    setenv("XDG_DATA_HOME", "relative/path", 1);
    EXPECT_EQ(desktop::defaultDataDir(), "/home/player/.local/share/glimmora2") << "a relative XDG path is ignored";
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(desktop::defaultDataDir(), "/home/player/.local/share/glimmora2");
    unsetenv("HOME");
    // With neither variable there is no folder to build on, and the answer is an empty string.
    EXPECT_EQ(desktop::defaultDataDir(), "");

    // A variable that was not set at the start needs no step here, since both have been unset
    // above.
    if (savedXdg) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    if (savedHome) setenv("HOME", home.c_str(), 1);
}

}  // namespace
