/*
 * Works out where a sprite's picture lies in content space and which texture coordinate belongs to
 * each content point. mappingOf builds the unflipped mapping with mapRect, which chains
 * quadToPixels with a division by the texture size, and then applies the flips to both the quad
 * and the transform. clipPolygon cuts a polygon to a rectangle with one clipAgainst pass per side.
 */
#include "engine/backend/sdl/texture_mapping.h"

#include <functional>

#include "engine/core/sprite.h"

namespace engine {

namespace {

// Content point of the quad → texture pixel of the source, then pixels → 0..1.
AffineTransform quadToPixels(const Rect& quad, const Rect& source, bool rotated) {
    // An empty side gives scale 0 instead of a division by zero.
    const float alongX = quad.size.width > 0 ? source.size.width / quad.size.width : 0;
    const float alongY = quad.size.height > 0 ? source.size.height / quad.size.height : 0;
    // Take a 10 × 20 quad at the origin and a 10 × 20 source at (100, 50). Upright, content (0, 0)
    // maps to pixel (100, 70), the picture's bottom left. Rotated, (0, 0) maps to (100, 50) and
    // (10, 20) to (120, 60), a 20 × 10 area.
    if (!rotated) {
        // Right in content is right in the texture; up in content is up the picture.
        return {alongX, 0, 0, -alongY, source.minX() - quad.minX() * alongX, source.minY() + quad.maxY() * alongY};
    }
    // Turned clockwise: the picture's left edge runs along the stored top edge,
    // so content x goes down the texture and content y goes right.
    return {0, alongX, alongY, 0, source.minX() - quad.minY() * alongY, source.minY() - quad.minX() * alongX};
}

Rect trimmedQuad(const Rect& frameRect, Vec2 offset, Size original) {
    // A frame 60 wide in an original of 100 with offset 5 starts at 20 + 5 = 25 and ends at 85.
    const float x = (original.width - frameRect.size.width) / 2 + offset.x;
    const float y = (original.height - frameRect.size.height) / 2 + offset.y;
    return Rect(x, y, frameRect.size.width, frameRect.size.height);
}

Rect mirrored(const Rect& quad, Size original, bool flipX, bool flipY) {
    Rect out = quad;
    // A quad spanning 25 to 85 in a width of 100 becomes 15 to 75.
    if (flipX) out.origin.x = original.width - quad.maxX();
    if (flipY) out.origin.y = original.height - quad.maxY();
    return out;
}

AffineTransform mirror(Size original, bool flipX, bool flipY) {
    return {flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, flipX ? original.width : 0, flipY ? original.height : 0};
}

// Keeps the points on the inner side of one clipping edge.
std::vector<Vec2> clipAgainst(const std::vector<Vec2>& polygon, const std::function<float(Vec2)>& inside) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 from = polygon[i];
        const Vec2 to = polygon[(i + 1) % polygon.size()];
        const float a = inside(from);
        const float b = inside(to);
        if (a >= 0) out.push_back(from);
        // The signs differ, so a - b is never zero, and a / (a - b) is the fraction of the way to
        // the crossing: a = 3, b = -1 gives 0.75. An end exactly on the edge may be emitted twice.
        if ((a >= 0) != (b >= 0)) out.push_back(from + (to - from) * (a / (a - b)));
    }
    return out;
}

}  // namespace

TextureMapping mapRect(const Rect& quad, const Rect& source, Size textureSize, bool rotated) {
    const AffineTransform toPixels = quadToPixels(quad, source, rotated);
    const AffineTransform normalise{1 / textureSize.width, 0, 0, 1 / textureSize.height, 0, 0};
    // The right-hand transform applies first: content to pixels, then pixels to 0..1.
    return {quad, normalise * toPixels};
}

std::optional<TextureMapping> mappingOf(const Sprite& sprite) {
    const Texture* texture = sprite.getTexture();
    if (!texture) return std::nullopt;
    const Rect& source = sprite.getTextureRect();
    const SpriteFrame* frame = sprite.getSpriteFrame();
    const Size original = frame ? frame->getOriginalSize() : source.size;
    const Rect quad = frame ? trimmedQuad(source, frame->getOffset(), original)
                            : Rect(0, 0, source.size.width, source.size.height);
    const bool flipX = sprite.isFlippedX();
    const bool flipY = sprite.isFlippedY();

    const TextureMapping upright = mapRect(quad, source, texture->getContentSize(), sprite.isTextureRectRotated());
    // mirror takes a point of the flipped quad back to its unflipped place before upright.toUv
    // looks it up, so quad and transform must be flipped together.
    return TextureMapping{mirrored(quad, original, flipX, flipY), upright.toUv * mirror(original, flipX, flipY)};
}

std::vector<Vec2> clipPolygon(const std::vector<Vec2>& polygon, const Rect& rect) {
    std::vector<Vec2> out = polygon;
    out = clipAgainst(out, [&](Vec2 p) { return p.x - rect.minX(); });
    out = clipAgainst(out, [&](Vec2 p) { return rect.maxX() - p.x; });
    out = clipAgainst(out, [&](Vec2 p) { return p.y - rect.minY(); });
    out = clipAgainst(out, [&](Vec2 p) { return rect.maxY() - p.y; });
    // Fewer than three points enclose no area, so callers need only test for empty.
    return out.size() >= 3 ? out : std::vector<Vec2>();
}

std::vector<Vec2> cornersOf(const Rect& rect) {
    return {Vec2(rect.minX(), rect.minY()), Vec2(rect.maxX(), rect.minY()), Vec2(rect.maxX(), rect.maxY()),
            Vec2(rect.minX(), rect.maxY())};
}

}  // namespace engine
