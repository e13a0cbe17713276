#include "syllabus.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "random.h"

namespace levelgen {

namespace {

struct Introduction {
    int chapter;
    int level;
    Feature feature;
};

// Where each blocker first appears. Every one of them is on the board by
// chapter 7; chapter 8 mixes them all.
constexpr Introduction kIntroductions[] = {
    {1, 13, Feature::Ice},     {1, 25, Feature::Lock},       {2, 1, Feature::Brick}, {2, 25, Feature::Fruit},
    {3, 1, Feature::Cream},    {4, 1, Feature::Cat},         {4, 25, Feature::Wx},   {5, 1, Feature::Virus},
    {5, 17, Feature::Shooter}, {5, 37, Feature::ThickCream}, {6, 1, Feature::Door},  {6, 17, Feature::Stick},
    {7, 1, Feature::Timer},    {7, 25, Feature::SpawnStop},
};

// Levels where a chapter from the second on runs on the clock.
constexpr int kTimedLevels[] = {6, 15, 27, 38, 46};
// Timed levels that also carry timer bombs once the bombs are known: the
// bombs count swaps, the clock seconds, and the player races both.
constexpr int kTimedBombLevels[] = {15, 46};
// Rest levels with three colours: cascades everywhere.
constexpr int kThreeColourLevels[] = {24, 40};
constexpr int kFirstChapterThreeColourLevels[] = {20, 44};
constexpr int kFirstKingLevel = 37;  // chapter 1 asks for a colour bomb from here
constexpr int kFirstCandyGoalLevel = 7;

template <class List>
bool listed(const List& list, const int level) {
    return std::find(std::begin(list), std::end(list), level) != std::end(list);
}

bool introduced(const Introduction& intro, const int chapter, const int level) {
    return intro.chapter < chapter || (intro.chapter == chapter && intro.level <= level);
}

bool isIntroduced(const Feature feature, const int chapter, const int level) {
    return std::any_of(std::begin(kIntroductions), std::end(kIntroductions), [&](const Introduction& intro) {
        return intro.feature == feature && introduced(intro, chapter, level);
    });
}

// A slow climb across the whole game, a steeper one inside each chapter, and a
// saw tooth of eight levels: each run opens easy and closes hard.
double difficultyOf(const int chapter, const int level) {
    const double game = 0.06 * (chapter - 1);
    const double inChapter = 0.35 * (level - 1) / (kLevelsPerChapter - 1);
    static constexpr double kTooth[8] = {0.06, -0.1, -0.04, 0.0, 0.02, 0.04, 0.0, 0.03};
    return std::clamp(game + inChapter + kTooth[level % 8], 0.0, 1.0);
}

// The newest blocker of this chapter that has arrived by this level, if any.
const Introduction* focusOf(const int chapter, const int level) {
    const Introduction* focus = nullptr;
    for (const Introduction& intro : kIntroductions) {
        if (intro.chapter == chapter && intro.level <= level) focus = &intro;
    }
    return focus;
}

// Pairs that never share a level. Fruit ride whole vertical lines down: door
// boards are cut across, and locked or iced candies and shelves hold a line
// still, so the fruit would wait behind them for most of the level. A line
// fed only by slides needs an outline that door boards do not have; shooters
// stand at the bottom corners, where fruit leave. Thick cream is cream: one
// of the two is enough.
bool clash(const Feature a, const Feature b) {
    const auto either = [&](const Feature x, const Feature y) { return (a == x && b == y) || (a == y && b == x); };
    return either(Feature::Fruit, Feature::Door) || either(Feature::Fruit, Feature::Lock) ||
           either(Feature::Fruit, Feature::Ice) || either(Feature::Fruit, Feature::Stick) ||
           either(Feature::Fruit, Feature::Shooter) || either(Feature::SpawnStop, Feature::Door) ||
           either(Feature::Cream, Feature::ThickCream);
}

bool fitsWith(const Feature feature, const std::set<Feature>& features) {
    return !features.count(feature) &&
           std::none_of(features.begin(), features.end(), [&](const Feature f) { return clash(f, feature); });
}

// Timer bombs count moves: on a level against the clock they come only while
// they are the chapter's new blocker and on the timed levels picked for them.
bool timerAllowed(const Recipe& recipe, const Introduction* focus) {
    if (!recipe.timed) return true;
    return (focus && focus->feature == Feature::Timer) || listed(kTimedBombLevels, recipe.level);
}

// How often each older blocker has come back so far in the chapter.
using Uses = std::map<Feature, int>;

// The older blocker the chapter has shown least; those of this chapter and
// the one before count half, so they come back about twice as often. Ties are
// drawn at random. None when every older blocker is on the level or clashes.
const Introduction* pickOlder(const Recipe& recipe, const Introduction* focus, const Uses& uses, Random& random) {
    std::vector<const Introduction*> best;
    int bestScore = 0;
    for (const Introduction& intro : kIntroductions) {
        if (!introduced(intro, recipe.chapter, recipe.level) || &intro == focus) continue;
        if (!fitsWith(intro.feature, recipe.features)) continue;
        if (intro.feature == Feature::Timer && !timerAllowed(recipe, focus)) continue;
        const auto used = uses.find(intro.feature);
        const int score = (used == uses.end() ? 0 : used->second) * (intro.chapter >= recipe.chapter - 1 ? 1 : 2);
        if (best.empty() || score < bestScore) {
            best.clear();
            bestScore = score;
        }
        if (score == bestScore) best.push_back(&intro);
    }
    return best.empty() ? nullptr : random.pick(best);
}

void addFeatures(Recipe& recipe, Random& random, Uses& uses) {
    const Introduction* focus = focusOf(recipe.chapter, recipe.level);
    const int sinceFocus = focus ? recipe.level - focus->level : 99;
    const bool review = recipe.level > 12 && recipe.level % 6 == 3;
    recipe.firstOfItsKind = sinceFocus == 0;
    if (focus && !review && (focus->feature != Feature::Timer || timerAllowed(recipe, focus))) {
        recipe.features.insert(focus->feature);
    }
    if (sinceFocus < 6) return;  // a new blocker is learnt on its own first
    if (recipe.timed && listed(kTimedBombLevels, recipe.level) &&
        isIntroduced(Feature::Timer, recipe.chapter, recipe.level)) {
        recipe.features.insert(Feature::Timer);
    }
    const double d = recipe.difficulty;
    int extras = (d > 0.3) + (d > 0.55) + (d > 0.8) + (review ? 1 : 0);
    if (recipe.chapter == kChapters && recipe.level >= 24) ++extras;  // the finale mixes everything
    for (int i = 0; i < extras; ++i) {
        const Introduction* older = pickOlder(recipe, focus, uses, random);
        if (!older) break;
        recipe.features.insert(older->feature);
    }
    for (const Feature feature : recipe.features) {
        if (!focus || feature != focus->feature) ++uses[feature];
    }
}

bool hasGoalBlocker(const Recipe& recipe) {
    return recipe.features.count(Feature::Brick) || recipe.features.count(Feature::Cream) ||
           recipe.features.count(Feature::ThickCream) || recipe.features.count(Feature::Fruit);
}

void chooseGoals(Recipe& recipe, Random& random) {
    const bool tutorialRun = recipe.chapter == 1 && recipe.level < kFirstCandyGoalLevel;
    if (!tutorialRun) {
        recipe.candyGoal = !hasGoalBlocker(recipe) ? recipe.level % 3 != 2 : random.chance(0.3);
    }
    if (recipe.chapter == 1) {
        recipe.kingGoal = recipe.level == kFirstKingLevel || recipe.level == 45;
    } else {
        recipe.kingGoal = recipe.level == 18 || recipe.level == 36 || recipe.level == 47 ||
                          (recipe.chapter == kChapters && recipe.level % 8 == 7);
    }
}

void chooseColours(Recipe& recipe, Random& random) {
    const bool rest = recipe.chapter == 1 ? listed(kFirstChapterThreeColourLevels, recipe.level)
                                          : listed(kThreeColourLevels, recipe.level);
    if (rest) {
        recipe.colours = 3;
        recipe.candyGoal = false;
        recipe.kingGoal = false;
        return;
    }
    // Four colours cascade three times as much as five: they are for learning.
    const bool gentle = (recipe.chapter == 1 && recipe.level <= 12) || recipe.firstOfItsKind;
    const bool crowded = recipe.features.size() >= 3 && random.chance(0.5);
    // A colour bomb needs five in a line; four colours make that a matter of a few moves.
    recipe.colours = gentle || crowded || recipe.kingGoal || random.chance(0.12) ? 4 : 5;
}

// A chapter is planned level after level, so that its older blockers share
// the levels out between them.
std::vector<Recipe> planChapter(const int chapter) {
    std::vector<Recipe> plan;
    Uses uses;
    for (int level = 1; level <= kLevelsPerChapter; ++level) {
        Random random(static_cast<std::uint64_t>(chapter) * 1000 + static_cast<std::uint64_t>(level));
        Recipe recipe;
        recipe.chapter = chapter;
        recipe.level = level;
        recipe.difficulty = difficultyOf(chapter, level);
        recipe.timed = chapter > 1 && listed(kTimedLevels, level);
        addFeatures(recipe, random, uses);
        chooseGoals(recipe, random);
        chooseColours(recipe, random);
        if (recipe.firstOfItsKind) recipe.difficulty = std::max(0.0, recipe.difficulty - 0.12);
        plan.push_back(recipe);
    }
    return plan;
}

}  // namespace

Recipe recipeFor(const int chapter, const int level) {
    static const std::array<std::vector<Recipe>, kChapters> kPlans = [] {
        std::array<std::vector<Recipe>, kChapters> plans;
        for (int c = 1; c <= kChapters; ++c) plans[static_cast<std::size_t>(c - 1)] = planChapter(c);
        return plans;
    }();
    return kPlans.at(static_cast<std::size_t>(chapter - 1)).at(static_cast<std::size_t>(level - 1));
}

std::string featureName(const Feature feature) {
    static const char* const kNames[] = {"ice",   "lock",    "brick",       "fruit", "cream", "cat",   "wx",
                                         "virus", "shooter", "thick cream", "door",  "stick", "timer", "spawn stop"};
    return kNames[static_cast<int>(feature)];
}

}  // namespace levelgen
