#pragma once

#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/base/geometry.h"

namespace host {

// The largest numbers a command line may give. Past them lies no level file,
// no screen and no run anybody would wait for, only arithmetic that overflows.
inline constexpr int kMaxChapter = 99;
inline constexpr int kMaxLevel = 999;
inline constexpr int kMaxFrameSide = 8192;  // pixels, either side of --frame
inline constexpr int kMaxRuns = 1000000;
inline constexpr int kMaxJobs = 256;

// The whole text as a number of type `Number`, or nothing: "12x", "", "-",
// "+3", a minus on an unsigned type and numbers past the type are no numbers.
template <class Number>
std::optional<Number> parseNumber(const std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// The same for a whole number. Every whole number the hosts read (options,
// replays, level files, shards) goes through here.
template <class Number = int>
std::optional<Number> parseWholeNumber(const std::string_view text) {
    static_assert(std::is_integral_v<Number>, "a whole number");
    return parseNumber<Number>(text);
}

// "" when `value` is a whole number from `low` to `high`, which lands in
// `parsed`; else the fault naming the option:
//   --runs needs a whole number from 1 to 1000000, not "x"
// with the top left out when it is the type's own ("from 0" for a seed).
template <class Number>
std::string wholeNumberFault(const std::string& name, const std::string& value, const Number low, const Number high,
                             Number& parsed) {
    const std::optional<Number> number = parseWholeNumber<Number>(value);
    if (number && *number >= low && *number <= high) {
        parsed = *number;
        return {};
    }
    std::string range = "from " + std::to_string(low);
    if (high != std::numeric_limits<Number>::max()) range += " to " + std::to_string(high);
    return name + " needs a whole number " + range + ", not \"" + value + "\"";
}

// "" when `value` is a chapter (1..kMaxChapter, for `--chapter`) or a level
// (1..kMaxLevel, for `--level`), else the fault naming the option.
std::string chapterOrLevelFault(const std::string& name, const std::string& value, int& parsed);

// "WIDTHxHEIGHT" in pixels, both 1..kMaxFrameSide (for example "1536x2048").
std::optional<engine::Size> parseFrameSize(const std::string& text);
// "" when `value` is such a frame, which lands in `parsed`, else the fault naming option `name`.
std::string frameSizeFault(const std::string& name, const std::string& value, engine::Size& parsed);

}  // namespace host
