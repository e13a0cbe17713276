// The shipped level files: all 384 read with the game's reader, keep the rules
// the game relies on, and set up headless with a move to make.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "lab/level_session.h"
#include "level/tools_read_write.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "play/tutorial_colors.h"
#include "state/flag.h"

namespace {

// Together 8 * 48 = 384 files. The order in which they are loaded and the index in file() both
// rest on these two numbers.
constexpr int kChapters = 8;
constexpr int kLevels = 48;
// Cells are numbered line by line from the top left, so k + 1 is the cell to the right and k +
// kSide the one below.
constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;

// Cell 49, for example, is x = 4, y = 5, since 49 = 5 * 9 + 4. Both functions expect a cell on the
// grid; neither checks.
int xOf(const int k) { return k % kSide; }
int yOf(const int k) { return k / kSide; }  // 0 is the top line

// One level file as the game's reader delivers it.
struct LevelFile {
    int chapter = 0;
    int level = 0;
    std::vector<std::string> faults;  // the reader's messages
    // How many candy colours are in play; the goals test holds it to 3..5.
    int colours = 0;
    int budget = 0;
    // Indexed by colour, so a goal in slot 3 needs at least four colours in play.
    std::array<int, 4> candyGoals{};
    int creamGoal = 0;
    // Both fruit kinds added up, as the checks only ask whether any fruit is wanted.
    int fruitGoal = 0;
    std::vector<int> fruitExits;
    // The goals test picks the five cream lists by position, 6 to 10, so a list added or moved in
    // readBarrier has to be followed there.
    std::vector<std::vector<int>> blockers;  // the seventeen lists in the game's order
    // Slots without a cell; whatever is on the grid and not listed here is visible.
    std::vector<int> hidden;
    // Entry first, then exit.
    std::vector<std::pair<int, int>> doors;
    // A stick on k stands between k and k + 1.
    std::vector<int> rightSticks;
    // A stick on k stands between k and the cell below it, k + 9.
    std::vector<int> bottomSticks;
    // Cells that make no new candies; a door's line must not start at one.
    std::vector<int> spawnStops;
    // The cell first, then the moves the bomb allows.
    std::vector<std::pair<int, int>> timers;

