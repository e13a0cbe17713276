#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace host {

// The largest numbers a command line may give. Past them lies no level file,
// no screen and no run anybody would wait for, only arithmetic that overflows.
inline constexpr int kMaxChapter = 99;
inline constexpr int kMaxLevel = 999;
inline constexpr int kMaxFrameSide = 8192;  // pixels, either side of --frame
inline constexpr int kMaxRuns = 1000000;
inline constexpr int kMaxJobs = 256;

// "" when `value` is a chapter (1..kMaxChapter, for `--chapter`) or a level
// (1..kMaxLevel, for `--level`), else the fault naming the option.
std::string chapterOrLevelFault(const std::string& name, const std::string& value, int& parsed);

// The whole text as a number, or nothing ("12x", "", "-" are not numbers).
std::optional<int> parseWholeNumber(const std::string& text);

// "WIDTHxHEIGHT" in pixels, both 1..kMaxFrameSide (for example "1536x2048").
std::optional<engine::Size> parseFrameSize(const std::string& text);

}  // namespace host
