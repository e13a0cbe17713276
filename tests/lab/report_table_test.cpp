/*
 * Checks how finished results are turned into the Markdown report and the win rate plot, using
 * results made by hand, so no level is played. The fixture holds options and three levels whose
 * numbers are small enough to work out on paper; table() renders them and the tests look for exact
 * rows. The plot tests read the size from the PNG itself and compare two drawings. A last test
 * sends level facts through the one-line text form and back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "lab/report_plot.h"
#include "lab/report_table.h"

namespace {

using Outcome = lab::BotRun::Outcome;

lab::BotRun runOf(const unsigned seed, const Outcome outcome, const int stars, const int movesLeft) {
    lab::BotRun run;
    run.seed = seed;
    run.outcome = outcome;
    run.stars = stars;
    run.movesLeft = movesLeft;
    return run;
}

lab::LevelFacts factsOf(const int chapter, const int level, const bool moveMode, const int budget) {
    lab::LevelFacts facts;
    facts.chapter = chapter;
    facts.level = level;
    facts.moveMode = moveMode;
    facts.budget = budget;
    return facts;
}

// Returns the first line that begins with the given text, or an empty string, which a test also
// uses to show that a row is absent. rfind with position 0 can only match at the very start, so it
// works as a prefix test.
std::string lineStarting(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(start, 0) == 0) return line;
    }
    return {};
}

// Three levels over two chapters: one won three times of four with moves to
// spare, a timed one whose second run got stuck, and one that could not be set up.
class LabReportTable : public ::testing::Test {
protected:
    // The options span two chapters of two levels, but only three levels are filled in. The rows
    // and sums follow levels_, while the options supply the command in the heading.
    LabReportTable() {
        options_.firstChapter = 1;
        options_.lastChapter = 2;
        options_.firstLevel = 4;
        options_.lastLevel = 5;
        options_.runs = 4;
        options_.seed = 7;
        options_.jobs = 2;

        lab::LevelReport moves{factsOf(1, 4, true, 25), {}};
        moves.facts.goals = {{"score", 5000}, {"red", 20}, {"bricks", 12}};
        moves.facts.blockers = {{"ice", 10}, {"lock", 4}};
        // The stars add up to 3 + 0 + 1 + 2 = 6 over four runs, hence 1.50 in the row: a lost run
        // counts with its zero.
        moves.runs = {runOf(7, Outcome::Won, 3, 2), runOf(8, Outcome::Lost, 0, 0), runOf(9, Outcome::Won, 1, 4),
                      runOf(10, Outcome::Won, 2, 6)};

        lab::LevelReport timed{factsOf(1, 5, false, 90), {}};
        timed.facts.goals = {{"score", 8000}};
        // The three moves left must not reach the average: the timed row shows 31.0, the value of
        // its single win.
        lab::BotRun stuck = runOf(8, Outcome::Stuck, 0, 3);
        stuck.error = "the level had not ended after 108000 frames";
        // The repeated lines stand next to each other, for the check that a run of equal lines is
        // folded into one.
        stuck.lastLog = {"Checker_GameState: keep playing", "hasFallEmpty", "hasFallEmpty", "hasFallEmpty", "V-score"};
        timed.runs = {runOf(7, Outcome::Won, 2, 31), stuck, runOf(9, Outcome::Lost, 0, 0), runOf(10, Outcome::Lost, 0, 0)};

        lab::LevelReport broken{factsOf(2, 4, true, 0), {}};
        // With an error set, the row shows question marks for mode, budget and blockers and the
        // error in place of the goals, although factsOf has filled in a mode and a budget.
        broken.facts.error = "no level file data2/data4.txt in art";
        for (unsigned seed = 7; seed < 11; ++seed) {
            lab::BotRun failed = runOf(seed, Outcome::Failed, 0, 0);
            failed.error = broken.facts.error;
            broken.runs.push_back(failed);
        }
        // The order matters: tests that change the data reach the move-limited level as levels_[0]
        // or keep it by cutting the list to one.
        levels_ = {moves, timed, broken};
    }

    // Renders anew at each call, so a test can change levels_ first and then see the effect.
    std::string table() const {
        std::ostringstream out;
        lab::writeReportTable(options_, levels_, out);
        return out.str();
    }

    lab::ReportOptions options_;
    std::vector<lab::LevelReport> levels_;
};

TEST_F(LabReportTable, ARowPerLevelWithItsModeBudgetGoalsBlockersAndResults) {
    const std::string text = table();
    EXPECT_NE(text.find("--chapters 1-2 --levels 4-5 --runs 4 --seed 7 --jobs 2"), std::string::npos) << text;
    // 3 wins of 4; moves left over the won runs only (2, 4, 6), not over all four.
    EXPECT_EQ(
        lineStarting(text, "| 1-4 |"),
        "| 1-4 | moves | 25 moves | score 5000; red 20; bricks 12 | ice 10, lock 4 | 75 % (30–95) | 1.50 | 4.0 |  |");
    // One win of four is 25 %, and that win's two stars over four runs give 0.50.
    EXPECT_EQ(lineStarting(text, "| 1-5 |"),
              "| 1-5 | time | 90 s | score 8000 | none | 25 % (5–70) | 0.50 | 31.0 | **1 STUCK** |");
    // No run was won, so there is nothing to average and the moves left show a dash, while the
    // stars, taken over all runs, are 0.00.
    EXPECT_EQ(lineStarting(text, "| 2-4 |"),
              "| 2-4 | ? | ? | no level file data2/data4.txt in art | ? | 0 % (0–49) | 0.00 | – | **4 FAILED** |");
}

TEST_F(LabReportTable, StuckAndFailedRunsAreListedWithSeedAndLastLogLines) {
    const std::string text = table();
    const std::size_t section = text.find("## Stuck and failed runs");
    ASSERT_NE(section, std::string::npos) << text;
    // One stuck run and four failed ones. The search starts at the section's heading, so text in
    // the tables above cannot satisfy it.
    EXPECT_NE(text.find("**5 runs did not end in a win or a loss.", section), std::string::npos) << text;
    const std::size_t stuck = text.find("### STUCK: level 1-5, seed 8", section);
    ASSERT_NE(stuck, std::string::npos) << text;
    // A line logged over and over shows once, with its count.
    EXPECT_NE(text.find("```\nChecker_GameState: keep playing\nhasFallEmpty   (3 times)\nV-score\n```", stuck),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("### FAILED: level 2-4, seed 10", section), std::string::npos) << text;
}

TEST_F(LabReportTable, ChapterSummariesAddUpTheirLevels) {
    // Chapter 1 has 3 + 1 wins in 8 runs, which is 50 %, and 6 + 2 stars in 8 runs, which is 1.00.
    // Chapter 2 has only failed runs; they count as runs without a win, so its level is among
    // those never won.
    const std::string text = table();
    // | Chapter | Levels | Runs | Wins | Win rate | Mean stars | never won | always won | Stuck | Failed |
    EXPECT_EQ(lineStarting(text, "| 1 |"), "| 1 | 2 | 8 | 4 | 50 % (22–78) | 1.00 | 0 | 0 | 1 | 0 |") << text;
    EXPECT_EQ(lineStarting(text, "| 2 |"), "| 2 | 1 | 4 | 0 | 0 % (0–49) | 0.00 | 1 | 0 | 0 | 4 |") << text;
    // The total is worked out from the runs, not from the chapter rates: 4 of 12 is 33 %, whereas
    // the mean of 50 % and 0 % would be 25 %. The stars are 8 over 12.
    EXPECT_EQ(lineStarting(text, "| all |"), "| all | 3 | 12 | 4 | 33 % (14–61) | 0.67 | 1 | 0 | 1 | 4 |") << text;
}

TEST_F(LabReportTable, WithoutFaultsTheReportSaysSoAndNoRowIsFlagged) {
    // Keeps only the move-limited level, whose runs were all won or lost.
    levels_.resize(1);
    const std::string text = table();
    EXPECT_NE(text.find("None: every run was won or lost."), std::string::npos) << text;
    EXPECT_EQ(text.find("STUCK"), std::string::npos) << text;
    EXPECT_EQ(lineStarting(text, "| all |"), "") << "one chapter needs no total";
}

// The PNG's width and height, from its header chunk.
std::array<unsigned, 2> pngSize(const std::string& bytes) {
    const auto word = [&](std::size_t at) {
        unsigned value = 0;
        // Builds the number from its highest byte down. The unsigned char cast keeps bytes of 0x80
        // and above from turning negative, and at() throws if the file is too short.
        for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
        return value;
    };
    return {word(16), word(20)};
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(LabReportTable, ThePlotIsAPngOfTheSetSizeThatFollowsTheResults) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-report-plot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string error;
    ASSERT_TRUE(lab::drawWinRatePlot(levels_, "three levels", (folder / "a.png").string(), error)) << error;
    // The lost run becomes a win, so the rate goes from 75 % to 100 %. The title stays the same,
    // so a difference between the files comes from the results.
    levels_[0].runs[1].outcome = Outcome::Won;
    ASSERT_TRUE(lab::drawWinRatePlot(levels_, "three levels", (folder / "b.png").string(), error)) << error;
    const std::string a = readFile(folder / "a.png"), b = readFile(folder / "b.png");
    ASSERT_GT(a.size(), 24u);
    EXPECT_EQ(a.substr(1, 3), "PNG");
    // The extra brackets keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(pngSize(a), (std::array<unsigned, 2>{lab::kPlotWidth, lab::kPlotHeight}));
    EXPECT_NE(a, b) << "a higher win rate draws a different bar";

    // The folder for this file does not exist, so drawing has to return false and name the path in
    // the error.
    EXPECT_FALSE(lab::drawWinRatePlot(levels_, "x", (folder / "no" / "such" / "c.png").string(), error));
    EXPECT_NE(error.find("c.png"), std::string::npos) << error;
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// The round trip is checked mostly through the texts the table prints. Names with a space in them,
// such as "timer bomb", have to come back whole.
TEST(LabReportLevelFacts, FactsSurviveTheirLineFromAWorker) {
    lab::LevelFacts facts = factsOf(8, 43, false, 90);
    facts.goals = {{"score", 12400}, {"fruit A", 3}, {"colour bombs", 1}};
    facts.blockers = {{"virus shooter", 2}, {"timer bomb", 2}};
    lab::LevelFacts back;
    ASSERT_TRUE(lab::decodeFacts(lab::encodeFacts(facts), back));
    EXPECT_EQ(lab::goalsText(back), "score 12400; fruit A 3; colour bombs 1");
    EXPECT_EQ(lab::blockersText(back), "virus shooter 2, timer bomb 2");
    EXPECT_EQ(lab::budgetText(back), "90 s");
    EXPECT_EQ(back.chapter, 8);
    EXPECT_EQ(back.level, 43);
    EXPECT_EQ(back.error, "");

    lab::LevelFacts missing = factsOf(2, 4, true, 0);
    // A tab separates the fields of the line, so one inside the message is turned into a space;
    // left as it is, it would split the message in two.
    missing.error = "no level file\tdata2/data4.txt";
    ASSERT_TRUE(lab::decodeFacts(lab::encodeFacts(missing), back));
    EXPECT_EQ(back.error, "no level file data2/data4.txt");
    // back still held the goals of the first level, so decoding has to replace old contents and
    // not add to them.
    EXPECT_TRUE(back.goals.empty());
    EXPECT_EQ(lab::goalsText(back), "none");
    EXPECT_EQ(lab::modeName(back), "moves");

    // The last two lines have seven tab-separated fields each, so their contents must give them
    // away; in the third, the goal has a name but no number.
    for (const char* broken : {"", "1\t2\t3\t4\t\t\t", "1\t2\t1\t4\tscore\t\t"}) {
        EXPECT_FALSE(lab::decodeFacts(broken, back)) << broken;
    }
}

}  // namespace
