#pragma once

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/transform.h"

namespace engine {

class Sprite;

// Which part of a texture a node shows, in the node's content space (y up):
// the picture covers `quad`, and `toUv` gives the texture coordinate (0..1,
// y down from the picture's top-left) under each content point.
struct TextureMapping {
    Rect quad;
    AffineTransform toUv;
};

// `quad` showing the `source` rectangle (texture pixels, y down) of a texture
// of `textureSize` pixels. A `rotated` source is stored turned a quarter turn
// clockwise in the texture, so it occupies source.height × source.width pixels
// there; `source` keeps the picture's upright size.
TextureMapping mapRect(const Rect& quad, const Rect& source, Size textureSize, bool rotated);

// Where a sprite's picture lies: a trimmed sheet frame covers only its part of
// the original picture, placed by the frame's offset from the middle; flips
// mirror the picture inside the original size. Nothing for a sprite without
// texture.
std::optional<TextureMapping> mappingOf(const Sprite& sprite);

// The part of a polygon inside `rect` (Sutherland–Hodgman). A convex polygon
// stays convex; an empty result means nothing overlaps.
std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, const Rect& rect);

// The four corners of `rect`, counter-clockwise from the bottom-left.
std::vector<Vec2> cornersOf(const Rect& rect);

}  // namespace engine
