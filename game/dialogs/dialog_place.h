#pragma once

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
};
