#pragma once

#include <string>

namespace engine {

// Keeps the settings store's file in the page's localStorage, under one key
// of this page's origin, so progress outlives a reload and a closed tab.
//
// The page's files live in memory. `restore` writes the kept copy back to
// `path` before the store opens it. From then on, every time SQLite makes a
// commit of that file durable (its sync, after the new pages are written and
// before the journal goes), the whole file is copied into the key in one
// setItem: the key holds the file as of the last commit, never half of one.
// A browser that refuses the copy (its quota, or storage turned off) fails
// that sync as a full disk, so the commit is rolled back and the store keeps
// the values pending, as on a full disk; the page is told, to show the player.
class BrowserStore {
public:
    // Registers the file layer with SQLite (once) and writes the kept copy, if
    // any, to `path`. False when the browser gives no storage at all.
    static bool restore(const std::string& path, const std::string& key);
    // Whether the last copy was refused.
    static bool refused();
};

}  // namespace engine
