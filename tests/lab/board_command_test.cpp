/*
 * Runs the lab's board command in-process on fixture levels of chapter 2 and checks its exit
 * status, its output and its error text. The board() helper builds the arguments, and the JSON
 * tests cut single cells out of the printed text instead of parsing it. Further tests cover
 * repeatability by seed, the grid form, a board without moves, leftover Ref objects and refused
 * arguments.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

// GLIMMORA_FIXTURES must expand to a string literal, since it is joined to the path by literal
// concatenation.
const std::string kBoards = GLIMMORA_FIXTURES "/levels/board";

LabRun board(const std::string& level, const std::string& seed, bool grid = false) {
    std::vector<std::string> args = {"board",   "--assets", kBoards,  "--chapter", "2",
                                     "--level", level,      "--seed", seed,        "--log"};
    if (grid) args.push_back("--grid");
    return runLab(args);
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    // The search resumes one character after each match, so overlapping matches would count too;
    // the parts searched for here cannot overlap themselves.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
    return found;
}

// The JSON object of cell k, cut out of the output.
std::string cellJson(const std::string& json, int k) {
    // The comma after the number keeps cell 1 from matching cell 13.
    const std::size_t start = json.find("{\"k\": " + std::to_string(k) + ",");
    if (start == std::string::npos) return "";
    // A candy is a nested object with its own closing brace, as in cell 22, so the search for the
    // end starts at "straight", a key that comes after it.
    return json.substr(start, json.find('}', json.find("\"straight\"", start)) - start + 1);
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(LabBoard, PrintsTheSetUpBoardAsJson) {
    const LabRun run = board("1", "5");
    ASSERT_EQ(run.status, 0) << run.err;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(run.out.rfind("{\"chapter\": 2, \"level\": 1, \"score_goal\": 15400, \"moves\": 25, \"colors\": 5, "
                            "\"cells\": [{\"k\": 0, ",
                            0),
              0u)
        << run.out.substr(0, 200);
    EXPECT_EQ(count(run.out, "{\"k\": "), 81u);
    // Cells are numbered along a line from the top one, so k = (8 - col) * 9 + row: cell 0 is row
    // 0, col 8, and cell 76 is row 4, col 0.
    EXPECT_EQ(cellJson(run.out, 0),
              "{\"k\": 0, \"row\": 0, \"col\": 8, \"visible\": false, \"hasWhat\": 0, \"candy\": null, "
              "\"barrier\": null, \"bottom\": null, \"door_in\": false, \"door_out\": false, \"door_pair\": -1, "
              "\"stick_right\": false, \"stick_bottom\": false, \"spawn\": true, \"top\": false, \"straight\": false, "
              "\"fruit_exit\": false}");
    EXPECT_NE(cellJson(run.out, 13).find("\"door_in\": true, \"door_out\": false, \"door_pair\": 59"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 59).find("\"door_out\": true"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 40).find("\"stick_right\": true, \"stick_bottom\": false"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 30).find("\"stick_right\": false, \"stick_bottom\": true"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 4).find("\"spawn\": false, \"top\": true"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 9).find("\"top\": true"), std::string::npos);
    EXPECT_NE(cellJson(run.out, 76).find("\"fruit_exit\": true"), std::string::npos);
    // The same piece appears as "W" in the grid test, which opens the same level and seed.
    EXPECT_NE(cellJson(run.out, 22).find("\"hasWhat\": 1, \"candy\": {\"type\": 5, \"color\": 11}"), std::string::npos);
    EXPECT_NE(run.out.find("]}\n"), std::string::npos);
    EXPECT_NE(run.err.find("This Is GameScene. 2-1"), std::string::npos);
}

TEST(LabBoard, TheSameSeedGivesTheSameBoard) {
    const LabRun first = board("1", "42");
    const LabRun again = board("1", "42");
    const LabRun other = board("1", "43");
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_NE(other.out, first.out);
}

TEST(LabBoard, GridShowsNineLinesTopFirst) {
    const LabRun run = board("1", "5", true);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = linesOf(run.out);
    ASSERT_EQ(lines.size(), 9u);
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        tokens.emplace_back();
        // Splitting on whitespace makes the padding between columns irrelevant; the outer index is
        // then the line, 8 - col, and the inner one the row.
        for (std::string token; in >> token;) tokens.back().push_back(token);
        ASSERT_EQ(tokens.back().size(), 9u) << line;
    }
    // Hidden corners: cells 0 and 8 on the top line, 72 and 80 on the bottom one.
    EXPECT_EQ(tokens[0][0], "#");
    EXPECT_EQ(tokens[0][8], "#");
    EXPECT_EQ(tokens[8][0], "#");
    EXPECT_EQ(tokens[2][4], "W");  // cell 22: row 4, col 6
    // Only the first letter, the candy's colour, is checked, because more characters may follow it
    // in the token.
    EXPECT_EQ(std::string("GRYPB").find(tokens[4][4][0]) != std::string::npos, true) << tokens[4][4];
}

TEST(LabBoard, ADeadBoardIsReportedAndTheCommandEnds) {
    // Running out of refills is not an error of the command: the status stays 0 and the board,
    // with its two visible cells, is still printed.
    const LabRun run = board("2", "1");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("level 2-2 is unplayable: no possible move after 100 refills"), std::string::npos);
    EXPECT_EQ(count(run.out, "\"visible\": true"), 2u);
}

TEST(LabBoard, LeavesNothingBehind) {
    engine::Director::instance().reset();
    // The baseline is taken after the director's reset and before the run, so the two counts
    // differ only by what the run itself leaves alive.
    const std::size_t before = engine::Ref::liveCount();
    ASSERT_EQ(board("1", "5").status, 0);
    EXPECT_EQ(engine::Ref::liveCount(), before);
}

TEST(LabBoard, UsageErrorsAndMissingLevels) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    // Bad or incomplete arguments end with status 2, a well-formed request for a level that has no
    // file with status 1; neither may print to the output.
    const Case cases[] = {
        {{"board", "--assets", kBoards, "--chapter", "2", "--level", "1"}, 2, "are all needed"},
        {{"board", "--assets", kBoards, "--chapter", "2", "--level", "1", "--seed", "-3"}, 2, "--seed needs"},
        {{"board", "--assets", kBoards, "--chapter", "x", "--level", "1", "--seed", "1"}, 2, "whole number"},
        {{"board", "--assets", kBoards, "--chapter", "2", "--level", "1", "--seed"}, 2, "--seed needs a value"},
        {{"board", "--assets", kBoards, "--chapter", "2", "--level", "9", "--seed", "1"},
         1,
         "no level file data2/data9.txt"},
    };
    for (const Case& c : cases) {
        const LabRun run = runLab(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

}  // namespace
