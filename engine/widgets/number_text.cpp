#include "engine/widgets/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string>

namespace engine {

namespace {

// from_chars rejects a leading '+', which hand-written files sometimes carry.
std::string_view withoutPlus(std::string_view text) { return (text.size() > 1 && text[0] == '+') ? text.substr(1) : text; }

template <class T>
std::optional<T> parseWhole(std::string_view text) {
    text = withoutPlus(text);
    T value{};
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// A standard library without from_chars for floats (the page's) reads the same
// texts through a stream in the classic locale. Only finite numbers are kept
// by the caller, so "inf" and "nan", which this refuses, end the same way.
#if defined(__cpp_lib_to_chars)
std::optional<float> parseFraction(std::string_view text) { return parseWhole<float>(text); }
#else
std::optional<float> parseFraction(std::string_view text) {
    text = withoutPlus(text);
    const bool plain = !text.empty() && text.find_first_not_of("0123456789.eE+-") == std::string_view::npos &&
                       text[0] != '+';
    if (!plain) return std::nullopt;
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    float value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::char_traits<char>::eof()) return std::nullopt;
    return value;
}
#endif

}  // namespace

std::optional<int> parseInt(std::string_view text) { return parseWhole<int>(text); }

std::optional<float> parseFloat(std::string_view text) {
    const std::optional<float> value = parseFraction(text);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return value;
}

}  // namespace engine
