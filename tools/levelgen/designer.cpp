#include "designer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "budget.h"
#include "checks.h"
#include "placer.h"
#include "shapes.h"

namespace levelgen {

namespace {

using B = Blocker;

constexpr int kAttempts = 400;
constexpr double kScorePerCandy = 200;

int lerp(const int from, const int to, const double t) {
    return from + static_cast<int>(std::lround((to - from) * std::clamp(t, 0.0, 1.0)));
}

bool has(const Recipe& recipe, const Feature feature) { return recipe.features.count(feature) > 0; }

// --- Outline ---

int highestTier(const double difficulty) { return difficulty < 0.18 ? 0 : difficulty < 0.38 ? 1 : 2; }

bool fits(const Shape& shape, const Recipe& recipe, const LevelDemands& demands) {
    const bool doors = has(recipe, Feature::Door);
    if (doors != !shape.doors.empty()) return false;
    if (!doors && shape.tier > highestTier(recipe.difficulty)) return false;
    // Fruit ride whole lines down; legs and waists trap them.
    if (has(recipe, Feature::Fruit) && (!shape.hasWholeLines() || shape.tier > 1)) return false;
    if (shape.cellCount() > demands.maxCells) return false;
    // Several blockers need room.
    if (recipe.features.size() >= 3 && shape.cellCount() < 60) return false;
    return std::all_of(demands.plainCells.begin(), demands.plainCells.end(),
                       [&](const int k) { return shape.visible.test(k); });
}

const Shape& chooseShape(const Recipe& recipe, const LevelDemands& demands, Random& random) {
    std::vector<const Shape*> fitting;
    for (const Shape& shape : shapeCatalogue()) {
        if (fits(shape, recipe, demands)) fitting.push_back(&shape);
    }
    if (fitting.empty()) throw std::logic_error("no outline fits level " + std::to_string(recipe.chapter) + "-" +
                                                std::to_string(recipe.level));
    return *random.pick(fitting);
}

// --- Blockers ---

// A first level of a blocker shows a little of it.
double amount(const Recipe& recipe) { return recipe.firstOfItsKind ? 0.0 : recipe.difficulty; }

// Splits cells between a thicker and a thinner list, mirrored pairs alike.
void splitLayers(const std::vector<int>& cells, const double thickShare, std::vector<int>& thick,
                 std::vector<int>& thin, Random& random) {
    std::map<int, bool> pairIsThick;
    for (const int k : cells) {
        const int pair = std::min(k, mirrored(k));
        if (!pairIsThick.count(pair)) pairIsThick[pair] = random.chance(thickShare);
        (pairIsThick[pair] ? thick : thin).push_back(k);
    }
}

class BoardDressing {
public:
    BoardDressing(const Recipe& recipe, Level& level, Placer& placer, Random& random)
        : recipe_(recipe), level_(level), placer_(placer), random_(random), d_(amount(recipe)) {}

    void fruitExits() {
        // Every line lets its fruit out: a fruit stuck at the foot of a line
        // without an exit only leaves by being swapped across.
        const std::vector<int> exits = lineBottoms(~level_.hidden);
        level_.fruitExits = exits;
        placer_.keep(exits);
        const int fruit = 2 + static_cast<int>(std::lround(d_ * 4));
        level_.fruit1 = d_ > 0.35 ? fruit / 2 : 0;
        level_.fruit0 = fruit - level_.fruit1;
    }

    // Shooters never break: they stand at the bottom corners where they block no line.
    void shooters() {
        const CellSet corners = placer_.bottoms() & (placer_.block(0, 1, 0, 8) | placer_.block(7, 8, 0, 8));
        place(B::VirusShooter, placer_.take(corners, d_ > 0.55 ? 2 : 1), true);
    }

    void viruses() {
        const CellSet low = random_.chance(0.5) ? placer_.lines(6, 8)
                                                : placer_.block(0, 2, 5, 8) | placer_.block(6, 8, 5, 8);
        place(B::Virus, placer_.take(low, 2 + static_cast<int>(d_ * 5)), true);
    }

    void cream() {
        const CellSet regions[] = {placer_.lines(6, 8), placer_.block(2, 6, 5, 8), placer_.lines(4, 6),
                                   placer_.checker(random_.below(2)) & placer_.lines(4, 8)};
        // Cream is only hit from beside it: never in a corner cell.
        const std::vector<int> cells = placer_.take(pickRegion(regions) & placer_.reachable(2), lerp(4, 14, d_));
        placer_.fill(cells);
        creamCells_ = setOf(cells);
        const int thickest = std::clamp(1 + static_cast<int>(d_ * 5), 1, 5);
        std::map<int, int> pairLayers;
        for (const int k : cells) {
            const int pair = std::min(k, mirrored(k));
            if (!pairLayers.count(pair)) pairLayers[pair] = random_.between(1, thickest);
            // The lists run from five layers (Cream5Layers) down to one (Cream1Layer).
            level_.list(static_cast<B>(static_cast<int>(B::Cream1Layer) - (pairLayers[pair] - 1))).push_back(k);
        }
        sortAll();
        level_.creamGoal = static_cast<int>(cells.size());
    }

