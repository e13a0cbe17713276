/*
 * Checks the lab's level linter at two depths: as a function over level text, and as the `level
 * check` command over real files and folders. The text tests start from one level that gives no
 * diagnostics, swap in a broken line and compare the whole list of rendered messages, so wording,
 * position, severity and order are all pinned. The command tests write temporary folders, run the
 * command with captured streams and compare exit status and output exactly. A last group runs the
 * command over the shipped assets and expects nothing but the summary.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"
#include "lab/level_check.h"

namespace {

// A clean level, line by line; each case replaces one line.
const std::vector<std::string> kCleanLines = {
    "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
    "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
    "invisible    [0~8]",
    "door         [null]",
    "stick        [null]",
    "distop       [null]",
    "timer        [null]",
};

// Ends each line with a newline, the last one included, so a list of five strings is a file of
// exactly five lines.
std::string levelText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// The index counts from 0 while diagnostics count lines from 1: replacing index 2, the invisible
// line, shows up as "3:..." in the expected messages. It works on a copy, so the shared clean
// level stays as it is for the next case.
std::string withLine(size_t index, const std::string& line) {
    std::vector<std::string> lines = kCleanLines;
    lines[index] = line;
    return levelText(lines);
}

// Formats each diagnostic as the command prints it, only without the path in front. The default
// chapter and level of 0 have no tutorial colour table, so the table warning stays out of cases
// that are about something else; with chapter 1, level 1 the same clean text does draw that
// warning.
std::vector<std::string> rendered(const std::string& text, int chapter = 0, int level = 0) {
    std::vector<std::string> out;
    // The checker's own order is kept, neither sorted nor filtered, so an expected list also fixes
    // which diagnostic comes first.
    for (const lab::LevelDiagnostic& d : lab::checkLevelText(text, chapter, level)) {
        out.push_back(std::to_string(d.line) + ":" + std::to_string(d.column) + ": " +
                      (d.error ? "error: " : "warning: ") + d.message);
    }
    return out;
}

// The baseline for the rest: as the clean level reports nothing, whatever a case reports comes
// from the line it replaced.
TEST(LabLevelCheck, CleanLevelHasNoDiagnostics) {
    EXPECT_TRUE(rendered(levelText(kCleanLines)).empty());
    // CR LF line ends read the same.
    std::string crlf;
    // Every line gets the two-character ending, the last one too. A carriage return left on a line
    // would sit after the closing bracket and could be taken for content.
    for (const std::string& line : kCleanLines) crlf += line + "\r\n";
    EXPECT_TRUE(rendered(crlf).empty());
}

// One replaced line and the full list it must give. An empty list is a case as well: it says the
// text looks suspicious but is allowed.
struct LintCase {
    // Index into the clean lines, from 0, so one less than the line number in the expected
    // messages.
    size_t line;
    std::string text;
    // Complete and in order; a diagnostic too many fails the case just as a missing one does.
    std::vector<std::string> expected;
};

TEST(LabLevelCheck, MalformedLinesGiveExactDiagnostics) {
    // Columns count from 1 and point at the offending value, not at its item. In the budget case
    // the tag and bracket take columns 1 to 14, the mode item 15 to 22, two underscores 23 and 24,
    // and "(num:" 25 to 29, so the 0 is at 30. Leading blanks are skipped: a colour count at
    // column 56 moves to 57 when a space precedes it. When adding a case, count on the replaced
    // line alone.
    const std::vector<LintCase> cases = {
        {0, "target [x]", {"1:11: error: a line needs its 13-character tag and its opening '['"}},
        // A short tag shifts the body: the 14th character is taken as the opening one.
        {0,
         "target     [(mode:M)]",
         {"1:14: error: expected '[' after the 13-character tag, found 'm'",
          "1:15: error: the mode item must have the form (label:value)",
          "1:21: error: the target needs 9 items, found 1"}},
        {2, "invisible    (0~8]", {"3:14: error: expected '[' after the 13-character tag, found '('"}},
        {0, "target       [(mode:M)__(num:15)]", {"1:33: error: the target needs 9 items, found 2"}},
        {0,
         "target       [(mode:M)__(num:0)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:30: error: a budget of 0 is below 1"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color: 7)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:57: error: 7 colours is outside 3..5"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:2)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:56: error: 2 colours is outside 3..5"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:999999999)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:56: error: 999999999 colours is outside 3..5"}},
        {0,
         "target       [(mode:M)__(num:1x)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:30: error: '1x' is not an integer"}},
        {0,
         "target       [(mode:M)__num:15__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:25: error: the budget item must have the form (label:value)"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0)__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:71: error: the fruit item must have the form (f0:D,f1:D,(cells)), its exit group even when empty"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:12,f1:0,(76))__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:76: warning: a fruit count is one digit; the rest is ignored"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:1,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:82: warning: a fruit goal without fruit exits"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,(76,81))__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]",
         {"1:82: warning: fruit exits without a fruit goal", "1:86: error: cell 81 is outside 0..80"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:123,c1:0,c2:0)__(cream:0)__(king:0)]",
         {"1:87: error: the candy item needs four counts (c0:N,c1:N,c2:N,c3:N)",
          "1:91: warning: only the first 2 digits of this count are read"}},
        {0,
         "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:2)__(king:0)]",
         {"1:1: warning: a cream goal of 2 the board cannot meet: it has 0 cream cells"}},
        {1,
         "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:48: error: the cream item needs 5 groups, found 4"}},
        {1,
         "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()}",
         {"2:86: error: the barrier needs 7 items, found 6"}},
        {1,
         "barrier      {brick:((30)()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:22: error: '(' inside a group: groups do not nest"}},
        {1,
         "barrier      {brick:(3, 4)()__lock:(1)()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:22: warning: blocker on hidden cell 3 is never placed",
          "2:25: warning: blocker on hidden cell 4 is never placed",
          "2:37: warning: blocker on hidden cell 1 is never placed"}},
        {1,
         "barrier      {brick:(30,30)()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:25: warning: cell 30 is listed twice; only the first counts"}},
        // A kind's groups are placed in order and a cell holds one of them: the later group loses it.
        {1,
         "barrier      {brick:()()__lock:()()__ice:(30)(31,30)__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:50: warning: cell 30 is in ice groups 1 and 2; only the first counts"}},
        {1,
         "barrier      {brick:()()__lock:()()__ice:()()__cream:(40~42)()(41)(50)(41)__virus:()()__cat:()()__wx:()()}",
         {"2:64: warning: cell 41 is in cream groups 1 and 3; only the first counts",
          "2:72: warning: cell 41 is in cream groups 1 and 5; only the first counts"}},
        {1,
         "barrier      {brick:()()__lock:(50,50)(50)__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:36: warning: cell 50 is listed twice; only the first counts",
          "2:40: warning: cell 50 is in lock groups 1 and 2; only the first counts"}},
        // A brick lies under the ice: two kinds on one cell are both placed.
        {1, "barrier      {brick:(30)()__lock:()()__ice:(30)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}", {}},
        // On a hidden cell neither group counts; that is warned once per group already.
        {1,
         "barrier      {brick:()()__lock:()()__ice:(3)(3)__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
         {"2:43: warning: blocker on hidden cell 3 is never placed",
          "2:46: warning: blocker on hidden cell 3 is never placed"}},
        {2,
         "invisible    [0~8,,90]",
         {"3:19: warning: empty entry reads as 0", "3:19: warning: cell 0 is listed twice; only the first counts",
          "3:20: error: cell 90 is outside 0..80"}},
        {2, "invisible    [ null]", {"3:16: error: 'null' is not an integer"}},
        {2, "invisible    [0~8,7~5]", {"3:19: warning: range 7~5 holds nothing"}},
        {2, "invisible    [9~80000]", {"3:17: error: cell 80000 is outside 0..80"}},
        {3, "door         [(12,3)(40)]", {"4:21: error: a door pair must hold exactly two integers"}},
        {3, "door         [(12,3)(40, 99)]", {"4:26: error: cell 99 is outside 0..80"}},
        {4, "stick        [(1,2)]", {"5:15: error: the sticks need two groups (right edges)(bottom edges), found 1"}},
        {6, "timer        [(20,5)(20,7)]", {"7:22: warning: cell 20 is listed twice; only the first counts"}},
        {6, "timer        [(20,5)(3,5,1)]", {"7:21: error: a timer pair must hold exactly two integers"}},
        {5, "distop       [9", {"6:16: warning: no closing ']': the section runs to the end of the line"}},
    };
    for (const LintCase& c : cases) {
        // Both sides are whole lists, so a failure prints everything the checker said; the case
        // text is added because the table entries have no names.
        EXPECT_EQ(rendered(withLine(c.line, c.text)), c.expected) << c.text;
    }
}

TEST(LabLevelCheck, MissingLinesAreAnError) {
    // Keeps the first five lines, target to stick, and drops distop and timer.
    const std::vector<std::string> lines(kCleanLines.begin(), kCleanLines.begin() + 5);
    // The error stands on the first absent line, 5 + 1 = 6, at column 1, and is the only one
    // although two lines are missing.
    EXPECT_EQ(rendered(levelText(lines)), std::vector<std::string>{"6:1: error: a level needs 7 lines, the file has 5"});
}

// Ranges that each pass the per-range cap but together give a million cells:
// one error, as the game refuses the list, and no flood of cell-by-cell lines.
TEST(LabLevelCheck, AListOfTooManyCellsIsOneErrorNotAFlood) {
    // The first range is written without a comma and the loop adds 20,000 more, so 20,001 ranges
    // of 81 cells name 1,620,081 cells in all. Each range is within the grid, so only the total
    // can trip the limit.
    std::string ranges = "0~80";
    for (int i = 0; i < 20000; ++i) ranges += ",0~80";
    const std::vector<std::string> lines = rendered(withLine(5, "distop       [" + ranges + "]"));
    // Counts the lines carrying the limit's message; each comparison adds 0 or 1. Searching for
    // part of the text leaves the column out of the test.
    int capped = 0;
    for (const std::string& line : lines)
        capped += line.find("error: the list holds more than 10000 cells") != std::string::npos;
    // Exactly one: none would mean the limit was never noticed, more would mean it was reported
    // again for later ranges.
    EXPECT_EQ(capped, 1);
    // The cells taken in before the limit repeat one another and may each draw a warning, so up to
    // about 10,000 lines are accepted, with 100 to spare. Without the stop there could be over a
    // million.
    EXPECT_LT(lines.size(), 10100u) << "one line per cell past the cap";
}

// The three steps change the same list of lines in turn, so each builds on the one before: all
// cells iced, then two freed, then those two parted by a stick. Reordering them changes what is
// tested.
TEST(LabLevelCheck, BoardWithoutAnyPossibleMoveIsWarned) {
    // Only the top line is visible and every cell is iced: nothing can swap.
    std::vector<std::string> lines = kCleanLines;
    // Ice on cells 0 to 8 holds the whole top line, and the next statement hides cells 9 to 80,
    // which leaves no other cell to move.
    lines[1] = "barrier      {brick:()()__lock:()()__ice:(0~8)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}";
    lines[2] = "invisible    [9~80]";
    // The warning stands on the barrier line at column 1, since it is about the board as a whole
    // and no single entry is to blame.
    EXPECT_EQ(rendered(levelText(lines)),
              std::vector<std::string>{"2:1: warning: the board's fixed cells can never allow a move"});
    // Freeing two cells lets one of them swap into a line of three.
    lines[1] = "barrier      {brick:()()__lock:()()__ice:(0~6)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}";
    // Ice now ends at cell 6, so 7 and 8 are free. Swapping them can bring the candy of 8 next to
    // those in 5 and 6, which count for a line although they cannot move themselves.
    EXPECT_TRUE(rendered(levelText(lines)).empty());
    // A stick between the two free cells cuts that only swap.
    lines[4] = "stick        [(7)()]";
    // The first stick group holds right edges, so 7 there means the edge between 7 and 8.
    EXPECT_EQ(rendered(levelText(lines)),
              std::vector<std::string>{"2:1: warning: the board's fixed cells can never allow a move"});
}

// The clean level hides cells 0 to 8, which leaves 81 - 9 = 72 cells to colour. The same text is
// checked as two different levels, so only the chapter decides whether the warning appears.
TEST(LabLevelCheck, TutorialTableShorterThanTheBoardIsWarned) {
    // Level 1-1's table has 34 colours; this board shows 72 cells.
    EXPECT_EQ(rendered(levelText(kCleanLines), 1, 1),
              std::vector<std::string>{"3:1: warning: the tutorial colour table has 34 colours for 72 visible cells"});
    // Level 1 of chapter 2 is not held to that table, so the short table is no concern and the
    // text is clean again.
    EXPECT_TRUE(rendered(levelText(kCleanLines), 2, 1).empty());
}

TEST(LabLevelCheck, CommandPrintsFileLineColumnThenASummaryAndFailsOnErrors) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-level-check-command-test-" + std::to_string(::getpid()));
    // The folder's name matters, as the chapter is taken from it: under "data1" the clean text
    // would be measured against a tutorial colour table and the expected output would change.
    std::filesystem::create_directories(folder / "data2");
    const std::string broken = (folder / "data2" / "data1.txt").string();
    const std::string clean = (folder / "data2" / "data2.txt").string();
    const std::string warned = (folder / "data2" / "data3.txt").string();
    // Never written, so that it can stand for a path that does not exist.
    const std::string missing = (folder / "data9.txt").string();
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the command reads it. A named stream would have to be closed first.
    std::ofstream(broken) << withLine(3, "door         [(12)]");
    std::ofstream(clean) << levelText(kCleanLines);
    // Two cells are each given twice, 20 and 30, so this one file yields two warnings and no
    // error.
    std::ofstream(warned) << withLine(6, "timer        [(20,5)(20,7)(30,2)(30,4)]");
    // One run of the command: the paths it gets, the status it must return and the exact text it
    // must print.
    struct Call {
        std::vector<std::string> paths;
        int status;
        std::string out;
    };
    // The folder call expects data1 before data3 and counts the clean data2 without printing a
    // line for it. The summary leaves out a kind of problem that did not occur and uses the
    // singular for one: "1 file, 1 error", but "2 files, 2 warnings".
    const std::vector<Call> calls = {
        {{(folder / "data2").string()},
         1,
         broken + ":4:15: error: a door pair must hold exactly two integers\n" + warned +
             ":7:22: warning: cell 20 is listed twice; only the first counts\n" + warned +
             ":7:34: warning: cell 30 is listed twice; only the first counts\n3 files, 1 error, 2 warnings\n"},
        {{clean}, 0, "1 file, no problems\n"},
        // Warnings alone leave the status 0.
        {{warned, clean},
         0,
         warned + ":7:22: warning: cell 20 is listed twice; only the first counts\n" + warned +
             ":7:34: warning: cell 30 is listed twice; only the first counts\n2 files, 2 warnings\n"},
        // A path that is not there is an error but not a file.
        {{missing, clean}, 1, missing + ":1:1: error: no such file or folder\n1 file, 1 error\n"},
    };
    for (const Call& call : calls) {
        std::vector<std::string> args = {"level", "check"};
        args.insert(args.end(), call.paths.begin(), call.paths.end());
        // Fresh streams for every call, or the output of one call would be compared as part of the
        // next.
        std::ostringstream out, err;
        EXPECT_EQ(lab::run(args, out, err), call.status) << call.paths.front();
        EXPECT_EQ(out.str(), call.out);
        // Diagnostics are the command's result and go to standard output, even when the status is
        // 1.
        EXPECT_EQ(err.str(), "");
    }
    // Failed EXPECT checks do not leave the test, so the folder is removed after a mismatch too.
    std::filesystem::remove_all(folder);
}

TEST(LabLevelCheck, ShippedLevelsHaveNoErrors) {
    std::ostringstream out, err;
    // The assets folder itself is passed, so the command has to find the level files below it.
    const int status = lab::run({"level", "check", GLIMMORA_ASSETS}, out, err);
    EXPECT_EQ(status, 0) << out.str();
    // Counted by a walk of its own, so that a command that skipped files could not confirm its own
    // number.
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GLIMMORA_ASSETS)) {
        // A level file is taken to be a .txt file with "/data" somewhere in its path; other text
        // files in the assets are not counted.
        files += entry.path().extension() == ".txt" && entry.path().string().find("/data") != std::string::npos;
    }
    EXPECT_EQ(files, 384u);
    // Not a warning either: a clean run is its summary alone.
    EXPECT_EQ(out.str(), "384 files, no problems\n");
}

}  // namespace

// A folder named past any whole number (data99999999999) is no chapter the
// tutorial tables know: the file is checked as a level of no known chapter
// instead of the command dying on the number.
TEST(LabLevelCheck, AChapterFolderNamedPastAnyNumberIsCheckedAsNoKnownChapter) {
    // The number 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. The folder
    // sits inside one named after the process, because its own name is fixed by the test.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("glimmora-level-check-number-test-" + std::to_string(::getpid())) /
                                         "data99999999999";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "data1.txt").string();
    std::ofstream(file) << levelText(kCleanLines);
    std::ostringstream out, err;
    // Status 0 and a plain summary show that the file was really read and checked, not skipped for
    // its folder's name.
    EXPECT_EQ(lab::run({"level", "check", file}, out, err), 0);
    EXPECT_EQ(out.str(), "1 file, no problems\n");
    // Removes the parent as well; removing `folder` alone would leave the folder named after the
    // process behind.
    std::filesystem::remove_all(folder.parent_path());
}
