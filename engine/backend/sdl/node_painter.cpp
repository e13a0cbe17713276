/*
 * Turns one node into polygon fills on the canvas. paint picks a routine by the node's dynamic
 * type and hands it a Brush of transform, tint and blend; the routines build polygons in content
 * space, and fill or fillCorners carries the corners to design space. Pictures of sprites, glyphs
 * and timers pass through fillMapped, which finds the SDL texture and cuts the polygon to the
 * mapped quad, while particles bring their own texture coordinates. Both fill routines overwrite
 * the shared scratch list corners_, so its contents last only for one fillPolygon call.
 */
#include "engine/backend/sdl/node_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/backend/sdl/texture_store.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/progress_timer.h"
#include "engine/widgets/scroll_view.h"

namespace engine {

namespace {

Color4B tinted(const Color3B& color, std::uint8_t opacity) { return Color4B{color.r, color.g, color.b, opacity}; }

// 255 leaves the other factor unchanged and the division rounds down: 128 times 128 gives 16384 /
// 255 = 64. The product is formed as an int, so it cannot overflow the byte.
std::uint8_t times(std::uint8_t a, std::uint8_t b) { return std::uint8_t(a * b / 255); }

Color4B times(const Color4B& a, const Color4B& b) {
    return Color4B{times(a.r, b.r), times(a.g, b.g), times(a.b, b.b), times(a.a, b.a)};
}

std::uint8_t channel(float value) { return std::uint8_t(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

Color4B fromFloat(const Color4F& color) {
    return Color4B{channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// A particle's square showing the whole picture, turned clockwise by the
// particle's rotation about its centre; corners counter-clockwise from the
// picture's bottom-left.
std::vector<Vertex> particleSquare(const Particle& particle) {
    const float half = particle.size / 2;
    const double radians = double(particle.rotation) * std::numbers::pi / 180.0;
    const float cosine = float(std::cos(radians));
    const float sine = float(std::sin(radians));
    // Positions run y up but texture coordinates run y down, so the two bottom corners take v = 1.
    const Vertex upright[] = {{Vec2(-half, -half), Vec2(0, 1)},
                              {Vec2(half, -half), Vec2(1, 1)},
                              {Vec2(half, half), Vec2(1, 0)},
                              {Vec2(-half, half), Vec2(0, 0)}};
    std::vector<Vertex> square;
    for (const Vertex& corner : upright) {
        const Vec2 p = corner.position;
        // At 90 degrees (cosine 0, sine 1) the top-right corner (half, half) lands on (half,
        // -half), the bottom right, which is a clockwise turn with y up.
        square.push_back(
            Vertex{particle.position + Vec2(p.x * cosine + p.y * sine, -p.x * sine + p.y * cosine), corner.uv});
    }
    return square;
}

}  // namespace

void NodePainter::paint(const Node& node, const AffineTransform& toWorld, std::uint8_t opacity) {
    // The brush keeps a reference to toWorld, so it must not outlive this call. Its alpha is the
    // opacity passed in, not one read from the node.
    const Brush brush{toWorld, tinted(node.getColor(), opacity)};
    // The first matching type wins, so a node class derived from an earlier type in this list is
    // painted as that type.
    if (const auto* layer = dynamic_cast<const LayerColor*>(&node)) return paintLayer(*layer, brush);
    if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) return paintSprite(*sprite, brush);
    if (const auto* label = dynamic_cast<const Label*>(&node)) return paintLabel(*label, brush);
    if (const auto* timer = dynamic_cast<const ProgressTimer*>(&node)) return paintProgress(*timer, brush);
    if (const auto* system = dynamic_cast<const ParticleSystem*>(&node)) return paintParticles(*system, brush);
}

void NodePainter::paintScrollBar(const ScrollView& view, const AffineTransform& toWorld, std::uint8_t opacity) {
    const Rect bar = view.getScrollBarRect();
    if (bar.size.width <= 0 || bar.size.height <= 0) return;
    // With no texture the identity transform only fills the argument; the coordinates it yields
    // refer to no picture.
    fill(nullptr, cornersOf(bar), AffineTransform(), Brush{toWorld, tinted(view.getScrollBarColor(), opacity)});
}

void NodePainter::paintLayer(const LayerColor& layer, const Brush& brush) {
    const Size& size = layer.getContentSize();
    fill(nullptr, cornersOf(Rect(0, 0, size.width, size.height)), AffineTransform(), brush);
}

void NodePainter::paintSprite(const Sprite& sprite, const Brush& brush) {
    const auto mapping = mappingOf(sprite);
    // A mapping exists only when the sprite has a texture, which is what allows getTexture() to be
    // dereferenced below.
    if (!mapping) return;
    const Brush own{brush.toWorld, brush.color, sprite.isBlendAdditive() ? Blend::Additive : Blend::Normal};
    fillMapped(*sprite.getTexture(), *mapping, cornersOf(mapping->quad), own);
}

void NodePainter::paintLabel(const Label& label, const Brush& brush) {
    // Only the transform comes from the incoming brush; colour and alpha are taken whole from the
    // label's glyph colour.
    const Brush glyphs{brush.toWorld, label.getGlyphColor()};
    for (const GlyphQuad& glyph : label.getGlyphQuads()) {
        const Texture* page = label.getPageTexture(glyph.page);
        // A missing page drops just its own glyphs; the rest of the label still draws.
        if (!page) continue;
        const TextureMapping mapping = mapRect(glyph.quad, glyph.source, page->getContentSize(), false);
        fillMapped(*page, mapping, cornersOf(glyph.quad), glyphs);
    }
}

// The timer shows its sprite's picture in its own content space, cut to the
// visible bar or sweep; the sprite's colour and opacity tint it further.
void NodePainter::paintProgress(const ProgressTimer& timer, const Brush& brush) {
    const Sprite* sprite = timer.getSprite();
    // A timer without a sprite is treated like a sprite without a texture. Past the check below,
    // both pointers are known to be non-null.
    const auto mapping = sprite ? mappingOf(*sprite) : std::nullopt;
    if (!mapping) return;
    // The two tints multiply, alpha included: timer opacity 128 over sprite opacity 128 draws with
    // 64.
    const Brush own{brush.toWorld, times(brush.color, tinted(sprite->getColor(), sprite->getOpacity())),
                    sprite->isBlendAdditive() ? Blend::Additive : Blend::Normal};
    if (timer.getType() == ProgressTimer::Type::Bar) {
        fillMapped(*sprite->getTexture(), *mapping, cornersOf(timer.visibleRect()), own);
        return;
    }
    // The sweep is star-shaped around its centre, not convex: one triangle at a time.
    const std::vector<Vec2> fan = timer.visiblePolygon();
    // The bound is written i + 1 < size so that an empty fan does not wrap below zero. Five points
    // give the triangles (0,1,2), (0,2,3) and (0,3,4).
    for (std::size_t i = 1; i + 1 < fan.size(); ++i)
        fillMapped(*sprite->getTexture(), *mapping, {fan[0], fan[i], fan[i + 1]}, own);
}

// Untextured systems (their picture missing or embedded in the file) show
// their particles as plain squares, so an effect is never silently absent.
void NodePainter::paintParticles(const ParticleSystem& system, const Brush& brush) {
    const Texture* texture = system.getTexture();
    // Both a system without texture and a failed lookup end in a null picture, and the squares are
    // still drawn, whereas fillMapped draws nothing when its lookup fails.
    SDL_Texture* picture = texture ? textures_.find(*texture) : nullptr;
    const Blend blend = system.isBlendAdditive() ? Blend::Additive : Blend::Normal;
    for (const Particle& particle : system.getParticles()) {
        const Brush own{brush.toWorld, times(fromFloat(particle.color), brush.color), blend};
        fillCorners(picture, particleSquare(particle), own);
    }
}

void NodePainter::fillMapped(const Texture& texture, const TextureMapping& mapping, const std::vector<Vec2>& polygon,
                             const Brush& brush) {
    SDL_Texture* picture = textures_.find(texture);
    if (!picture) return;
    // toUv describes the picture only inside the quad. Beyond it the coordinates would run into
    // whatever lies beside the source rectangle in the texture.
    const std::vector<Vec2> covered = clipPolygon(polygon, mapping.quad);
    if (!covered.empty()) fill(picture, covered, mapping.toUv, brush);
}

void NodePainter::fill(SDL_Texture* texture, const std::vector<Vec2>& polygon, const AffineTransform& toUv,
                       const Brush& brush) {
    // Clearing keeps the capacity, so repeated fills reuse the same storage.
    corners_.clear();
    for (const Vec2 point : polygon) corners_.push_back(Vertex{brush.toWorld.apply(point), toUv.apply(point)});
    canvas_.fillPolygon(texture, corners_, brush.color, brush.blend);
}

void NodePainter::fillCorners(SDL_Texture* texture, const std::vector<Vertex>& corners, const Brush& brush) {
    corners_.clear();
    for (const Vertex& corner : corners) corners_.push_back(Vertex{brush.toWorld.apply(corner.position), corner.uv});
    canvas_.fillPolygon(texture, corners_, brush.color, brush.blend);
}

}  // namespace engine
