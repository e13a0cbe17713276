// The generator's own rules: refill reach, opening moves, the file format,
// mirrored placement, the draft checks, the order blockers arrive in and
// come back, and what the drawn levels carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "budget.h"
#include "checks.h"
#include "designer.h"
#include "level.h"
#include "opening_moves.h"
#include "placer.h"
#include "refill.h"
#include "shapes.h"
#include "syllabus.h"

namespace levelgen {
namespace {

// Starts a test from a bare board: only the outline and its doors come from the shape. Its spawn
// stops are not copied, so a test on an outline that has them must set them itself.
Level levelOn(const std::string& shapeName) {
    const Shape& shape = shapeNamed(shapeName);
    Level level;
    level.hidden = ~shape.visible;
    level.doors = shape.doors;
    level.budget = 20;
    return level;
}

// Hidden cells are masked out first, so an empty result means that refill reaches every visible
// cell. The tests compare whole vectors, so the order of the cells counts too.
std::vector<int> neverRefilled(const Level& level) { return cellsOf(~level.hidden & ~refilledCells(level)); }

// --- Refill ---

TEST(Refill, AShelfOfThreeSticksStarvesTheCellUnderItsMiddle) {
    Level level = levelOn("full");
    // Cell (4, 3) has a stick right above it, and both cells a slide could start from, (3, 2) and
    // (5, 2), have one as well. Its neighbours (3, 3) and (5, 3) still have an open side at (2, 2)
    // and (6, 2).
    level.bottomSticks = {cellAt(3, 2), cellAt(4, 2), cellAt(5, 2)};
    EXPECT_EQ(neverRefilled(level), std::vector<int>{cellAt(4, 3)});
    level.bottomSticks.pop_back();  // two sticks: both cells under them are fed by a slide
    EXPECT_EQ(neverRefilled(level), std::vector<int>{});
}

TEST(Refill, DoorsFeedTheLinesUnderAHiddenGap) {
    Level level = levelOn("gate");
    EXPECT_EQ(neverRefilled(level), std::vector<int>{});
    level.doors.clear();
    // The starved part narrows going down: three cells in row 5, then only the middle one in row
    // 6. Cells (3, 6) and (5, 6) get slides from the lines outside the gap, while both upper
    // neighbours of (4, 6) stay empty themselves.
    EXPECT_EQ(neverRefilled(level), (std::vector<int>{cellAt(3, 5), cellAt(4, 5), cellAt(5, 5), cellAt(4, 6)}));
}

TEST(Refill, NothingPassesAVirusShooter) {
    Level level = levelOn("full");
    // Line 4 starts in a chimney two cells deep, so only its top feeds it.
    level.hidden |= setOf({cellAt(3, 0), cellAt(5, 0), cellAt(3, 1), cellAt(5, 1)});
    // Sitting on the chimney's top cell, the shooter cuts off the line's only source. Cell (4, 3)
    // recovers because its upper neighbours (3, 2) and (5, 2) are visible, unlike (3, 1) and (5,
    // 1) above (4, 2).
    level.list(Blocker::VirusShooter) = {cellAt(4, 0)};
    // The shooter's own cell, the chimney under it and the cell below, which
    // no slide reaches from the hidden sides; the next one down is fed again.
    EXPECT_EQ(neverRefilled(level), (std::vector<int>{cellAt(4, 0), cellAt(4, 1), cellAt(4, 2)}));
}

TEST(Refill, EveryOutlineOfTheCatalogueIsRefilledEverywhere) {
    for (const Shape& shape : shapeCatalogue()) {
        Level level;
        level.hidden = ~shape.visible;
        level.doors = shape.doors;
        // levelOn leaves the spawn stops out, so the level is built here by hand. With them set, a
        // line whose top is switched off has to be fed by slides alone to pass.
        level.spawnStops = shape.spawnStops;
        EXPECT_EQ(neverRefilled(level), std::vector<int>{}) << shape.name;
    }
}

// --- Opening moves ---

TEST(OpeningMoves, AnOpenBoardAlmostAlwaysHasOne) {
    Level level = levelOn("full");
    // The bound stays a little under 1 because a board with random colours can come up without a
    // move.
    EXPECT_GT(openingMoveRate(level, 200, 3), 0.95);
}

TEST(OpeningMoves, IceEverywhereButTwoCellsLeavesNone) {
    Level level = levelOn("full");
    // Only cells 0 and 1 stay free, so any line of three would have to take in an iced candy. The
    // exact 0 expects that no such swap counts as a move.
    for (int k = 2; k < kCellCount; ++k) level.list(Blocker::Ice1Layer).push_back(k);
    EXPECT_EQ(openingMoveRate(level, 50, 3), 0.0);
}

// --- File format ---

TEST(LevelText, CellListsWriteRunsOfThreeOrMoreAsRanges) {
    struct Case {
        std::vector<int> cells;
        std::string text;
    };
    // The last two lists end inside a run, one of four cells and one of two. A writer that
    // finishes a run only when it meets the next gap would drop those cells.
    const Case cases[] = {
        {{}, ""}, {{5}, "5"}, {{1, 2}, "1,2"}, {{1, 2, 3, 7, 9, 10, 11, 12}, "1~3,7,9~12"}, {{4, 6, 7}, "4,6,7"}};
    for (const Case& c : cases) EXPECT_EQ(cellListText(c.cells), c.text);
}

TEST(LevelText, EverySectionHasItsTagBracketsAndNullWhenEmpty) {
    Level level;
    level.budget = 30;
    level.scoreGoal = 9000;
    level.colours = 4;
    level.candyGoals = {20, 0, 0, 5};
    // One-layer bricks belong in the second pair of brackets after brick, and the run 30, 31, 32
    // is written as 30~32. The first pair stays empty but is still written.
    level.list(Blocker::Brick1Layer) = {30, 31, 32};
    level.hidden = setOf({0, 8});
    level.timers = {{40, 12}};
    level.bottomSticks = {10};
    // The whole text is compared, so spacing, order and line ends count as well. A section with
    // nothing in it reads [null], but a half-filled one such as stick keeps () for its empty half.
    EXPECT_EQ(levelText(level),
              "target       [(mode:M)__(num:30)__(score:9000)__(color:4)__(brick:y)__(f0:0,f1:0,())__"
              "(c0:20,c1:0,c2:0,c3:5)__(cream:0)__(king:0)]\n"
              "barrier      {brick:()(30~32)__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
              "invisible    [0,8]\n"
              "door         [null]\n"
              "stick        [()(10)]\n"
              "distop       [null]\n"
              "timer        [(40,12)]\n");
}

// --- Placement ---

TEST(Placer, TakesCellsInMirroredPairsAndNeverTwice) {
    // A fixed seed makes the draw the same on every run.
    Random random(7);
    Placer placer(shapeNamed("full").visible, setOf({cellAt(4, 4)}), random);
    const std::vector<int> first = placer.take(placer.all(), 10);
    // This has to stop the test: with an empty list the mirror loop below would pass without
    // checking a single cell.
    ASSERT_EQ(first.size(), 10u);
    const CellSet taken = setOf(first);
    for (const int k : first) EXPECT_TRUE(taken.test(mirrored(k))) << k;
    EXPECT_FALSE(taken.test(cellAt(4, 4)));  // kept clear
    // The same request is made again on the same placer, which must remember what it handed out.
    // The two draws may not share a cell.
    const std::vector<int> second = placer.take(placer.all(), 10);
    EXPECT_TRUE((setOf(second) & taken).none());
}

// --- Draft checks ---

struct BrokenLevel {
    // The label is shown only when a case fails. breakIt is a plain function pointer, so the
    // lambdas in the table cannot capture anything, and problem is only a part of the expected
    // message.
    const char* what;
    void (*breakIt)(Level&);
    const char* problem;
};

TEST(Checks, NameWhatADraftBreaks) {
    const BrokenLevel cases[] = {
        {"stick under the bottom line", [](Level& l) { l.bottomSticks = {cellAt(2, 8)}; },
         "bottom stick on the bottom line"},
        {"stick right of the last line", [](Level& l) { l.rightSticks = {cellAt(8, 3)}; },
         "right stick on the rightmost line"},
        {"fruit exit up the board",
         [](Level& l) {
             l.fruit0 = 2;
             l.fruitExits = {cellAt(4, 4)};
         },
         "is not the bottom of its line"},
        {"candy goal for colour 4 of 3",
         [](Level& l) {
             l.colours = 3;
             // Goals are indexed from colour 0, so with three colours slots 0 to 2 are in play and
             // the 10 in slot 3 is not.
             l.candyGoals = {0, 0, 0, 10};
         },
         "a candy goal for a colour not in play"},
        {"two blockers on a cell",
         [](Level& l) {
             l.list(Blocker::Lock) = {20};
             // Each kind of blocker has its own list, so nothing in Level itself keeps cell 20
             // from being in two of them.
             l.list(Blocker::Ice1Layer) = {20};
         },
         "cell 20 has two blockers"},
        {"door leading up",
         [](Level& l) {
             // The first cell of a door pair is where candies enter and the second where they come
             // out, so going from row 6 to row 2 leads up.
             l.doors = {{cellAt(4, 6), cellAt(4, 2)}};
         },
         "does not lead downwards"},
        {"cell named off the board", [](Level& l) { l.list(Blocker::Wx) = {81}; }, "cell 81 is off the grid"},
        // Every line passes an iced candy on its way down: once the cells under
        // the ice have emptied, nothing is left to break it (6-44 got stuck so).
        {"ice across the top line",
         [](Level& l) {
             for (int x = 0; x < 9; ++x) l.list(Blocker::Ice1Layer).push_back(cellAt(x, 0));
         },
         "is fed only through iced or locked candies"},
    };
    for (const BrokenLevel& c : cases) {
        // Every case gets a fresh board, so one case's damage cannot set off another's message.
        Level level = levelOn("full");
        c.breakIt(level);
        // Default demands ask for nothing special, which leaves only the rules that hold for every
        // level.
        const std::vector<std::string> problems = levelProblems(level, LevelDemands{});
        std::string all;
        // One change may break several rules at once. The problems are joined so that the expected
        // one can be found anywhere among them.
        for (const std::string& p : problems) all += p + "; ";
        EXPECT_NE(all.find(c.problem), std::string::npos) << c.what << ": " << all;
    }
    // The untouched board must report nothing, which shows that the problems above come from
    // breakIt and not from the starting board.
    EXPECT_EQ(levelProblems(levelOn("full"), LevelDemands{}), std::vector<std::string>{});
}

// --- Syllabus ---

struct Arrival {
    Feature feature;
    int chapter;
    int level;
};

// Repeats the table in syllabus.cpp, which is private to that file. Moving a blocker's first level
// means changing both.
constexpr Arrival kArrivals[] = {
    {Feature::Ice, 1, 13},     {Feature::Lock, 1, 25},       {Feature::Brick, 2, 1}, {Feature::Fruit, 2, 25},
    {Feature::Cream, 3, 1},    {Feature::Cat, 4, 1},         {Feature::Wx, 4, 25},   {Feature::Virus, 5, 1},
    {Feature::Shooter, 5, 17}, {Feature::ThickCream, 5, 37}, {Feature::Door, 6, 1},  {Feature::Stick, 6, 17},
    {Feature::Timer, 7, 1},    {Feature::SpawnStop, 7, 25},
};

std::string nameOf(const int chapter, const int level) { return std::to_string(chapter) + "-" + std::to_string(level); }

TEST(Syllabus, EachBlockerArrivesAloneOnItsLevelAndNeverBefore) {
    for (const Arrival& a : kArrivals) {
        const Recipe first = recipeFor(a.chapter, a.level);
        // addFeatures returns early during a blocker's first six levels, so nothing older joins
        // it. An arrival moved to a review level such as 15 or 21, where level % 6 is 3, would
        // find the recipe without its own blocker.
        EXPECT_EQ(first.features, std::set<Feature>{a.feature}) << featureName(a.feature);
        EXPECT_TRUE(first.firstOfItsKind) << featureName(a.feature);
        EXPECT_FALSE(first.timed) << featureName(a.feature);
        for (int chapter = 1; chapter <= a.chapter; ++chapter) {
            // Earlier chapters are searched whole, the blocker's own only up to the level before
            // it. For Lock at 1-25 that is 1-1 to 1-24; for Brick at 2-1 the last level is 0 and
            // chapter 2 is skipped.
            const int last = chapter < a.chapter ? kLevelsPerChapter : a.level - 1;
            for (int level = 1; level <= last; ++level) {
                EXPECT_FALSE(recipeFor(chapter, level).features.count(a.feature))
                    << featureName(a.feature) << " on " << nameOf(chapter, level);
            }
        }
    }
}

// Fruit and wx pieces are known by the middle of the game, and no blocker
// is dropped once learnt: each comes back in every later chapter.
TEST(Syllabus, EveryBlockerComesBackInEachChapterAfterItsOwn) {
    for (const Arrival& a : kArrivals) {
        if (a.feature == Feature::Fruit || a.feature == Feature::Wx) {
            EXPECT_LE(a.chapter, 4) << featureName(a.feature);
        }
        for (int chapter = a.chapter + 1; chapter <= kChapters; ++chapter) {
            int levels = 0;
            for (int level = 1; level <= kLevelsPerChapter; ++level)
                levels += recipeFor(chapter, level).features.count(a.feature) > 0;
            // pickOlder favours the blocker shown least so far, which is what gives each its turn.
            // A new clash or a shorter list of extras can push one below three levels.
            EXPECT_GE(levels, 3) << featureName(a.feature) << " in chapter " << chapter;
        }
    }
}

TEST(Syllabus, ClocksBombsAndFruitMixWhereTheGameAllowsIt) {
    bool bombsOnTheClock = false;
    int fruitWithOthersByChapter4 = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        int timed = 0;
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const Recipe r = recipeFor(chapter, level);
            const std::string name = nameOf(chapter, level);
            timed += r.timed;
            // The first such level is 7-6, which is on the clock while Timer is the chapter's
            // newest blocker. Later ones rely on kTimedBombLevels.
            bombsOnTheClock |= r.timed && r.features.count(Feature::Timer);
            if (r.features.count(Feature::Fruit)) {
                // Fruit ride whole lines down: nothing may hold a line still, cut it
                // or stand on the bottom cells where fruit leave.
                for (const Feature still :
                     {Feature::Door, Feature::Lock, Feature::Ice, Feature::Stick, Feature::Shooter}) {
                    EXPECT_FALSE(r.features.count(still)) << name << " " << featureName(still);
                }
                // More than one feature means that fruit have company. Up to chapter 4 that can be
                // Brick, Cream, Cat or Wx, as clash rules out Ice and Lock.
                fruitWithOthersByChapter4 += chapter <= 4 && r.features.size() > 1;
            }
            EXPECT_FALSE(r.features.count(Feature::Door) && r.features.count(Feature::SpawnStop)) << name;
            EXPECT_GE(r.colours, 3) << name;
            EXPECT_LE(r.colours, 5) << name;
        }
        if (chapter > 1) {
            // Chapter 1 is left out because planChapter never puts it on the clock.
            EXPECT_GE(timed, 3) << "chapter " << chapter;
        }
    }
    EXPECT_TRUE(bombsOnTheClock);
    EXPECT_GE(fruitWithOthersByChapter4, 5);
}

