#pragma once

#include <string>
#include <string_view>

namespace engine {

// Code points of UTF-8 text; a malformed byte becomes U+FFFD and decoding
// goes on with the next byte.
std::u32string decodeUtf8(std::string_view text);

}  // namespace engine
