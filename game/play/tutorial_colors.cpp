#include "play/tutorial_colors.h"

#include <array>

namespace {

// Each table puts the lesson's match at its highlighted pair: three in a line
// on level 1, four (a striped candy) on level 2, an L (a wrapped bomb) on
// level 3 and five (a colour bomb) on level 4.
const std::array<std::vector<int>, 4> kTables = {{
    {0, 1, 1, 1, 0, 1, 2, 3, 2, 0, 0, 1, 2, 3, 2, 3, 1, 1, 2, 2, 0, 1, 0, 2, 0, 1, 0, 2, 0, 1, 1, 0, 3, 3},
    {0, 1, 2, 3, 1, 2, 3, 0, 2, 2, 0, 3, 3, 1, 3, 1, 0, 0, 2, 2, 1, 0, 0, 1, 4, 1,
     1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3},
    {0, 1, 2, 0, 1, 0, 1, 1, 2, 4, 1, 0, 1, 0, 2, 2, 1, 0, 1, 0, 2, 3, 1, 4, 1,
     0, 1, 0, 4, 4, 0, 2, 0, 1, 0, 0, 0, 4, 0, 4, 0, 1, 1, 2, 4, 1, 0, 1, 2},
    {1, 2, 3, 4, 0, 1, 1, 2, 3, 4, 0, 1, 2, 1, 2, 0, 4, 3, 4, 0, 0, 0, 0, 0, 2, 2, 1, 1,
     3, 2, 2, 1, 2, 1, 4, 3, 4, 0, 0, 1, 0, 2, 2, 4, 2, 3, 1, 2, 1, 2, 2, 0, 2, 2, 1},
}};

}  // namespace

const std::vector<int>* tutorialColors(const int chapter, const int level) {
    // Levels count from 1 and the array from 0: level 4 reads index 3, and level 5 gets null
    // instead of a read past the end.
    if (chapter != 1 || level < 1 || level > static_cast<int>(kTables.size())) return nullptr;
    return &kTables[static_cast<std::size_t>(level - 1)];
}
