#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

class Node;

// Pixels in rows from the top-left, as a PNG holds them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Color4B> pixels;

    Color4B at(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Draws `root`'s tree with SDL's software renderer into a picture of
// `width` × `height` pixels spanning `designSize` design units. Needs no
// display. Nothing when SDL cannot make the surface.
std::optional<Picture> renderPicture(const Node* root, Size designSize, int width, int height);

// Writes `picture` as a PNG; false (and one log line) when it cannot.
bool savePng(const Picture& picture, const std::string& path);

// The running scene as the Director holds it, at the device frame size.
std::optional<Picture> renderRunningScene();

}  // namespace engine
