#include "common/command_line.h"

#include <charconv>

namespace host {

std::optional<int> parseWholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<engine::Size> parseFrameSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const auto width = parseWholeNumber(text.substr(0, cross));
    const auto height = parseWholeNumber(text.substr(cross + 1));
    const auto fits = [](const std::optional<int>& side) { return side && *side >= 1 && *side <= kMaxFrameSide; };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return engine::Size(float(*width), float(*height));
}

std::string chapterOrLevelFault(const std::string& name, const std::string& value, int& parsed) {
    const int top = name == "--chapter" ? kMaxChapter : kMaxLevel;
    const std::optional<int> number = parseWholeNumber(value);
    if (!number || *number < 1 || *number > top)
        return name + " needs a whole number from 1 to " + std::to_string(top) + ", not \"" + value + "\"";
    parsed = *number;
    return {};
}

}  // namespace host