// --- Designer ---

bool carries(const Level& level, const Feature feature) {
    const auto any = [&](std::initializer_list<Blocker> kinds) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const Blocker b) { return !level.list(b).empty(); });
    };
    // There is no default case, so a compiler that warns about unhandled enum values will point
    // out a new Feature here.
    switch (feature) {
        case Feature::Ice: return any({Blocker::Ice2Layers, Blocker::Ice1Layer});
        case Feature::Lock: return any({Blocker::Lock});
        case Feature::Brick: return level.hasBricks();
        // Fruit need both a piece to bring down and a cell to leave by; either one alone does not
        // count.
        case Feature::Fruit: return level.fruit0 + level.fruit1 > 0 && !level.fruitExits.empty();
        case Feature::Cream:
            return any({Blocker::Cream4Layers, Blocker::Cream3Layers, Blocker::Cream2Layers, Blocker::Cream1Layer});
        case Feature::ThickCream: return any({Blocker::Cream5Layers});
        case Feature::Cat: return any({Blocker::SmallCat, Blocker::BigCat});
        case Feature::Wx: return any({Blocker::Wx});
        case Feature::Virus: return any({Blocker::Virus});
        case Feature::Shooter: return any({Blocker::VirusShooter});
        case Feature::Door: return !level.doors.empty();
        case Feature::Stick: return !level.rightSticks.empty() || !level.bottomSticks.empty();
        case Feature::Timer: return !level.timers.empty();
        case Feature::SpawnStop: return !level.spawnStops.empty();
    }
    return false;
}

