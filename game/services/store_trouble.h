#pragma once

namespace engine {
class Node;
}

// Tells the player, once per run and kind of trouble, in words on a banner
// across the top of the title or the chapter map, that progress cannot be
// saved: the disk is full, another copy of the game holds the store, or the
// store is read-only. The game plays on either way.
class StoreTrouble {
public:
    StoreTrouble() = delete;

    // Puts the banner on `screen` when the store has trouble not yet shown this run.
    static void showOnce(engine::Node* screen);
    // Forgets what was shown (a new run, for tests).
    static void reset();
    // The banner's words for the store's present trouble; null when there is none to tell.
    static const char* words();
};