    std::string name() const { return std::to_string(chapter) + "-" + std::to_string(level); }
    // Off the grid counts as not visible, so callers may pass a cell below the last line: 76 + 9 =
    // 85 gives false. Sideways there is no such guard: 8 + 1 = 9 is on the grid but on the next
    // line, so callers must check the column themselves.
    bool isVisible(const int k) const {
        return k >= 0 && k < kCells && std::find(hidden.begin(), hidden.end(), k) == hidden.end();
    }
    int visibleCount() const {
        int count = 0;
        for (int k = 0; k < kCells; ++k) count += isVisible(k);
        return count;
    }
    // Cells holding any blocker, or a timer bomb.
    std::set<int> dressedCells() const {
        // A set, because one cell may carry blockers of two kinds, such as a brick under ice.
        // Exits, doors, sticks and spawn stops are left out, as they do not occupy the cell.
        std::set<int> cells;
        for (const std::vector<int>& list : blockers) cells.insert(list.begin(), list.end());
        for (const auto& timer : timers) cells.insert(timer.first);
        return cells;
    }
    // Cells the file puts something on (every list but the hidden one).
    std::vector<int> dressedAndMarkedCells() const {
        // A cell may appear here several times, which costs no more than a repeated problem line.
        // The order is blockers, exits, sticks, spawn stops, doors, timers.
        std::vector<int> cells;
        for (const std::vector<int>& list : blockers) cells.insert(cells.end(), list.begin(), list.end());
        for (const std::vector<int>* list : {&fruitExits, &rightSticks, &bottomSticks, &spawnStops}) {
            cells.insert(cells.end(), list->begin(), list->end());
        }
        // Both ends of a door are added, as each must be a cell that is shown.
        for (const auto& [a, b] : doors) cells.insert(cells.end(), {a, b});
        for (const auto& timer : timers) cells.push_back(timer.first);
        return cells;
    }
};

// The reader hands out pairs of numbers as vectors; the cast drops any fraction, which whole cell
// numbers and move counts do not have.
std::vector<std::pair<int, int>> pairsOf(const std::vector<engine::Vec2>& vectors) {
    std::vector<std::pair<int, int>> pairs;
    for (const engine::Vec2& v : vectors) pairs.emplace_back(static_cast<int>(v.x), static_cast<int>(v.y));
    return pairs;
}

// Runs one section reader and keeps its fault, if any.
template <class Read>
auto readSection(LevelFile& file, Read read) {
    // The read must come first and its fault be taken straight after, before the next section is
    // read. Since the result is kept in a variable, a reader that returns nothing has to be
    // wrapped in a lambda returning some value, as the target and barrier readers are.
    auto value = read();
    if (!Tools_ReadWrite::lastError().empty()) file.faults.push_back(Tools_ReadWrite::lastError());
    return value;
}

// This reader delivers through the Flag globals, not through a return value, so the values are
// copied out here before the next level is read over them.
void readTarget(LevelFile& file) {
    readSection(file, [&] {
        // Only the level is passed; the chapter comes from GameScene::GAME_CHARPTER, which
        // readLevel sets beforehand.
        Tools_ReadWrite::getData_Target(file.level);
        return 0;
    });
    file.colours = Flag::XX_SIZE;
    file.budget = Flag::num_usr_movetime;
    file.candyGoals = {Flag::num_target_candy0, Flag::num_target_candy1, Flag::num_target_candy2, Flag::num_target_candy3};
    file.creamGoal = Flag::num_target_cream;
    file.fruitGoal = Flag::num_target_fruit0 + Flag::num_target_fruit1;
    file.fruitExits = Flag::list_fruit_points;
}

// Like the target, the barrier lands in static lists, here those of GameScene, and is copied out
// at once.
void readBarrier(LevelFile& file) {
    readSection(file, [&] {
        Tools_ReadWrite::getData_Barrier(file.level);
        return 0;
    });
    // Positions from 0: bricks 0 and 1, locks 2 and 3, ice 4 and 5, cream 6 to 10, virus and its
    // shooter 11 and 12, cats 13 and 14, wx 15 and 16.
    file.blockers = {GameScene::list_brick1,        GameScene::list_brick2, GameScene::list_lock1,
                     GameScene::list_lock2,         GameScene::list_ice1,   GameScene::list_ice2,
                     GameScene::list_cream1,        GameScene::list_cream2, GameScene::list_cream3,
                     GameScene::list_cream4,        GameScene::list_cream5, GameScene::list_virus,
                     GameScene::list_virus_shooter, GameScene::list_cat1,   GameScene::list_cat2,
                     GameScene::list_wx1,           GameScene::list_wx2};
}

LevelFile readLevel(const int chapter, const int level) {
    LevelFile file;
    file.chapter = chapter;
    file.level = level;
    // Must precede every reader below, as they are given the level number only and would otherwise
    // read from the chapter set last.
    GameScene::GAME_CHARPTER = chapter;
    readTarget(file);
    readBarrier(file);
    file.hidden = readSection(file, [&] { return Tools_ReadWrite::getData_Invisible(level); });
    file.doors = pairsOf(readSection(file, [&] { return Tools_ReadWrite::getData_Door(level); }));
    // The second argument picks the group: 1 for the right edges, 2 for the bottom edges.
    file.rightSticks = readSection(file, [&] { return Tools_ReadWrite::getData_Stick(level, 1); });
    file.bottomSticks = readSection(file, [&] { return Tools_ReadWrite::getData_Stick(level, 2); });
    file.spawnStops = readSection(file, [&] { return Tools_ReadWrite::getData_Distop(level); });
    file.timers = pairsOf(readSection(file, [&] { return Tools_ReadWrite::getData_Timer(level); }));
    return file;
}

// Every shipped file, read once for the whole suite.
class LevelFiles : public ::testing::Test {
protected:
    // Search paths and chapter are process-wide, so both are saved, changed for the reading and
    // put back; other suites in the same program would otherwise inherit them.
    static void SetUpTestSuite() {
        const std::vector<std::string> paths = engine::Files::instance().searchPaths();
        const int chapter = GameScene::GAME_CHARPTER;
        engine::Files::instance().setSearchPaths({GLIMMORA_ASSETS});
        {
            // Holds back the log while the files are read. The block ends its life before the
            // globals are restored, and faults are not lost, as readSection keeps them with each
            // file.
            const engine::LogCapture quiet;
            for (int c = 1; c <= kChapters; ++c) {
                // Chapter by chapter, level by level: file() computes its index from this order.
                for (int l = 1; l <= kLevels; ++l) files_.push_back(readLevel(c, l));
            }
        }
        GameScene::GAME_CHARPTER = chapter;
        engine::Files::instance().setSearchPaths(paths);
    }

    static const LevelFile& file(const int chapter, const int level) {
        // Both numbers count from 1: level 4-44 is at 3 * 48 + 43 = 187. There is no range check,
        // so callers must name a level that exists.
        return files_[static_cast<std::size_t>((chapter - 1) * kLevels + level - 1)];
    }

