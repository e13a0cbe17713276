#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kShotUsage =
    "usage: glimmora-lab shot --scene NAME [--chapter C] [--level L] [--frame WxH] [--frames N] [--assets DIR] "
    "[--data-dir DIR] [--native-ad] --out FILE.png";

// `glimmora-lab shot`: starts the game headless on a device frame (480x800 by
// default), opens the named screen, runs N frames (1 by default) and writes
// what the window would show as a PNG, drawn by SDL's software renderer.
// The progress shown is DIR/settings.db's with --data-dir, else a first install's.
// Exit 2 for bad options and for screens not available yet, 1 when the
// screen or the picture cannot be made.
int shotCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string shotOptionHelp();

}  // namespace lab
