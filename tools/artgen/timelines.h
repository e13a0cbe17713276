#pragma once

#include <string>
#include <vector>

namespace artgen {

struct TimelineFile {
    std::string name;  // asset name, e.g. "csb_effect1/effect_bomb.csb"
    std::string text;
};

// Every effect timeline the game plays.
std::vector<TimelineFile> timelineFiles();

}  // namespace artgen