    static std::vector<LevelFile> files_;
};

std::vector<LevelFile> LevelFiles::files_;

// The problems found by `check` over every file, one line each.
template <class Check>
std::string problemsOf(const std::vector<LevelFile>& files, Check check) {
    // An empty result means that no file has a problem. Comparing it with "" makes a failure list
    // every offending level at once, for instance "2-17: no budget", instead of stopping at the
    // first.
    std::ostringstream problems;
    for (const LevelFile& file : files) {
        for (const std::string& problem : check(file)) problems << file.name() << ": " << problem << "\n";
    }
    return problems.str();
}

using Problems = std::vector<std::string>;

TEST_F(LevelFiles, AllThreeHundredEightyFourReadWithoutAFault) {
    // Asserted first, because a short list would let the per-file check pass on too few files.
    ASSERT_EQ(files_.size(), static_cast<std::size_t>(kChapters * kLevels));
    EXPECT_EQ(problemsOf(files_, [](const LevelFile& f) { return f.faults; }), "");
}

TEST_F(LevelFiles, EveryNamedCellIsOnTheGridAndShown) {
    EXPECT_EQ(problemsOf(files_,
                         [](const LevelFile& f) {
                             Problems problems;
                             // Hidden cells are only held to the grid; asking whether they are
                             // visible would reject them all.
                             for (const int k : f.hidden) {
                                 if (k < 0 || k >= kCells)
                                     problems.push_back("hidden " + std::to_string(k) + " is off the grid");
                             }
                             // One test covers two faults, as isVisible is false both for hidden
                             // cells and for numbers outside 0..80.
                             for (const int k : f.dressedAndMarkedCells()) {
                                 if (!f.isVisible(k))
                                     problems.push_back("cell " + std::to_string(k) + " is hidden or off the grid");
                             }
                             if (f.visibleCount() < 30) problems.push_back("fewer than 30 cells");
                             return problems;
                         }),
              "");
}

// A stick needs a cell on its other side: none under the bottom line, none
// right of the rightmost line.
TEST_F(LevelFiles, EveryStickHasACellOnItsOtherSide) {
    EXPECT_EQ(problemsOf(files_,
                         [](const LevelFile& f) {
                             Problems problems;
                             for (const int k : f.bottomSticks) {
                                 if (yOf(k) == kSide - 1 || !f.isVisible(k + kSide)) {
                                     problems.push_back("bottom stick on " + std::to_string(k));
                                 }
                             }
                             for (const int k : f.rightSticks) {
                                 // The column test is needed: right of cell 8 the sum gives 9, a
                                 // cell of the next line that may well be visible, and the stick
                                 // would pass.
                                 if (xOf(k) == kSide - 1 || !f.isVisible(k + 1)) {
                                     problems.push_back("right stick on " + std::to_string(k));
                                 }
                             }
                             return problems;
                         }),
              "");
}

// The entry's line runs unbroken from a top cell that makes candies; the exit
// lies lower on the board; nothing under the entry would be fed otherwise.
Problems doorProblems(const LevelFile& f) {
    Problems problems;
    std::set<int> exits;
    // Gathered first, since a door may be compared with the exit of one listed after it.
    for (const auto& door : f.doors) exits.insert(door.second);
    for (const auto& [entry, exit] : f.doors) {
        const std::string door = "door " + std::to_string(entry) + ">" + std::to_string(exit) + " ";
        if (!f.isVisible(entry) || !f.isVisible(exit)) problems.push_back(door + "joins a hidden slot");
        // Compares lines only; the exit may be in any column.
        if (yOf(exit) <= yOf(entry)) problems.push_back(door + "does not lead down");
        // The entry must be the lowest cell of its run. On the bottom line there is nothing below
        // to ask about.
        if (yOf(entry) < kSide - 1 && f.isVisible(entry + kSide)) problems.push_back(door + "has a cell under its entry");
        // Climbs from the entry while the cell above is visible, so `top` ends on the highest cell
        // of the unbroken run.
        int top = entry;
        while (yOf(top) > 0 && f.isVisible(top - kSide)) top -= kSide;
        // Looks past the gap for a visible cell higher in the column. With 66 as entry, 57 shown
        // and 48 hidden, top is 57; if 39 is shown, the column has a second run above and this one
        // does not begin at the column's first cell.
        const bool topIsFirst = [&] {
            for (int k = top - kSide; k >= 0; k -= kSide) {
                if (f.isVisible(k)) return false;
            }
            return true;
        }();
        const bool spawns = std::find(f.spawnStops.begin(), f.spawnStops.end(), top) == f.spawnStops.end();
        // The line counts as fed only if its top is the column's first visible cell, is no spawn
        // stop and is not the exit of a door.
        if (!topIsFirst || !spawns || exits.count(top)) problems.push_back(door + "is on a line nothing feeds");
    }
    return problems;
}

TEST_F(LevelFiles, DoorsLeadDownFromAFedLine) { EXPECT_EQ(problemsOf(files_, doorProblems), ""); }

TEST_F(LevelFiles, FruitLeaveAtTheBottomOfTheirLines) {
    EXPECT_EQ(problemsOf(files_,
                         [](const LevelFile& f) {
                             Problems problems;
                             if (f.fruitGoal > 0 && f.fruitExits.empty()) problems.push_back("fruit with no exit");
                             const std::set<int> dressed = f.dressedCells();
                             for (const int k : f.fruitExits) {
                                 // The same idea of a bottom as for sticks and doors: the last
                                 // line of the grid, or a cell with a hidden slot under it.
                                 const bool bottom = yOf(k) == kSide - 1 || !f.isVisible(k + kSide);
                                 if (!bottom) problems.push_back("exit " + std::to_string(k) + " has a cell under it");
                                 // Only blockers and timer bombs count as blocking; a door or
                                 // stick on the exit is not looked at here.
                                 if (dressed.count(k)) problems.push_back("exit " + std::to_string(k) + " is blocked");
                             }
                             return problems;
                         }),
              "");
}

TEST_F(LevelFiles, GoalsAreWithinReachOfTheColoursAndBlockers) {
    EXPECT_EQ(problemsOf(files_,
                         [](const LevelFile& f) {
                             Problems problems;
                             if (f.colours < 3 || f.colours > 5)
                                 problems.push_back("colours " + std::to_string(f.colours));
                             if (f.budget <= 0) problems.push_back("no budget");
                             // With three colours in play the slots 0 to 2 can be collected, so a
                             // goal above 0 in slot 3 could never be met.
                             for (int slot = 0; slot < 4; ++slot) {
                                 if (f.candyGoals[static_cast<std::size_t>(slot)] > 0 && slot >= f.colours) {
                                     problems.push_back("candy goal for colour " + std::to_string(slot) + " not in play");
                                 }
                             }
                             std::size_t cream = 0;
                             // Positions of cream1 to cream5 in the list built by readBarrier.
                             for (std::size_t code = 6; code <= 10; ++code) cream += f.blockers[code].size();
                             if (static_cast<std::size_t>(f.creamGoal) > cream)
                                 problems.push_back("more cream asked than laid");
                             // Bombs with fewer than five moves are reported; exactly five is
                             // accepted.
                             for (const auto& [cell, moves] : f.timers) {
                                 if (moves < 5) problems.push_back("timer bomb on " + std::to_string(cell) + " too short");
                             }
                             return problems;
                         }),
              "");
}

// --- Levels the game treats specially ---

struct TutorialBoard {
    // A level of chapter 1; the chapter is not stored, and the test passes it itself.
    int level;
    // Number of colours expected in the table, pinned so that a changed table is noticed here.
    std::size_t tableSize;
    std::vector<int> shownCells;  // the tutorial copies these candies
    int first;                    // the guided swap
    // The cell the first one changes places with. In all four entries it lies directly above, nine
    // less: 49 and 40, 57 and 48, 48 and 39, 67 and 58.
    int partner;
};

const TutorialBoard kTutorials[] = {
    {1, 34, {39, 41, 49, 40}, 49, 40},
    {2, 52, {47, 48, 50, 49, 57}, 57, 48},
    {3, 49, {39, 46, 47, 48, 57, 66}, 48, 39},
    {4, 55, {58, 65, 66, 67, 68, 69}, 67, 58},
};

// The opening colours of a tutorial board, -1 on hidden slots.
std::array<int, kCells> tableColours(const LevelFile& f, const std::vector<int>& table) {
    // Colours are dealt to visible cells in cell order and a hidden slot uses none up: with 0 to 2
    // hidden, cell 3 gets the first colour. Cells left when the table runs out keep -1, the same
    // as hidden ones.
    std::array<int, kCells> colours;
    colours.fill(-1);
    std::size_t next = 0;
    for (int k = 0; k < kCells; ++k) {
        if (f.isVisible(k) && next < table.size()) colours[static_cast<std::size_t>(k)] = table[next++];
    }
    return colours;
}

bool lineThrough(const std::array<int, kCells>& colours, const int k) {
    const int c = colours[static_cast<std::size_t>(k)];
    // Counts the neighbours of the same colour in one direction, without k itself, up to the first
    // different cell or the edge. Working on x and y keeps a run from wrapping onto the next line.
    const auto run = [&](const int dx, const int dy) {
        int n = 0;
        for (int x = xOf(k) + dx, y = yOf(k) + dy; x >= 0 && x < kSide && y >= 0 && y < kSide; x += dx, y += dy) {
            if (colours[static_cast<std::size_t>(y * kSide + x)] != c) break;
            ++n;
        }
        return n;
    };
    // Two matching neighbours along one axis make three with the cell itself. If 49, 50 and 51
    // share a colour, the run to the right of 49 is 2, which is enough. The colour test comes
    // first so that adjoining hidden slots, all -1, are not taken for a line.
    return c >= 0 && (run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2);
}

TEST_F(LevelFiles, TutorialBoardsFitTheirColourTablesAndTeachALine) {
    for (const TutorialBoard& t : kTutorials) {
        const LevelFile& f = file(1, t.level);
        const std::vector<int>* table = tutorialColors(1, t.level);
        // Stops the test here, as the table is dereferenced in the lines that follow.
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->size(), t.tableSize);
        // The table may be longer than the board but not shorter, or the last cells would have no
        // colour of their own.
        EXPECT_LE(static_cast<std::size_t>(f.visibleCount()), t.tableSize) << f.name();
        const std::set<int> dressed = f.dressedCells();
        for (const int k : t.shownCells) {
            EXPECT_TRUE(f.isVisible(k) && !dressed.count(k)) << f.name() << " cell " << k;
        }
        // A copy for this level, which the swap below may change freely.
        std::array<int, kCells> colours = tableColours(f, *table);
        for (int k = 0; k < kCells; ++k)
            EXPECT_FALSE(lineThrough(colours, k)) << f.name() << " opens with a line at " << k;
        // Plays the guided swap on the colours alone, after the opening board has been found free
        // of lines, so a line found next is the swap's doing.
        std::swap(colours[static_cast<std::size_t>(t.first)], colours[static_cast<std::size_t>(t.partner)]);
        // Either end will do: the line may form where the first candy lands or where its partner
        // does.
        EXPECT_TRUE(lineThrough(colours, t.first) || lineThrough(colours, t.partner)) << f.name();
    }
}

