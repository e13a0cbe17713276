#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace desktop {

// How the window was asked to start.
struct DesktopOptions {
    engine::Size frame{480, 800};  // the device frame in pixels, as a phone would report it
    std::string dataDir;           // "" means the user's data folder
    std::string assets;            // "" means the build's and the source tree's asset folders
    bool offerVideo = false;       // the activity says a reward video can be played
    std::string scene;             // "" means the game's own first scene
    int chapter = 1;
    int level = 1;
    std::optional<unsigned> seed;  // of the C generator; none means one from the clock
    std::string recordFile;        // "" means no replay is recorded
    bool help = false;
};

// The options, or the first fault in `error`.
std::optional<DesktopOptions> parseOptions(const std::vector<std::string>& args, std::string& error);

std::string usage();

// $XDG_DATA_HOME/glimmora2, else ~/.local/share/glimmora2; "" without either.
std::string defaultDataDir();

}  // namespace desktop