    void bricks() {
        const CellSet regions[] = {placer_.centre(2 + random_.below(2)), placer_.block(1, 7, 3, 6), placer_.lines(5, 8),
                                   placer_.checker(random_.below(2)), placer_.edge(), placer_.diagonals()};
        const std::vector<int> cells =
            placer_.takeBricks(pickRegion(regions) & placer_.reachable(2), lerp(recipe_.firstOfItsKind ? 6 : 8, 22, d_));
        splitLayers(cells, std::clamp((d_ - 0.15) * 1.3, 0.0, 0.8), level_.list(B::Brick2Layers),
                    level_.list(B::Brick1Layer), random_);
    }

    void ice() {
        const CellSet regions[] = {placer_.lines(3, 5), placer_.centre(3), placer_.checker(random_.below(2)),
                                   placer_.edge(), placer_.diagonals(), placer_.lines(0, 2)};
        const std::vector<int> cells = placer_.take(pickRegion(regions), lerp(6, 24, d_));
        splitLayers(cells, std::clamp((d_ - 0.2) * 1.5, 0.0, 0.9), level_.list(B::Ice2Layers),
                    level_.list(B::Ice1Layer), random_);
    }

    void locks() {
        const CellSet regions[] = {placer_.diagonals(), placer_.edge(), placer_.block(2, 6, 2, 6),
                                   placer_.block(1, 1, 0, 8) | placer_.block(7, 7, 0, 8), placer_.checker(random_.below(2))};
        place(B::Lock, placer_.take(pickRegion(regions), lerp(4, 14, d_)), false);
    }

    void cats() {
        const std::vector<int> cells = placer_.take(placer_.centre(4), 1 + static_cast<int>(d_ * 4));
        splitLayers(cells, d_ > 0.45 ? 0.5 : 0.0, level_.list(B::BigCat), level_.list(B::SmallCat), random_);
    }

    void wx() {
        const CellSet regions[] = {placer_.lines(4, 4), placer_.diagonals(), placer_.checker(random_.below(2)),
                                   placer_.lines(3, 5), placer_.edge()};
        // A wx piece beside cream would shield it.
        const CellSet clear = ~placer_.brickCells() & ~placer_.around(creamCells_);
        place(B::Wx, placer_.take(pickRegion(regions) & clear, lerp(4, 12, d_)), false);
    }

    // Short shelves under cells and short walls between lines, mirrored. Long
    // shelves would starve the cells under them: slides cannot pass two sticks.
    void sticks() {
        const int pieces = 1 + static_cast<int>(d_ * 3);
        for (int i = 0; i < pieces; ++i) {
            const int x = random_.between(0, 3), y = random_.between(1, 6);
            if (random_.chance(0.5)) {
                addStick(level_.bottomSticks, cellAt(x, y));
                addStick(level_.bottomSticks, cellAt(kSide - 1 - x, y));
            } else {
                const int length = random_.between(2, 3);
                for (int j = 0; j < length; ++j) {
                    addStick(level_.rightSticks, cellAt(x, y + j));
                    addStick(level_.rightSticks, cellAt(kSide - 2 - x, y + j));
                }
            }
        }
        std::sort(level_.bottomSticks.begin(), level_.bottomSticks.end());
        std::sort(level_.rightSticks.begin(), level_.rightSticks.end());
    }

    // Timer bombs sit high on the board, where a player sees them coming; their
    // count is a share of the budget, so it is set once the budget is known.
    void timers() {
        const int bombs = 1 + (d_ > 0.45) + (d_ > 0.75);
        for (const int k : placer_.take(placer_.lines(1, 4) & ~placer_.brickCells(), bombs)) level_.timers.emplace_back(k, 0);
    }

private:
    template <std::size_t N>
    const CellSet& pickRegion(const CellSet (&regions)[N]) {
        return regions[random_.below(static_cast<int>(N))];
    }

    void place(const B kind, const std::vector<int>& cells, const bool fillsCell) {
        if (fillsCell) placer_.fill(cells);
        std::vector<int>& list = level_.list(kind);
        list.insert(list.end(), cells.begin(), cells.end());
        std::sort(list.begin(), list.end());
    }

    void sortAll() {
        for (std::vector<int>& list : level_.blockers) std::sort(list.begin(), list.end());
    }

    void addStick(std::vector<int>& sticks, const int k) {
        if (std::find(sticks.begin(), sticks.end(), k) == sticks.end()) sticks.push_back(k);
    }

