#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace lab {

inline constexpr const char* kDemoUsage = "usage: glimmora-lab demo [--out DIR] [--seed S] [--assets DIR]";

// glimmora-lab demo: the bot plays level 1-1 headless; screenshots of the
// board when play starts and after each of its first turns, and a summary, go to DIR
// (./glimmora-demo by default).
int demoCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// The help of its options, from the table they are read with.
std::string demoOptionHelp();

}  // namespace lab
