#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Pixel dimensions of a picture, read from its header only.
struct ImageInfo {
    int width = 0;
    int height = 0;
};

// Width and height of PNG or JPEG bytes; empty when neither format is recognised
// or the header is cut short.
std::optional<ImageInfo> readImageInfo(std::string_view bytes);

}  // namespace engine
