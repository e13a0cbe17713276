/*
 * Runs the `level show` command through runLab and checks its exit status, standard output and
 * standard error together. A level that reads gives status 0 and one line of JSON, a bad level
 * file gives 1, and a faulty command line gives 2, the last two with nothing on standard output.
 * The command works on the game's own global search paths and chapter, so the last test checks
 * that both are put back.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "lab_run.h"
#include "play/game_scene.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

// Chapter and level stay strings and reach the command as typed. They pick the file: chapter 2,
// level 7 is data2/data7.txt under the assets directory.
LabRun showLevel(const std::string& assets, const std::string& chapter, const std::string& level) {
    return runLab({"level", "show", "--assets", assets, "--chapter", chapter, "--level", level});
}

const std::string kFixtures = GLIMMORA_FIXTURES "/levels";

TEST(LabLevelShow, PrintsEverySectionAsOneJsonLine) {
    const LabRun run = showLevel(kFixtures, "2", "7");
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so key order, spacing and the closing newline are part of what
    // is promised. Lists keep the file's repeats, as 72 does in "invisible", and one cell may
    // stand in several lists, as 31 does in brick1 and brick2.
    EXPECT_EQ(run.out,
              "{\"file\": \"data2/data7.txt\", \"target\": {\"mode_move\": false, \"budget\": 90, \"score\": 12000, "
              "\"colors\": 6, \"brick_y\": false, \"fruit0\": 2, \"fruit1\": 1, \"fruit_exits\": [75, 77, 78, 79], "
              "\"candy\": [10, 15, 0, 20], \"cream\": 4, \"king\": 1}, "
              "\"barrier\": {\"brick1\": [30, 31, 32], \"brick2\": [31], \"lock1\": [10, 12], \"lock2\": [11], "
              "\"ice1\": [0, 1, 2, 3, 4, 5, 6, 7, 8], \"ice2\": [20], \"cream1\": [40], \"cream2\": [41], "
              "\"cream3\": [42], \"cream4\": [43], \"cream5\": [44], \"virus\": [50], \"virus_shooter\": [51], "
              "\"cat1\": [60], \"cat2\": [61], \"wx1\": [70], \"wx2\": [70]}, "
              "\"invisible\": [72, 80, 72], \"doors\": [[12, 3], [40, 49]], "
              "\"sticks\": {\"right\": [1, 2, 3, 4], \"bottom\": [5]}, \"distop\": [0, 8], "
              "\"timers\": [[20, 5], [33, 12]]}\n");
}

// Its budget is the one the bot's plays gave it, between the two parts compared.
TEST(LabLevelShow, ShowsTheShippedLevelThreeTwelve) {
    const LabRun run = showLevel(GLIMMORA_ASSETS, "3", "12");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string head = "{\"file\": \"data3/data12.txt\", \"target\": {\"mode_move\": true, \"budget\": ";
    const std::string rest =
        ", \"score\": 5000, \"colors\": 5, \"brick_y\": true, \"fruit0\": 0, \"fruit1\": 0, \"fruit_exits\": [], "
        "\"candy\": [0, 0, 0, 0], \"cream\": 0, \"king\": 0}, \"barrier\": {";
    // This must hold before the budget is read, since the number is looked for right behind the
    // head.
    ASSERT_EQ(run.out.substr(0, head.size()), head);
    std::size_t digits = 0;
    // stoi stops at the comma after the number and puts the count of characters it read in digits.
    // For a budget of 30 that is 2, so the rest is compared from head.size() + 2.
    const int budget = std::stoi(run.out.substr(head.size()), &digits);
    EXPECT_GT(budget, 0);
    EXPECT_EQ(run.out.substr(head.size() + digits, rest.size()), rest);
}

// The game's log goes to standard error only when --log asks for it.
TEST(LabLevelShow, TheGamesLogGoesToStandardErrorOnlyWithLog) {
    const LabRun quiet = showLevel(kFixtures, "2", "7");
    EXPECT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "");
    // Same level as the quiet run with --log added, so that the two outputs can be compared whole:
    // the log may change standard error but not the JSON.
    const LabRun run = runLab({"level", "show", "--assets", kFixtures, "--chapter", "2", "--level", "7", "--log"});
    EXPECT_NE(run.err.find("filename : data2/data7.txt"), std::string::npos);
    EXPECT_EQ(run.out.find("filename"), std::string::npos);
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1);  // one line
    EXPECT_EQ(run.out, quiet.out);
}

TEST(LabLevelShow, TheShippedChapterOneLevelsRead) {
    for (const char* level : {"1", "2", "3"}) {
        const LabRun run = showLevel(GLIMMORA_ASSETS, "1", level);
        EXPECT_EQ(run.status, 0) << "level 1-" << level << ": " << run.err;
    }
}

// One broken file of fixture chapter 9 and the message it must give, without the program's prefix.
struct BadFileCase {
    const char* level;
    std::string message;
};

TEST(LabLevelShow, ABadFileExitsWithOneAndTheReadersMessage) {
    const BadFileCase cases[] = {
        {"48", "bad level file data9/data48.txt, line 1 (counted from 1): the file is missing"},
        {"1", "bad level file data9/data1.txt, line 1 (counted from 1): the file has 6 lines; a level needs 7"},
        {"2",
         "bad level file data9/data2.txt, line 4 (counted from 1): the line is 11 characters long; "
         "its tag and bracket need 14"},
        {"3", "bad level file data9/data3.txt, line 4 (counted from 1): \"(12,3)(40,49\" has no group 2"},
    };
    for (const BadFileCase& c : cases) {
        const LabRun run = showLevel(kFixtures, "9", c.level);
        EXPECT_EQ(run.status, 1) << c.level;
        EXPECT_EQ(run.out, "") << c.level;
        // The prefix and the newline are part of the search, so the message must end its line with
        // nothing added behind it.
        EXPECT_NE(run.err.find("glimmora-lab: " + c.message + "\n"), std::string::npos) << run.err;
    }
}

TEST(LabLevelShow, UsageErrorsExitWithTwo) {
    // The cases go from no words at all, through a missing or unknown subcommand and missing
    // options, to values that are no whole number ("one", "1x"), an option without its value and
    // an option the command does not have. The assets directory "x" need not exist: status 2
    // rather than 1 shows that the words are refused before a level file matters.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"level"},
        {"level", "list"},
        {"level", "show"},
        {"level", "show", "--assets", "x", "--chapter", "1"},
        {"level", "show", "--assets", "x", "--chapter", "one", "--level", "1"},
        {"level", "show", "--assets", "x", "--chapter", "1", "--level", "1x"},
        {"level", "show", "--assets", "x", "--chapter", "1", "--level"},
        {"level", "show", "--assets", "x", "--chapter", "1", "--level", "1", "--seed", "4"},
    };
    for (const std::vector<std::string>& args : cases) {
        const LabRun run = runLab(args);
        std::string line;
        // The words are joined again so that a failure names the command line it came from.
        for (const std::string& a : args) line += a + " ";
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_EQ(run.out, "") << line;
        EXPECT_NE(run.err.find("usage: glimmora-lab"), std::string::npos) << line;
    }
}

TEST(LabLevelShow, LeavesTheGamesSearchPathsAndChapterAsTheyWere) {
    // Both values differ from what the command needs for chapter 2 of the fixtures, so anything it
    // left behind would show.
    engine::Files::instance().setSearchPaths({"/nowhere"});
    GameScene::GAME_CHARPTER = 5;
    showLevel(kFixtures, "2", "7");
    EXPECT_EQ(engine::Files::instance().searchPaths(), std::vector<std::string>{"/nowhere"});
    EXPECT_EQ(GameScene::GAME_CHARPTER, 5);
}

}  // namespace
