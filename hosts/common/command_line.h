#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"

namespace host {

// The whole text as a number, or nothing ("12x", "", "-" are not numbers).
std::optional<int> parseWholeNumber(const std::string& text);

// "WIDTHxHEIGHT" in pixels, both at least 1 (for example "1536x2048").
std::optional<engine::Size> parseFrameSize(const std::string& text);

}  // namespace host
