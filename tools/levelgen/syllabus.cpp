#include "syllabus.h"

#include <algorithm>
#include <vector>

#include "random.h"

namespace levelgen {

namespace {

struct Introduction {
    int chapter;
    int level;
    Feature feature;
};

// Where each blocker first appears.
constexpr Introduction kIntroductions[] = {
    {1, 13, Feature::Ice},   {1, 25, Feature::Lock},    {2, 1, Feature::Brick},  {3, 1, Feature::Cream},
    {4, 1, Feature::Cat},    {5, 1, Feature::Virus},    {5, 17, Feature::Shooter}, {6, 1, Feature::Door},
    {6, 17, Feature::Stick}, {7, 1, Feature::Timer},    {7, 13, Feature::Fruit}, {8, 1, Feature::Wx},
};

// Levels where a chapter from the second on runs on the clock.
constexpr int kTimedLevels[] = {6, 15, 27, 38, 46};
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

std::vector<Feature> olderFeatures(const int chapter, const int level, const Introduction* focus) {
    std::vector<Feature> older;
    for (const Introduction& intro : kIntroductions) {
        if (introduced(intro, chapter, level) && (!focus || intro.feature != focus->feature)) older.push_back(intro.feature);
    }
    return older;
}

// Recent blockers come back more often than old ones.
Feature pickOlder(const std::vector<Feature>& older, Random& random) {
    const int n = static_cast<int>(older.size());
    const int a = random.below(n), b = random.below(n);
    return older[static_cast<std::size_t>(std::max(a, b))];
}

void addFeatures(Recipe& recipe, Random& random) {
    const Introduction* focus = focusOf(recipe.chapter, recipe.level);
    const int sinceFocus = focus ? recipe.level - focus->level : 99;
    const bool review = recipe.level > 12 && recipe.level % 6 == 3;
    recipe.firstOfItsKind = sinceFocus == 0;
    if (focus && !review) recipe.features.insert(focus->feature);
    if (sinceFocus < 6) return;  // a new blocker is learnt on its own first
    const std::vector<Feature> older = olderFeatures(recipe.chapter, recipe.level, focus);
    if (older.empty()) return;
    const double d = recipe.difficulty;
    int extras = (d > 0.3) + (d > 0.55) + (d > 0.8) + (review ? 1 : 0);
    if (recipe.chapter == kChapters && recipe.level >= 24) ++extras;  // the finale mixes everything
    for (int i = 0; i < extras; ++i) recipe.features.insert(pickOlder(older, random));
    // Fruit need whole vertical lines to come down; door boards are cut across.
    if (recipe.features.count(Feature::Door) && recipe.features.count(Feature::Fruit)) {
        recipe.features.erase(focus && focus->feature == Feature::Fruit ? Feature::Door : Feature::Fruit);
    }
    // Locked and iced candies hold their line still, and a shelf holds a fruit:
    // fruit would wait behind them for most of the level.
    if (recipe.features.count(Feature::Fruit)) {
        for (const Feature still : {Feature::Lock, Feature::Ice, Feature::Stick}) recipe.features.erase(still);
    }
}

bool hasGoalBlocker(const Recipe& recipe) {
    return recipe.features.count(Feature::Brick) || recipe.features.count(Feature::Cream) ||
           recipe.features.count(Feature::Fruit);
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

}  // namespace

Recipe recipeFor(const int chapter, const int level) {
    Random random(static_cast<std::uint64_t>(chapter) * 1000 + static_cast<std::uint64_t>(level));
    Recipe recipe;
    recipe.chapter = chapter;
    recipe.level = level;
    recipe.difficulty = difficultyOf(chapter, level);
    recipe.timed = chapter > 1 && listed(kTimedLevels, level);
    addFeatures(recipe, random);
    // Timer bombs count moves; a level on the clock does without them.
    if (recipe.timed) recipe.features.erase(Feature::Timer);
    chooseGoals(recipe, random);
    chooseColours(recipe, random);
    if (recipe.firstOfItsKind) recipe.difficulty = std::max(0.0, recipe.difficulty - 0.12);
    return recipe;
}

std::string featureName(const Feature feature) {
    static const char* const kNames[] = {"ice",   "lock",    "brick", "cream", "cat",   "virus",
                                         "shooter", "door", "stick", "timer", "fruit", "wx"};
    return kNames[static_cast<int>(feature)];
}

}  // namespace levelgen
