#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/log.h"

namespace {

using engine::LogCapture;

// Lines of every length arrive whole, one after another through the same
// reused buffer: a short line after a long one carries nothing of it.
TEST(Log, LinesOfAnyLengthArriveWholeAndInOrder) {
    const std::string longWord(700, 'x');
    LogCapture capture;
    engine::log("score %d of %d", 120, 3000);
    engine::log("%s|%s", longWord.c_str(), "end");
    engine::log("ok");
    engine::log("%s", "");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"score 120 of 3000", longWord + "|end", "ok", ""}));
}

// The benchmarks and quiet runs discard; a capture opened inside such a run
// hears its lines, and the quiet comes back when it closes.
TEST(Log, ADiscardingSinkSilencesTheLogUntilAnotherSinkListens) {
    const engine::LogSink before = engine::setLogSink(engine::discardLogLine);
    EXPECT_FALSE(engine::isLogListened());
    {
        LogCapture capture;
        EXPECT_TRUE(engine::isLogListened());
        engine::log("heard %d", 1);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{"heard 1"});
    }
    EXPECT_FALSE(engine::isLogListened());
    engine::setLogSink(before);
    EXPECT_TRUE(engine::isLogListened());
}

// A sink that itself logs must not overwrite the line it is being handed.
TEST(Log, ASinkThatLogsKeepsTheLineItWasGiven) {
    std::vector<std::string> seen;
    const engine::LogSink previous = engine::setLogSink([&](const std::string& line) {
        if (seen.empty()) {
            seen.push_back("");
            engine::log("nested %s", "line that is clearly different");
        }
        seen.push_back(line);
    });
    engine::log("outer %d", 7);
    engine::setLogSink(previous);
    EXPECT_EQ(seen, (std::vector<std::string>{"", "nested line that is clearly different", "outer 7"}));
}

}  // namespace
