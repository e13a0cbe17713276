#include "bands.h"

#include <algorithm>

#include "syllabus.h"

namespace levelgen {

namespace {

// Where a chapter's hard levels fall: about one in seven, the first of
// chapter 1 once the game has been learnt. A hard level that would land on a
// blocker's first level moves on by one, as that level must stay easy.
constexpr int kHardLevels[] = {12, 18, 25, 31, 37, 42, 46};
constexpr int kGentleLevels = 10;

bool firstOfItsKind(const int chapter, const int level) {
    return level >= 1 && level <= kLevelsPerChapter && recipeFor(chapter, level).firstOfItsKind;
}

struct Rates {
    double typicalLow, typicalHigh, hardLow, hardHigh;
};

Rates ratesOf(const int chapter) {
    if (chapter == 1) return {0.85, 0.95, 0.60, 0.70};
    if (chapter <= 3) return {0.75, 0.90, 0.45, 0.60};
    if (chapter <= 5) return {0.65, 0.85, 0.35, 0.50};
    if (chapter <= 7) return {0.55, 0.80, 0.25, 0.45};
    return {0.50, 0.75, 0.20, 0.35};
}

Band band(const Role role, const double low, const double high, const double target) {
    Band b;
    b.role = role;
    b.low = low;
    b.high = high;
    b.target = target;
    // A hard level is won with the last moves; others leave a few to spare.
    b.leftLow = role == Role::Hard || role == Role::Finale ? 0.0 : 0.10;
    b.leftHigh = role == Role::Hard || role == Role::Finale ? 0.10 : 0.25;
    return b;
}

}  // namespace

bool isHard(const int chapter, const int level) {
    if (chapter == kChapters && level == kLevelsPerChapter) return false;  // the finale has its own band
    for (const int planned : kHardLevels) {
        int at = planned;
        while (firstOfItsKind(chapter, at)) ++at;
        if (at == level) return true;
    }
    return false;
}

Band bandOf(const int chapter, const int level) {
    if (chapter == kChapters && level == kLevelsPerChapter) return band(Role::Finale, 0.20, 0.30, 0.25);
    if (chapter == 1 && level <= kGentleLevels) return band(Role::Gentle, 0.98, 1.0, 0.99);
    const Rates rates = ratesOf(chapter);
    if (isHard(chapter, level)) {
        return band(Role::Hard, rates.hardLow, rates.hardHigh, (rates.hardLow + rates.hardHigh) / 2);
    }
    const bool afterHard = level > 1 && isHard(chapter, level - 1);
    if (afterHard || firstOfItsKind(chapter, level)) return band(Role::Relief, 0.90, 1.0, 0.94);
    return band(Role::Typical, rates.typicalLow, rates.typicalHigh, (rates.typicalLow + rates.typicalHigh) / 2);
}

double aimedMoves(const int chapter, const int level) {
    const double base = 9.0 + 1.2 * (chapter - 1);
    switch (bandOf(chapter, level).role) {
        case Role::Gentle:
        case Role::Relief: return 0.8 * base;
        case Role::Hard: return 2.0 * base;
        case Role::Finale: return 2.2 * base;
        default: return base;
    }
}

const char* roleName(const Role role) {
    switch (role) {
        case Role::Gentle: return "gentle";
        case Role::Hard: return "hard";
        case Role::Relief: return "relief";
        case Role::Finale: return "finale";
        default: return "typical";
    }
}

}  // namespace levelgen
