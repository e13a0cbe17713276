#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Strict number reading for the engine's text asset formats: the whole text
// must be the number, and floats must be finite.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace engine
