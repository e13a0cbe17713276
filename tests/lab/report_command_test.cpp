/*
 * Runs the lab's report command inside the test process through lab::run and checks the exit
 * status, the messages and the two files it leaves, report.md and win_rate.png. The first test
 * plays real levels and holds each table row against values it reads out of the level files
 * itself. The second builds a small asset folder with one level in it and asks for two, so that
 * the gap has to show in the table and in the status. Each test works in a temporary folder named
 * after the process and removes it at the end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/report_plot.h"

namespace {

// Binary mode keeps the PNG's bytes as they are. A file that cannot be opened reads as an empty
// string, so a missing report shows up as a failed search in the caller.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// "(name:value)" from a level file's goal line.
std::string targetItem(const std::string& file, const std::string& name) {
    std::smatch found;
    // The match holds positions inside this string, so the text needs a name that lives until
    // found[1] has been copied into the result.
    const std::string text = readFile(file);
    // The value runs to the next closing bracket: for the name "num", "(num:20)" gives "20". An
    // item that is not there gives an empty string.
    if (!std::regex_search(text, found, std::regex("\\(" + name + ":([^)]*)\\)"))) return {};
    return found[1];
}

// Splits one Markdown table row at its bars and trims the spaces. "| 2-5 | moves |" gives "",
// "2-5" and "moves": getline yields nothing after the closing bar, so a row of nine columns makes
// ten cells.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    std::istringstream in(row);
    for (std::string cell; std::getline(in, cell, '|');) {
        const std::size_t first = cell.find_first_not_of(' '), last = cell.find_last_not_of(' ');
        // A cell of spaces only has no first character to cut from, and substr would throw on
        // npos, so it becomes an empty string here.
        cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    return cells;  // cells[0] is the text before the first bar
}

// Two real levels end to end, one move-limited and one timed, in two workers.
TEST(LabReportCommand, PlaysRealLevelsAndWritesTheTableAndThePlot) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-report-" + std::to_string(::getpid()));
    std::ostringstream out, err;
    const int status = lab::run({"report", "--chapters", "2", "--levels", "5-6", "--runs", "2", "--seed", "3", "--jobs",
                                 "2", "--out", folder.string()},
                                out, err);
    ASSERT_EQ(status, 0) << err.str() << readFile(folder / "report.md");
    EXPECT_NE(out.str().find("2 levels, 4 runs"), std::string::npos) << out.str();

    const std::string table = readFile(folder / "report.md");
    for (const int level : {5, 6}) {
        const std::string file = std::string(GLIMMORA_ASSETS) + "/data2/data" + std::to_string(level) + ".txt";
        const bool moves = targetItem(file, "mode") == "M";
        const std::string budget = targetItem(file, "num");
        // The leading newline ties the match to the start of a line. It is then left out of the
        // row: with it at 100 and the next one at 150, the 49 characters from 101 to 149 are
        // taken.
        const std::size_t row = table.find("\n| 2-" + std::to_string(level) + " |");
        ASSERT_NE(row, std::string::npos) << table;
        const std::vector<std::string> cells = cellsOf(table.substr(row + 1, table.find('\n', row + 1) - row - 1));
        ASSERT_EQ(cells.size(), 10u) << table;
        EXPECT_EQ(cells[2], moves ? "moves" : "time");
        EXPECT_EQ(cells[3], budget + (moves ? " moves" : " s"));
        EXPECT_TRUE(std::regex_match(cells[4], std::regex("score [1-9][0-9]*(; .*)?"))) << cells[4];
        // The brick goal is counted as bricks are laid; the blocker column counts them on the board.
        std::smatch goal, laid;
        if (std::regex_search(cells[4], goal, std::regex("bricks ([0-9]+)"))) {
            ASSERT_TRUE(std::regex_search(cells[5], laid, std::regex("brick ([0-9]+)"))) << cells[5];
            EXPECT_EQ(goal[1], laid[1]);
        }
        EXPECT_TRUE(std::regex_match(cells[6], std::regex("[0-9]+ % \\([0-9]+–[0-9]+\\)"))) << cells[6];
        EXPECT_TRUE(std::regex_match(cells[7], std::regex("[0-3]\\.[0-9]{2}"))) << cells[7];
        EXPECT_EQ(cells[9], "") << "no run may be stuck or fail";
    }
    // The chapter's summary row: chapter 2, two levels, and two runs of each, which makes four.
    EXPECT_NE(table.find("| 2 | 2 | 4 |"), std::string::npos) << table;

    const std::string png = readFile(folder / "win_rate.png");
    // The size reads below reach byte 23, so a shorter file has to stop the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    // PNG numbers are big-endian. Each byte goes through unsigned char first, since a plain char
    // of 0x80 or more may be negative and would fill the upper bits when widened.
    const auto word = [&](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8 |
               static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(word(16), static_cast<unsigned>(lab::kPlotWidth));
    EXPECT_EQ(word(20), static_cast<unsigned>(lab::kPlotHeight));
    std::filesystem::remove_all(folder);
}

// A folder holding only level 1-7, an open board of four colours: 1-8 is missing.
TEST(LabReportCommand, AMissingLevelIsReportedAsFailedRunsAndTheCommandFails) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-report-missing-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "art" / "data1");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(folder / "art" / "data1" / "data7.txt")
        << "target       [(mode:M)__(num:20)__(score:1000)__(color:4)__(brick:n)__(f0:0,f1:0,())__"
           "(c0:0,c1:7,c2:0,c3:0)__(cream:0)__(king:0)]\n"
           "barrier      {brick:()()__lock:()()__ice:(40)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
           "invisible    [null]\ndoor         [null]\nstick        [null]\ndistop       [null]\ntimer        [null]\n";
    std::ostringstream out, err;
    // No --seed is given, so the two runs of each level take seeds 1 and 2; the FAILED heading
    // looked for below is that of the second.
    const int status = lab::run({"report", "--assets", (folder / "art").string(), "--chapters", "1", "--levels", "7-8",
                                 "--runs", "2", "--jobs", "2", "--out", (folder / "out").string()},
                                out, err);
    EXPECT_EQ(status, 1) << err.str();
    EXPECT_NE(err.str().find("2 runs were stuck or failed"), std::string::npos) << err.str();
    const std::string table = readFile(folder / "out" / "report.md");
    // The row can be traced to the text above: num:20 is the budget, c1:7 becomes "red 7", and the
    // single entry 40 in the ice list counts as one blocker.
    EXPECT_NE(table.find("\n| 1-7 | moves | 20 moves | score 1000; red 7 | ice 1 | "), std::string::npos) << table;
    EXPECT_NE(table.find("\n| 1-8 | ? | ? | no level file data1/data8.txt"), std::string::npos) << table;
    EXPECT_NE(table.find("**2 FAILED** |"), std::string::npos) << table;
    EXPECT_NE(table.find("### FAILED: level 1-8, seed 2"), std::string::npos) << table;
    EXPECT_TRUE(std::filesystem::exists(folder / "out" / "win_rate.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
