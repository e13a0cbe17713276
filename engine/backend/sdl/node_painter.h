#pragma once

#include <cstdint>
#include <vector>

#include "engine/backend/sdl/canvas.h"
#include "engine/backend/sdl/texture_mapping.h"
#include "engine/core/transform.h"

namespace engine {

class Node;
class LayerColor;
class Sprite;
class Label;
class ProgressTimer;
class ParticleSystem;
class ScrollView;
class Texture;
class TextureStore;

// Draws one node's own content (not its children) by its kind: colour
// layers, sprites, labels, progress timers, particle systems. Plain nodes
// draw nothing.
class NodePainter {
public:
    NodePainter(Canvas& canvas, TextureStore& textures) : canvas_(canvas), textures_(textures) {}

    // `toWorld` maps the node's content space to design space; `opacity` is
    // its displayed opacity.
    void paint(const Node& node, const AffineTransform& toWorld, std::uint8_t opacity);
    // A scroll view's bar, drawn over its content.
    void paintScrollBar(const ScrollView& view, const AffineTransform& toWorld, std::uint8_t opacity);

private:
    struct Brush {
        const AffineTransform& toWorld;
        Color4B color;
        Blend blend = Blend::Normal;
    };

    void paintLayer(const LayerColor& layer, const Brush& brush);
    void paintSprite(const Sprite& sprite, const Brush& brush);
    void paintLabel(const Label& label, const Brush& brush);
    void paintProgress(const ProgressTimer& timer, const Brush& brush);
    void paintParticles(const ParticleSystem& system, const Brush& brush);

    // The part of a content-space polygon that the mapping's picture covers.
    void fillMapped(const Texture& texture, const TextureMapping& mapping, const std::vector<Vec2>& polygon,
                    const Brush& brush);
    void fill(SDL_Texture* texture, const std::vector<Vec2>& polygon, const AffineTransform& toUv, const Brush& brush);
    // Corners in content space with their texture coordinates.
    void fillCorners(SDL_Texture* texture, const std::vector<Vertex>& corners, const Brush& brush);

    Canvas& canvas_;
    TextureStore& textures_;
    std::vector<Vertex> corners_;
};

}  // namespace engine
