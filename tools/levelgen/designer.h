#pragma once

#include <optional>
#include <set>
#include <string>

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

private:
    Level draft(Random& random) const;

    const Recipe recipe_;
    const LevelDemands demands_;
};

// What a drawn level puts on its board; thick cream counts as cream too.
std::set<Feature> featuresOf(const Level& level);

// The level the generator draws; nullopt for a level kept as written by hand.
std::optional<Level> drawnLevel(int chapter, int level);
// The text of every level file, hand-written ones included.
std::string levelFileText(int chapter, int level);

}  // namespace levelgen
