#pragma once

#include <vector>

namespace engine {
class Node;
}

// Where a dialog's panel rests: clear of the HUD's score bar. A panel that
// would reach over it shrinks about its middle on a phone; on a tablet, where
// it is scaled to the screen's height, it comes down into the room under the
// HUD (and shrinks only if it is too tall for it).
class DialogPlace {
public:
    DialogPlace() = delete;

    // `panel` stands where it rests (its height in place); moved and scaled
    // when it would reach over the HUD.
    static void keepUnderHud(engine::Node* panel);
    // The largest scale, at most `most`, at which `buttons` standing side by
    // side at `shares` of the screen's width neither run into each other nor
    // past the screen's edges.
    static float sideBySide(const std::vector<engine::Node*>& buttons, const std::vector<float>& shares, float most);
};
