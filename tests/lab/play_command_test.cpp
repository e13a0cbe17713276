/*
 * Plays levels through the `play` command and checks the JSON it prints. play() builds the command
 * line from a chapter, a level and the options of the case, runLab runs it, and valueOf cuts
 * single values out of the output as raw text, so strings keep their quotes. The tests cover a won
 * level, a swap that is taken back, the guided first lesson and the refusals. The last one
 * compares the count of live objects before and after a run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

const std::string kLevels = GLIMMORA_FIXTURES "/levels/play";
const std::string kFourBlues = kLevels + "/four_blues.txt";

// Chapter 1 level 8 asks for 1000 points in 5 moves; chapter 2 level 3 for
// 200 points a candy in 10 moves, level 4 the same without cell 0.
LabRun play(int chapter, int level, std::vector<std::string> more) {
    // The seed is the same for the levels played through here, and the options of the case are
    // appended behind it.
    std::vector<std::string> args = {
        "play",   "--assets", kLevels, "--chapter", std::to_string(chapter), "--level", std::to_string(level),
        "--seed", "3"};
    args.insert(args.end(), more.begin(), more.end());
    return runLab(args);
}

// The text after `"key": ` up to the next comma or closing bracket at its level.
std::string valueOf(const std::string& json, const std::string& key) {
    // The quotes and the colon belong to the marker, so "score" does not match "score_goal". The
    // first match in the text counts, at whatever depth it stands.
    const std::string marker = "\"" + key + "\": ";
    std::size_t at = json.find(marker);
    // A plain word instead of a failure lets a test check that a key is absent.
    if (at == std::string::npos) return "<missing>";
    at += marker.size();
    int depth = 0;
    std::size_t end = at;
    for (; end < json.size(); ++end) {
        const char c = json[end];
        if (c == '[' || c == '{') ++depth;
        // A closing bracket at depth 0 belongs to the object around the value and ends it; a
        // deeper one just lowers the depth. For `[11, 8], "x"` the first bracket raises the depth
        // to 1, the comma inside is passed over, the closing bracket brings it back to 0, and the
        // next comma ends the value.
        if ((c == ']' || c == '}') && depth-- == 0) break;
        if (c == ',' && depth == 0) break;
    }
    return json.substr(at, end - at);
}

TEST(LabPlay, AWonLevelReportsItsEndStarsAndSounds) {
    const LabRun run = play(1, 8, {"--board", kFourBlues, "--swap", "2,3,up"});
    ASSERT_EQ(run.status, 0) << run.err;
    // rfind with position 0 can match at the very start alone, so this asks whether the output
    // begins with the text.
    EXPECT_EQ(run.out.rfind("{\"chapter\": 1, \"level\": 8, \"score_goal\": 1000, ", 0), 0u);
    EXPECT_EQ(valueOf(run.out, "ended"), "\"won\"");
    // One swap was made out of five moves and none are left, so the result is reported after the
    // remaining moves are gone too.
    EXPECT_EQ(valueOf(run.out, "moves_left"), "0");
    EXPECT_EQ(valueOf(run.out, "state"), "0");
    const std::string stars = valueOf(run.out, "stars");
    EXPECT_TRUE(stars == "1" || stars == "2" || stars == "3") << stars;
    EXPECT_GT(std::stoi(valueOf(run.out, "score")), 1280);
    EXPECT_EQ(valueOf(run.out, "num_usr_movetime"), "0");
    // The goal dialog slides in (11), the line is crushed (1), the bonus starts (14).
    const std::string sounds = valueOf(run.out, "sounds");
    EXPECT_EQ(sounds.rfind("[11, 1, ", 0), 0u) << sounds;
    EXPECT_NE(sounds.find(", 14"), std::string::npos) << sounds;
    EXPECT_EQ(valueOf(run.out, "log"), "<missing>");
}

// The JSON names the level's kind; a timed level gives its seconds left too.
TEST(LabPlay, TheResultSaysWhetherTheLevelCountsMovesOrSeconds) {
    const LabRun moves = play(1, 8, {"--board", kFourBlues, "--swap", "2,3,up"});
    ASSERT_EQ(moves.status, 0) << moves.err;
    EXPECT_EQ(valueOf(moves.out, "mode"), "\"move\"");
    EXPECT_EQ(valueOf(moves.out, "seconds_left"), "<missing>");

    // Played without a swap, so the level is opened and reported with its clock untouched.
    const LabRun timed = runLab({"play", "--assets", GLIMMORA_ASSETS, "--chapter", "3", "--level", "6", "--seed", "3"});
    ASSERT_EQ(timed.status, 0) << timed.err;
    EXPECT_EQ(valueOf(timed.out, "mode"), "\"time\"");
    // In a timed level both keys carry the same number.
    EXPECT_EQ(valueOf(timed.out, "seconds_left"), valueOf(timed.out, "moves_left"));
    EXPECT_GT(std::stoi(valueOf(timed.out, "seconds_left")), 0) << "the clock waits for the first touch";
}

TEST(LabPlay, AReversedSwapLeavesTheLevelAsItWas) {
    const LabRun run = play(2, 3, {"--board", kFourBlues, "--swap", "6,7,right", "--log"});
    ASSERT_EQ(run.status, 0) << run.err;
    // A level still open gives a bare null, without quotes, and no stars; its state is 1, where
    // the won level above gives 0.
    EXPECT_EQ(valueOf(run.out, "ended"), "null");
    EXPECT_EQ(valueOf(run.out, "state"), "1");
    EXPECT_EQ(valueOf(run.out, "moves_left"), "10");
    EXPECT_EQ(valueOf(run.out, "score"), "0");
    EXPECT_EQ(valueOf(run.out, "stars"), "<missing>");
    // After the goal dialog's 11 comes just an 8. The 1 of a crushed line is absent, which fits
    // the score of 0.
    EXPECT_EQ(valueOf(run.out, "sounds"), "[11, 8]");
    const std::string log = valueOf(run.out, "log");
    EXPECT_NE(log.find("\"candy end is not nullptr\""), std::string::npos);
    EXPECT_EQ(log.find("shuaxin"), std::string::npos) << "no move was counted";
}

TEST(LabPlay, SwapsArePlayedOneAfterTheOther) {
    const LabRun run = play(2, 3, {"--board", kFourBlues, "--swap", "2,3,up", "--swap", "6,7,right"});
    ASSERT_EQ(run.status, 0) << run.err;
    const int left = std::stoi(valueOf(run.out, "moves_left"));
    // The first swap makes a line and costs a move, 10 - 1 = 9. The second costs another if the
    // board then gives it a line, and nothing if it is taken back, so 8 is right as well.
    EXPECT_TRUE(left == 9 || left == 8) << left;
    EXPECT_EQ(valueOf(run.out, "ended"), "null");
}

// The first level's lesson takes only the guided drag: the candy at (4, 3) dragged
// up onto its pulsing partner. Any other drag meets the overlay and is swallowed.
TEST(LabPlay, TheFirstLessonTakesTheGuidedDragAndNothingElse) {
    const auto lesson = [](const std::string& swap) {
        const LabRun run = runLab(
            {"play", "--assets", GLIMMORA_ASSETS, "--chapter", "1", "--level", "1", "--seed", "1", "--swap", swap});
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a lambda that returns a string.
        EXPECT_EQ(run.status, 0) << run.err;
        return run.out;
    };
    // The budget is the one the bot's plays gave the level: whatever it is, the guided drag spends one move of it.
    const LabRun shown = runLab({"level", "show", "--assets", GLIMMORA_ASSETS, "--chapter", "1", "--level", "1"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // Read from the command's own output, so the test still holds when the level gets another
    // budget.
    const int budget = std::stoi(valueOf(shown.out, "budget"));
    const std::string guided = lesson("4,3,up");
    EXPECT_EQ(std::stoi(valueOf(guided, "moves_left")), budget - 1);
    EXPECT_GT(std::stoi(valueOf(guided, "score")), 0);
    // A drag away from the guided pair: neither the moves nor the score may change.
    const std::string elsewhere = lesson("6,2,right");
    EXPECT_EQ(std::stoi(valueOf(elsewhere, "moves_left")), budget);
    EXPECT_EQ(valueOf(elsewhere, "score"), "0");
}

// One play that must be refused. Status 1 stands for a proper request that cannot be carried out,
// such as a missing file or an empty cell, and status 2 for faulty options. The name becomes part
// of the test's name, so it has to be unique and made of letters, digits or underscores.
struct Refusal {
    const char* name;
    int chapter;
    int level;
    std::vector<std::string> options;
    int status;
    const char* message;
};

class LabPlayRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(LabPlayRefuses, WithAMessage) {
    const Refusal& refusal = GetParam();
    const LabRun run = play(refusal.chapter, refusal.level, refusal.options);
    EXPECT_EQ(run.status, refusal.status);
    EXPECT_TRUE(run.out.empty()) << run.out.substr(0, 200);
    // On failure the last 400 characters of standard error are shown. The size is compared first
    // because it is unsigned: 300 - 400 would wrap to a huge position and make substr throw.
    EXPECT_NE(run.err.find(refusal.message), std::string::npos)
        << run.err.substr(run.err.size() > 400 ? run.err.size() - 400 : 0);
    // Without --log the game's own log stays out of it: a play that fails says just its one line.
    if (refusal.status == 1) {
        // One newline means one line of message; status 2 is left out of this check.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err.substr(0, 400);
    }
}

// The board that plays on chapter 2 level 3 is refused on level 4, because it puts a candy on cell
// 0, which that level lacks. In the first case row 4, col 4 is cell 4 + (8 - 4) * 9 = 40. Row 9 is
// off the grid because rows end at 8, and it is refused as a bad option before a board is looked
// at.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabPlayRefuses,
    ::testing::Values(
        Refusal{"NoCandyInTheCell",
                2,
                3,
                {"--board", kLevels + "/gap.txt", "--swap", "4,4,up"},
                1,
                "no candy to swap at row 4, col 4 (cell 40)"},
        Refusal{"APieceOnAHiddenCell", 2, 4, {"--board", kFourBlues}, 1, "cell 0 (row 0, col 8) cannot hold a candy"},
        Refusal{"AMissingBoardFile", 2, 3, {"--board", kLevels + "/none.txt"}, 1, "cannot read the board file"},
        Refusal{"AMissingLevel", 2, 9, {}, 1, "no level file data2/data9.txt"},
        Refusal{"ABadDirection", 2, 3, {"--swap", "4,4,north"}, 2, "--swap needs ROW,COL,DIR"},
        Refusal{"ACellOffTheGrid", 2, 3, {"--swap", "9,0,up"}, 2, "--swap needs ROW,COL,DIR"},
        Refusal{"AnUnknownOption", 2, 3, {"--fast"}, 2, "unknown option --fast"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LabPlay, LeavesNothingBehind) {
    // The count is compared with its value before the run rather than with zero, since objects
    // from elsewhere in the process may still be alive. The run makes a real move, so candies
    // crushed and refilled on the way must be released too.
    const std::size_t before = engine::Ref::liveCount();
    ASSERT_EQ(play(2, 3, {"--board", kFourBlues, "--swap", "2,3,up"}).status, 0);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

}  // namespace