// What a recipe asks is what its file puts on the board, and nothing more;
// timer bombs on a timed level go off within the swaps its clock allows.
TEST(Designer, EveryLevelCarriesExactlyTheFeaturesOfItsRecipe) {
    // A feature missing from this list would go unchecked, so a new one has to be added here as
    // well as in carries.
    constexpr Feature kAll[] = {Feature::Ice,  Feature::Lock,  Feature::Brick, Feature::Fruit,    Feature::Cream,
                                Feature::Cat,  Feature::Wx,    Feature::Virus, Feature::Shooter,  Feature::ThickCream,
                                Feature::Door, Feature::Stick, Feature::Timer, Feature::SpawnStop};
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const std::optional<Level> drawn = drawnLevel(chapter, level);
            if (!drawn || (chapter == 1 && level <= 5)) continue;  // the lessons are laid out by hand
            const Recipe recipe = recipeFor(chapter, level);
            const std::string name = nameOf(chapter, level);
            for (const Feature f : kAll) {
                const bool asked = recipe.features.count(f) > 0;
                // Thick cream lays thinner layers beside its five-layer ones.
                if (f == Feature::Cream && recipe.features.count(Feature::ThickCream)) continue;
                // Comparing for equality catches both a blocker that was asked for but not placed
                // and one that was placed without being asked for.
                EXPECT_EQ(carries(*drawn, f), asked) << name << " " << featureName(f);
            }
            EXPECT_EQ(drawn->moveMode, !recipe.timed) << name;
            for (const auto& [cell, moves] : drawn->timers) {
                // The budget is in swaps in move mode and in seconds on the clock, so seconds are
                // turned into swaps before the comparison.
                const double swaps = drawn->moveMode ? drawn->budget : drawn->budget / kSecondsPerMove;
                // A bomb set higher than this could never go off before the level ends. With a
                // budget of 30 swaps, a bomb of 30 passes and one of 31 fails.
                EXPECT_LE(moves, swaps) << name << " timer bomb on cell " << cell;
            }
        }
    }
}

}  // namespace
}  // namespace levelgen
