/*
 * Turns the recipe of a level into a finished board. An outline is chosen first, blockers are laid
 * on it, goals follow from the room they leave, and the budget and bomb counts follow from the
 * goals. An attempt number fixes the seed, so a draft can be drawn again from its number alone.
 * Attempts that break a rule are skipped, and later draws carry on the search after the attempt
 * that passed before them. The text for a level file comes from the draft settled by the
 * measurements.
 */
#include "designer.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "bands.h"
#include "board_dressing.h"
#include "budget.h"
#include "checks.h"
#include "measurement.h"
#include "placer.h"
#include "shapes.h"

namespace levelgen {

namespace {

using B = Blocker;

// Attempts run from 0 to 399 and are shared by all draws of a level, so a later draw has fewer
// left to search.
constexpr int kAttempts = 400;
constexpr double kScorePerCandy = 200;
constexpr int kMostOfAColour = 95;

bool has(const Recipe& recipe, const Feature feature) { return recipe.features.count(feature) > 0; }

// --- Outline ---

int highestTier(const double difficulty) { return difficulty < 0.18 ? 0 : difficulty < 0.38 ? 1 : 2; }

bool fits(const Shape& shape, const Recipe& recipe, const LevelDemands& demands) {
    const bool doors = has(recipe, Feature::Door);
    // Doors come with the outline and are not placed later, so an outline with doors serves only
    // door recipes, and the other way round.
    if (doors != !shape.doors.empty()) return false;
    // Outlines with doors are let off the tier limit; for the rest, difficulty 0.2 allows tiers 0
    // and 1.
    if (!doors && shape.tier > highestTier(recipe.difficulty)) return false;
    // Fruit ride whole lines down; legs and waists trap them.
    if (has(recipe, Feature::Fruit) && (!shape.hasWholeLines() || shape.tier > 1)) return false;
    // draft() passes these same tops to the dressing, so there must be at least one.
    if (has(recipe, Feature::SpawnStop) && sideFedTops(shape).empty()) return false;
    if (shape.cellCount() > demands.maxCells) return false;
    // Several blockers need room.
    if (recipe.features.size() >= 3 && shape.cellCount() < 60) return false;
    // The cells the level must keep plain have to be on the board at all.
    return std::all_of(demands.plainCells.begin(), demands.plainCells.end(),
                       [&](const int k) { return shape.visible.test(k); });
}

const Shape& chooseShape(const Recipe& recipe, const LevelDemands& demands, Random& random) {
    std::vector<const Shape*> fitting;
    for (const Shape& shape : shapeCatalogue()) {
        if (fits(shape, recipe, demands)) fitting.push_back(&shape);
    }
    // The fitting list depends on the recipe and demands, not on the seed, so another attempt
    // could not help. The exception passes straight through designFrom().
    if (fitting.empty())
        throw std::logic_error("no outline fits level " + std::to_string(recipe.chapter) + "-" +
                               std::to_string(recipe.level));
    return *random.pick(fitting);
}

// --- Goals ---

// A first level of a blocker shows a little of it.
double amount(const Recipe& recipe) { return recipe.firstOfItsKind ? 0.0 : recipe.difficulty; }

// Candies of one asked-for colour the bot gathers a move on an open board,
// its specials and cascades included.
double botCandiesPerMove(const int colours) { return colours >= 5 ? 4.0 : colours == 4 ? 9.0 : 30.0; }

// The candy goals set how long a level is: enough candies of the asked-for
// colours for the moves the level aims at, fewer where blockers take cells.
void candyGoals(const Recipe& recipe, Level& level, Random& random, const double moves) {
    // A first level of a blocker gets 0 here and so starts from one colour, whatever its
    // difficulty.
    const double d = amount(recipe);
    // There are goals for colours 0 to 3 only; with three colours in play, slot 3 must not be
    // asked for.
    const int slotsInPlay = std::min(4, level.colours);
    std::vector<int> order = {0, 1, 2, 3};
    order.resize(static_cast<std::size_t>(slotsInPlay));
    random.shuffle(order);
    const int visible = kCellCount - static_cast<int>(level.hidden.count());
    int taken = 0;
    for (const auto& cells : level.blockers) taken += static_cast<int>(cells.size());
    // Share of the board that yields candies. 81 visible cells with 20 under blockers give 1 -
    // 20/81, about 0.75; a small outline lowers it again. The floors of 0.4 and 0.6 keep a crowded
    // or tiny board from bringing the goals near zero.
    const double open = std::clamp(1.0 - static_cast<double>(taken) / std::max(1, visible), 0.4, 1.0) *
                        std::clamp(visible / 81.0, 0.6, 1.0);
    // Colours asked for together are gathered together, not one after the
    // other; goals stay under 100, so a long level asks for one colour more.
    const double alone = moves * botCandiesPerMove(level.colours) * open;
    // Candies asked of each colour when k are asked together. 30 moves on an open board of five
    // colours give 120 for one colour, 96 each for two and 80 each for three. The loop below
    // passes over 120 and 96, both above 95, and stops at three colours.
    const auto perSlot = [&](const int k) { return alone / (1.0 + 0.25 * (k - 1)); };
    int slots = std::min(slotsInPlay, 1 + (d > 0.3) + (d > 0.6));
    while (slots < slotsInPlay && perSlot(slots) > kMostOfAColour) ++slots;
    for (int i = 0; i < slots; ++i) {
        // Goals are multiples of five, from 10 to 95.
        const int count = static_cast<int>(std::lround(perSlot(slots) / 5.0)) * 5;
        level.candyGoals[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = std::clamp(count, 10,
                                                                                                    kMostOfAColour);
    }
}

// Bricks are a goal by being on the board; cream and fruit count only through their goal numbers.
bool hasBlockerGoal(const Level& level) {
    return level.hasBricks() || level.creamGoal > 0 || level.fruit0 + level.fruit1 > 0;
}

// Only blockers that take the place of a candy are subtracted. Ice, locks and bricks are left out,
// as their cells still count as holding one.
int candiesAtStart(const Level& level, const LevelDemands& demands) {
    int candies = kCellCount - static_cast<int>(level.hidden.count());
    for (const B filling :
         {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer, B::Virus, B::VirusShooter}) {
        candies -= static_cast<int>(level.list(filling).size());
    }
    // The cells from kFirstEmptyCell to the last start without candies.
    if (demands.emptyBottom) candies -= kCellCount - kFirstEmptyCell;
    return candies;
}

// Timer bombs count swaps; on a level against the clock, as many as its
// seconds leave time for.
void setTimerCounts(Level& level) {
    const int moves = level.moveMode ? level.budget : static_cast<int>(level.budget / kSecondsPerMove);
    for (std::size_t i = 0; i < level.timers.size(); ++i) {
        // Later bombs get four more swaps each, and none gets under seven: 30 moves give 15, 19,
        // 23, while 10 moves give 7, 9, 13.
        level.timers[i].second = std::max(7, moves / 2 + 4 * static_cast<int>(i));
    }
}

// A blocker the recipe asks for that found no room on the drawn board.
std::string missingFeature(const Level& level, const Recipe& recipe) {
    // Reads the board and not the recipe, so a blocker counts as placed only if it is really
    // there. The first one missing is enough to reject the draft.
    const std::set<Feature> shown = featuresOf(level);
    for (const Feature feature : recipe.features) {
        if (!shown.count(feature)) return "no room for the " + featureName(feature);
    }
    return "";
}

}  // namespace

LevelDesigner::LevelDesigner(const Recipe& recipe) : recipe_(recipe), demands_(demandsOf(recipe.chapter, recipe.level)) {}

// All steps draw from the one random stream, so adding, removing or moving a step that draws
// numbers changes what the later steps get, and with it the boards of existing levels.
Level LevelDesigner::draft(Random& random) const {
    const Shape& shape = chooseShape(recipe_, demands_, random);
    Level level;
    level.moveMode = !recipe_.timed;
    level.colours = recipe_.colours;
    level.hidden = ~shape.visible;
    level.doors = shape.doors;
    level.spawnStops = shape.spawnStops;

    // Plain cells and both ends of each door are handed to the placer as cells to keep.
    CellSet kept = setOf(demands_.plainCells);
    for (const auto& [entry, exit] : shape.doors) kept |= setOf({entry, exit});
    Placer placer(shape.visible, kept, random);
    BoardDressing dressing(recipe_, level, placer, random);
    // Blockers that fill their cell go first, so bricks find the cells left under candies.
    if (has(recipe_, Feature::Fruit)) dressing.fruitExits();
    if (has(recipe_, Feature::SpawnStop)) dressing.spawnStops(sideFedTops(shape));
    if (has(recipe_, Feature::Shooter)) dressing.shooters();
    if (has(recipe_, Feature::Virus)) dressing.viruses();
    if (has(recipe_, Feature::Cream) || has(recipe_, Feature::ThickCream))
        dressing.cream(has(recipe_, Feature::ThickCream));
    if (has(recipe_, Feature::Brick)) dressing.bricks();
    if (has(recipe_, Feature::Timer)) dressing.timers();
    if (has(recipe_, Feature::Ice)) dressing.ice();
    if (has(recipe_, Feature::Lock)) dressing.locks();
    if (has(recipe_, Feature::Cat)) dressing.cats();
    if (has(recipe_, Feature::Wx)) dressing.wx();
    if (has(recipe_, Feature::Stick)) dressing.sticks();

    // Every level past the lessons has its length set by candies to gather;
    // blocker goals come on top of that.
    const bool lesson = recipe_.chapter == 1 && recipe_.level <= 5;
    // Other goals take moves too, so candies get 70% of the aim: 21 moves of 30. The recipe's king
    // goal is asked for here because the level's own is set only further down.
    const double moves = aimedMoves(recipe_.chapter, recipe_.level) *
                         (hasBlockerGoal(level) || level.kingGoal > 0 || recipe_.kingGoal ? 0.7 : 1.0);
    if (recipe_.candyGoal || !lesson) candyGoals(recipe_, level, random, moves);
    if (recipe_.kingGoal) level.kingGoal = recipe_.chapter == kChapters && recipe_.difficulty > 0.75 ? 2 : 1;
    // 200 points for each candy on the starting board, so 70 candies ask for 14000. This needs the
    // blockers in place.
    level.scoreGoal = demands_.fixedScore ? kFixedScoreGoal
                                          : static_cast<int>(kScorePerCandy) * candiesAtStart(level, demands_);
    // The budget is worked out from the goals, and the bomb counts from the budget, so these two
    // steps stay last and in this order.
    level.budget = budgetFor(level, recipe_);
    setTimerCounts(level);
    return level;
}

// Levels of one chapter lie 7919 apart, more than the 400 attempts, so no two of them share a
// seed.
std::uint64_t LevelDesigner::seedOf(const int attempt) const {
    return static_cast<std::uint64_t>(recipe_.chapter) * 1000003 + static_cast<std::uint64_t>(recipe_.level) * 7919 +
           static_cast<std::uint64_t>(attempt);
}

// What the checks find, and a blocker the plan asks for that found no room.
std::vector<std::string> LevelDesigner::problemsOf(const Level& level) const {
    std::vector<std::string> problems = levelProblems(level, demands_);
    if (const std::string missing = missingFeature(level, recipe_); !missing.empty()) problems.push_back(missing);
    return problems;
}

std::optional<std::pair<Level, int>> LevelDesigner::designFrom(const int firstAttempt) const {
    for (int attempt = firstAttempt; attempt < kAttempts; ++attempt) {
        // A new stream for each attempt: the draft does not depend on how many were drawn before
        // it.
        Random random(seedOf(attempt));
        Level level = draft(random);
        if (problemsOf(level).empty()) return std::pair{std::move(level), attempt};
    }
    return std::nullopt;
}

Level LevelDesigner::design() const {
    if (auto drawn = designFrom(0)) return drawn->first;
    // Draws the last attempt once more to name what was wrong with it. That attempt has just
    // failed with the same seed, so there is a first problem to take.
    Random random(seedOf(kAttempts - 1));
    throw std::runtime_error("level " + std::to_string(recipe_.chapter) + "-" + std::to_string(recipe_.level) +
                             " could not be drawn: " + problemsOf(draft(random)).front());
}

// Works from the lists of the level alone, so it serves any board. The LockUnused and WxUnused
// lists are not looked at.
std::set<Feature> featuresOf(const Level& level) {
    const auto placed = [&](std::initializer_list<B> kinds) {
        return std::any_of(kinds.begin(), kinds.end(), [&](const B kind) { return !level.list(kind).empty(); });
    };
    const std::pair<Feature, bool> shown[] = {
        {Feature::Ice, placed({B::Ice2Layers, B::Ice1Layer})},
        {Feature::Lock, placed({B::Lock})},
        {Feature::Brick, level.hasBricks()},
        {Feature::Fruit, level.fruit0 + level.fruit1 > 0},
        {Feature::Cream, placed({B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer})},
        {Feature::ThickCream, placed({B::Cream5Layers})},
        {Feature::Cat, placed({B::SmallCat, B::BigCat})},
        {Feature::Wx, placed({B::Wx})},
        {Feature::Virus, placed({B::Virus})},
        {Feature::Shooter, placed({B::VirusShooter})},
        {Feature::Door, !level.doors.empty()},
        {Feature::Stick, !level.rightSticks.empty() || !level.bottomSticks.empty()},
        {Feature::Timer, !level.timers.empty()},
        {Feature::SpawnStop, !level.spawnStops.empty()},
    };
    std::set<Feature> features;
    for (const auto& [feature, isShown] : shown) {
        if (isShown) features.insert(feature);
    }
    return features;
}

bool redrawable(const int chapter, const int level) {
    return !handWrittenLevel(chapter, level) && !(chapter == 1 && level <= 5);
}

std::optional<Level> drawnLevel(const int chapter, const int level, const int draw) {
    if (handWrittenLevel(chapter, level)) return std::nullopt;
    if (!redrawable(chapter, level) && draw > 0) return std::nullopt;
    if (chapter == 1 && level == 4) return tutorialLevelFour();
    const LevelDesigner designer(recipeFor(chapter, level));
    // The lesson is built on a finished design, after the checks have passed it.
    if (chapter == 1 && level == 5) return tutorialLevelFive(designer.design());
    // Draw 0 throws when no attempt passes, whereas a later draw gives nullopt.
    if (draw == 0) return designer.design();
    int next = 0;
    // Counts the drafts that pass. If attempts 3, 7 and 12 pass, draw 2 searches from 0, then 4,
    // then 8, and returns the board of attempt 12.
    for (int d = 0; d <= draw; ++d) {
        const auto drawn = designer.designFrom(next);
        if (!drawn) return std::nullopt;
        if (d == draw) return drawn->first;
        next = drawn->second + 1;
    }
    // Reached only when draw is negative.
    return std::nullopt;
}

// The board text is taken from the settled proposal as it stands; only its budget is replaced by
// the one chosen from the measurements.
std::string levelFileText(const int chapter, const int level, const MeasurementBook& book) {
    const LoopStep step = loopStep(chapter, level, book);
    if (!step.settled) {
        throw std::runtime_error("level " + std::to_string(chapter) + "-" + std::to_string(level) + ": draft " +
                                 std::to_string(step.needs ? step.needs->draw : 0) + " has no bot measurement on record");
    }
    return withBudget(step.settled->proposal.text, step.settled->choice.budget);
}

}  // namespace levelgen