TEST_F(LevelFiles, CellsTheGameFillsItselfAreShownAndClear) {
    struct Clear {
        // Both ends of the range are included, so 54 to 80 is 27 cells, three full lines.
        int chapter, level, from, to;
    };
    // 1-5 puts a colour bomb and a striped candy in cells 10 and 11; 4-44 opens
    // with its three bottom lines empty.
    for (const Clear& c : {Clear{1, 5, 10, 11}, Clear{4, 44, 54, 80}}) {
        const LevelFile& f = file(c.chapter, c.level);
        const std::set<int> dressed = f.dressedCells();
        for (int k = c.from; k <= c.to; ++k) EXPECT_TRUE(f.isVisible(k) && !dressed.count(k)) << f.name() << " cell " << k;
    }
}

// --- Set-up ---

// Every level opened as the game opens it, with one seed: the set-up must
// find a move (it refills until it does, and says so when it gives up).
TEST(LevelFilesSetUp, EveryLevelSetsUpWithAMoveToMake) {
    const auto start = std::chrono::steady_clock::now();
    std::string problems;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevels; ++level) {
            // A new log for each level, since its text is searched below and an older message
            // would be blamed on the wrong level.
            std::ostringstream log;
            // The last value is the seed, 1 for every level, so a failing set-up can be repeated.
            lab::LevelSession session({GLIMMORA_ASSETS, chapter, level, 1}, log);
            std::string error;
            const std::string name = std::to_string(chapter) + "-" + std::to_string(level);
            if (!session.open(error)) {
                problems += name + ": " + error + "\n";
                // A level that did not open has no board to ask for a move, so the loop goes on to
                // the next.
                continue;
            }
            // A set-up can succeed and still have complained, so the log is searched for the two
            // messages besides the check of the board itself.
            const std::string text = log.str();
            if (text.find("unplayable") != std::string::npos) problems += name + ": no move found\n";
            if (text.find("bad level file") != std::string::npos) problems += name + ": reader fault\n";
            // 4-44 empties its bottom lines after the check; its board moves once play starts.
            if (!(chapter == 4 && level == 44) && !Match::hasMatch()) problems += name + ": no move on the board\n";
        }
    }
    // Compared once after the loops, so that one run names every level that fails.
    EXPECT_EQ(problems, "");
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The time is only recorded in the test report. No limit is set on it, so a slow machine does
    // not fail the test.
    RecordProperty("setup_seconds", std::to_string(seconds));
}

}  // namespace
