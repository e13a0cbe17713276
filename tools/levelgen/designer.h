#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "level.h"
#include "random.h"
#include "special_levels.h"
#include "syllabus.h"

namespace levelgen {

// Draws the board of one level from its recipe: outline, blockers, goals and
// budget. Drafts that break a rule are thrown away and drawn again with the
// next seed, so the result depends on the chapter and level only.
class LevelDesigner {
public:
    explicit LevelDesigner(const Recipe& recipe);

    Level design() const;
    // The first draft from `firstAttempt` on that passes the checks, with the
    // attempt it came from; nullopt when none does.
    std::optional<std::pair<Level, int>> designFrom(int firstAttempt) const;

private:
    Level draft(Random& random) const;
    std::uint64_t seedOf(int attempt) const;
    std::vector<std::string> problemsOf(const Level& level) const;

    const Recipe recipe_;
    const LevelDemands demands_;
};

// What a drawn level puts on its board; thick cream counts as cream too.
std::set<Feature> featuresOf(const Level& level);

// The level the generator draws as its `draw`-th draft (the first that passes
// the checks is draw 0), its budget the plan's estimate; nullopt for a level
// kept as written by hand, or when there is no such draft.
std::optional<Level> drawnLevel(int chapter, int level, int draw = 0);
// Levels whose board is fixed by a lesson have their one draft.
bool redrawable(int chapter, int level);

class MeasurementBook;
// The text of every level file, hand-written ones included, its budget set
// from the bot's plays on record; throws std::runtime_error naming the level
// when its draft has not been measured.
std::string levelFileText(int chapter, int level, const MeasurementBook& book);

}  // namespace levelgen
