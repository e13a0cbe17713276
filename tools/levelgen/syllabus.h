#pragma once

#include <set>
#include <string>

namespace levelgen {

constexpr int kChapters = 8;
constexpr int kLevelsPerChapter = 48;

// What a level may put on its board, in the order the chapters bring them in.
// ThickCream is cream piled up to five layers; SpawnStop switches off the top
// cell of a line that its neighbours then feed by slides.
enum class Feature { Ice, Lock, Brick, Fruit, Cream, Cat, Wx, Virus, Shooter, ThickCream, Door, Stick, Timer, SpawnStop };

// What the designer is asked to build for one level.
struct Recipe {
    int chapter = 0;
    int level = 0;
    // 0 the gentlest … 1 the hardest; sets amounts, shapes and the budget's slack.
    double difficulty = 0;
    std::set<Feature> features;
    bool firstOfItsKind = false;  // the level that brings a feature in: little of it, generous budget
    bool candyGoal = false;
    bool kingGoal = false;
    bool timed = false;
    int colours = 5;
};

// The plan of every level: each chapter brings in its blockers in turn, its
// levels grow harder with short rests, and older blockers return mixed in,
// each about as often as the others over a chapter, the recent ones more.
Recipe recipeFor(int chapter, int level);

std::string featureName(Feature feature);

}  // namespace levelgen
