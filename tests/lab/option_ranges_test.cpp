// Numbers on a command line outside what any level, screen or run can use are
// refused as bad options (status 2) before anything is set up, instead of
// wrapping round in arithmetic or asking for memory no machine has.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/command_line.h"
#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

const std::string kLevels = GLIMMORA_FIXTURES "/levels/replay";

// A whole command line that must be refused, and the piece of the message that names the option at
// fault.
struct BadLine {
    std::vector<std::string> args;
    const char* fault;  // part of the message
};

TEST(OptionRanges, NumbersNoLevelScreenOrRunCanUseAreBadOptions) {
    const std::vector<std::string> level = {"--assets", kLevels, "--chapter", "1", "--level", "6"};
    // Takes the words by value, so the level's options are appended to a copy and the shared list
    // stays as it is for the next case.
    const auto with = [&](std::vector<std::string> args) {
        args.insert(args.end(), level.begin(), level.end());
        return args;
    };
    // Several values lie just past a limit, such as 1000001 runs or a frame 8193 high. Others,
    // such as 2147483647, still fit an int, so parsing alone would let them through and the range
    // has to stop them. In the report of chapters 1-8 the run count is within its own range, and
    // the refusal is about the total: eight chapters of at least one level each would make 8000000
    // runs or more.
    const std::vector<BadLine> lines = {
        {{"shot", "--scene", "grid", "--level", "-2147483648", "--out", "x.png"},
         "--level needs a whole number from 1 to 999"},
        {{"shot", "--scene", "grid", "--chapter", "100", "--out", "x.png"}, "--chapter needs a whole number from 1 to 99"},
        {{"shot", "--scene", "title", "--frame", "2147483647x1", "--out", "x.png"}, "--frame needs WIDTHxHEIGHT"},
        {{"shot", "--scene", "title", "--frame", "480x8193", "--out", "x.png"}, "--frame needs WIDTHxHEIGHT"},
        {{"shot", "--scene", "title", "--frames", "2147483647", "--out", "x.png"},
         "--frames needs a whole number from 0 to"},
        {with({"bot", "--runs", "2147483647", "--seed", "1"}), "--runs needs a whole number from 1 to 1000000"},
        {with({"bot", "--runs", "1000001", "--seed", "1"}), "--runs needs a whole number from 1 to 1000000"},
        {with({"bot", "--runs", "1", "--jobs", "1000000", "--seed", "1"}), "--jobs needs a whole number from 1 to 256"},
        {{"bot", "--runs", "1", "--seed", "1", "--chapter", "-1", "--level", "1"},
         "--chapter needs a whole number from 1"},
        {{"report", "--chapters", "1", "--runs", "2147483647"}, "--runs needs a whole number from 1 to 1000000"},
        {{"report", "--chapters", "1-8", "--runs", "1000000"}, "at most 1000000 runs in all"},
        {{"board", "--assets", kLevels, "--chapter", "1", "--level", "0", "--seed", "1"},
         "--level needs a whole number from 1"},
        {{"play", "--assets", kLevels, "--chapter", "1", "--level", "2147483647"}, "--level needs a whole number from 1"},
        {{"level", "show", "--assets", kLevels, "--chapter", "0", "--level", "6"},
         "--chapter needs a whole number from 1"},
    };
    for (const BadLine& line : lines) {
        // Reads the first four words of a case, so a new case needs at least four.
        SCOPED_TRACE(line.args[0] + " " + line.args[1] + " " + line.args[2] + " " + line.args[3]);
        const LabRun run = runLab(line.args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find(line.fault), std::string::npos) << run.err;
    }
}

TEST(OptionRanges, TheLargestFramesAndNumbersAreStillAccepted) {
    // Both ends of the range are accepted: a side may be 1 or 8192, but not 0.
    EXPECT_TRUE(host::parseFrameSize("8192x8192"));
    EXPECT_TRUE(host::parseFrameSize("1x1"));
    EXPECT_FALSE(host::parseFrameSize("0x800"));
    int parsed = 0;
    // An empty answer means the number was accepted and written to the last argument.
    EXPECT_EQ(host::chapterOrLevelFault("--chapter", "99", parsed), "");
    EXPECT_EQ(parsed, 99);
    EXPECT_EQ(host::chapterOrLevelFault("--level", "999", parsed), "");
    EXPECT_EQ(parsed, 999);
    // One past the largest level: the answer is now a message, and parsed must still hold the 999
    // of the call before.
    EXPECT_NE(host::chapterOrLevelFault("--level", "1000", parsed), "");
    EXPECT_EQ(parsed, 999) << "a refused number leaves the option as it was";
}

}  // namespace
