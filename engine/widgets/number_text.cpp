/*
 * Wraps std::from_chars so that a number with anything left over after it is refused rather than
 * cut short.
 */
#include "engine/widgets/number_text.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// from_chars rejects a leading '+', which hand-written files sometimes carry.
std::string_view withoutPlus(std::string_view text) {
    return (text.size() > 1 && text[0] == '+') ? text.substr(1) : text;
}

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    text = withoutPlus(text);
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // For "12px" `stop` rests on the p, not at `end`, so the text is refused; an overflow comes
    // back as an error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

std::optional<float> parseFloat(std::string_view text) {
    const std::optional<float> value = parseWhole<float>(text);
    // from_chars also reads "inf" and "nan".
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace engine