    const Recipe& recipe_;
    Level& level_;
    Placer& placer_;
    Random& random_;
    const double d_;
    CellSet creamCells_;
};

// --- Goals ---

void candyGoals(const Recipe& recipe, Level& level, Random& random) {
    const double d = amount(recipe);
    const int slotsInPlay = std::min(4, level.colours);
    const int slots = std::min(slotsInPlay, 1 + (d > 0.3) + (d > 0.6));
    std::vector<int> order = {0, 1, 2, 3};
    order.resize(static_cast<std::size_t>(slotsInPlay));
    random.shuffle(order);
    const double base = level.colours >= 5 ? 15 : 30;
    for (int i = 0; i < slots; ++i) {
        const int count = static_cast<int>(std::lround(base * (0.7 + 0.9 * d) / 5.0)) * 5;
        level.candyGoals[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])] = std::clamp(count, 10, 60);
    }
}

int candiesAtStart(const Level& level, const LevelDemands& demands) {
    int candies = kCellCount - static_cast<int>(level.hidden.count());
    for (const B filling : {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer,
                            B::Virus, B::VirusShooter}) {
        candies -= static_cast<int>(level.list(filling).size());
    }
    if (demands.emptyBottom) candies -= kCellCount - kFirstEmptyCell;
    return candies;
}

void setTimerCounts(Level& level) {
    for (std::size_t i = 0; i < level.timers.size(); ++i) {
        level.timers[i].second = std::max(7, level.budget / 2 + 4 * static_cast<int>(i));
    }
}

}  // namespace

LevelDesigner::LevelDesigner(const Recipe& recipe) : recipe_(recipe), demands_(demandsOf(recipe.chapter, recipe.level)) {}

Level LevelDesigner::draft(Random& random) const {
    const Shape& shape = chooseShape(recipe_, demands_, random);
    Level level;
    level.moveMode = !recipe_.timed;
    level.colours = recipe_.colours;
    level.hidden = ~shape.visible;
    level.doors = shape.doors;
    level.spawnStops = shape.spawnStops;

    CellSet kept = setOf(demands_.plainCells);
    for (const auto& [entry, exit] : shape.doors) kept |= setOf({entry, exit});
    Placer placer(shape.visible, kept, random);
    BoardDressing dressing(recipe_, level, placer, random);
    // Blockers that fill their cell go first, so bricks find the cells left under candies.
    if (has(recipe_, Feature::Fruit)) dressing.fruitExits();
    if (has(recipe_, Feature::Shooter)) dressing.shooters();
    if (has(recipe_, Feature::Virus)) dressing.viruses();
    if (has(recipe_, Feature::Cream)) dressing.cream();
    if (has(recipe_, Feature::Brick)) dressing.bricks();
    if (has(recipe_, Feature::Timer)) dressing.timers();
    if (has(recipe_, Feature::Ice)) dressing.ice();
    if (has(recipe_, Feature::Lock)) dressing.locks();
    if (has(recipe_, Feature::Cat)) dressing.cats();
    if (has(recipe_, Feature::Wx)) dressing.wx();
    if (has(recipe_, Feature::Stick)) dressing.sticks();

    if (recipe_.candyGoal) candyGoals(recipe_, level, random);
    if (recipe_.kingGoal) level.kingGoal = recipe_.chapter == kChapters && recipe_.difficulty > 0.75 ? 2 : 1;
    level.scoreGoal = demands_.fixedScore ? kFixedScoreGoal
                                          : static_cast<int>(kScorePerCandy) * candiesAtStart(level, demands_);
    level.budget = budgetFor(level, recipe_);
    setTimerCounts(level);
    return level;
}

Level LevelDesigner::design() const {
    std::string last;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Random random(static_cast<std::uint64_t>(recipe_.chapter) * 1000003 + static_cast<std::uint64_t>(recipe_.level) * 7919 +
                      static_cast<std::uint64_t>(attempt));
        const Level level = draft(random);
        const std::vector<std::string> problems = levelProblems(level, demands_);
        if (problems.empty()) return level;
        last = problems.front();
    }
    throw std::runtime_error("level " + std::to_string(recipe_.chapter) + "-" + std::to_string(recipe_.level) +
                             " could not be drawn: " + last);
}

std::optional<Level> drawnLevel(const int chapter, const int level) {
    if (handWrittenLevel(chapter, level)) return std::nullopt;
    if (chapter == 1 && level == 4) return tutorialLevelFour();
    return LevelDesigner(recipeFor(chapter, level)).design();
}

std::string levelFileText(const int chapter, const int level) {
    if (const auto text = handWrittenLevel(chapter, level)) return *text;
    return levelText(*drawnLevel(chapter, level));
}

}  // namespace levelgen
