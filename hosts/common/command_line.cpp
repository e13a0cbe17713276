/*
 * Both parsers refuse on the slightest leftover: the frame size is cut at its first 'x' and each
 * half must pass parseWholeNumber().
 */
#include "common/command_line.h"

#include <charconv>

namespace host {

std::optional<int> parseWholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number too large for int sets `error`, so it is refused, not clipped.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<engine::Size> parseFrameSize(const std::string& text) {
    const auto cross = text.find('x');
    if (cross == std::string::npos) return std::nullopt;
    const auto width = parseWholeNumber(text.substr(0, cross));
    // For "1536x20x48" the height text is "20x48", which stops at the second 'x' and fails.
    const auto height = parseWholeNumber(text.substr(cross + 1));
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    return engine::Size(float(*width), float(*height));
}

}  // namespace host
