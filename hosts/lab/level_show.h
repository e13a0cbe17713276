#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kLevelShowUsage = "usage: glimmora-lab level show --assets DIR --chapter C --level L";

// `level show`: reads one level file with the game's own readers and prints it
// as one JSON line on `out`. The game's log goes to `err`. Returns 0, 1 when the
// level file is bad, 2 on a usage error. `options` follow "level show".
int levelShow(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string levelShowOptionHelp();

}  // namespace lab
