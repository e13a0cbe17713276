/*
 * Turns option values into checked settings: both fault functions write `parsed` only on success
 * and leave it untouched when they return a message.
 */
#include "common/command_line.h"

namespace host {

std::optional<engine::Size> parseFrameSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    // The text is split at its first x, so in "1x2x3" the height part is "2x3", which is no whole
    // number, and the size is refused.
    const auto width = parseWholeNumber(std::string_view(text).substr(0, cross));
    const auto height = parseWholeNumber(std::string_view(text).substr(cross + 1));
    const auto fits = [](const std::optional<int>& side) { return side && *side >= 1 && *side <= kMaxFrameSide; };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return engine::Size(float(*width), float(*height));
}

std::string frameSizeFault(const std::string& name, const std::string& value, engine::Size& parsed) {
    const std::optional<engine::Size> frame = parseFrameSize(value);
    if (!frame) return name + " needs WIDTHxHEIGHT in pixels, not \"" + value + "\"";
    parsed = *frame;
    return {};
}

std::string chapterOrLevelFault(const std::string& name, const std::string& value, int& parsed) {
    return wholeNumberFault(name, value, 1, name == "--chapter" ? kMaxChapter : kMaxLevel, parsed);
}

}  // namespace host
