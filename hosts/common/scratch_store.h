#pragma once

#include <filesystem>
#include <string>

namespace host {

// A screen opened to be looked at (a scene by name, a shot) reads the
// player's progress but books into a scratch copy of it, so what the scene
// does (a win's stars, the next level's unlocking) never reaches the player's
// store. The copy goes with this object.
class ScratchStore {
public:
    // Opens a copy of `storeFile` (a first install's empty store when there is
    // no such file) as the settings store. False when not even that could be opened.
    bool open(const std::string& storeFile);
    ~ScratchStore();

    ScratchStore() = default;
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

private:
    std::filesystem::path folder_;
};

}  // namespace host
