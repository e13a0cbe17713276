#pragma once

#include <optional>
#include <vector>

#include <SDL.h>

#include "engine/base/geometry.h"

namespace engine {

enum class Blend { Normal, Additive };

// A corner of something drawn: where it lies in design units (y up) and which
// texture coordinate it shows (0..1, y down).
struct Vertex {
    Vec2 position;
    Vec2 uv;
};

// A textured rectangle as SDL copies it: the source part of the picture, the
// target's centre and size in pixels, the clockwise turn and a mirroring.
struct RectangleCopy {
    SDL_FPoint uvMin{0, 0};
    SDL_FPoint uvMax{1, 1};
    SDL_FPoint centre{0, 0};
    float width = 0;
    float height = 0;
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
};

// An SDL renderer seen in design units: the design size spans the renderer's
// whole output, y up.
class FrameSurvey;
class TextureStore;

class Canvas {
public:
    // `store` lends the canvas a flat picture for translucent fills. With
    // `limit` (output pixels) nothing is drawn outside it.
    Canvas(SDL_Renderer* renderer, Size designSize, TextureStore* store = nullptr,
           std::optional<SDL_Rect> limit = std::nullopt);
    // A canvas that draws nothing but tells `survey` every fill it is asked for.
    Canvas(SDL_Renderer* renderer, Size designSize, FrameSurvey& survey);

    void clear(const Color4B& color);
    // A convex polygon, filled as a fan from its first corner, tinted by
    // `color` (its alpha included). Without texture it is a flat fill.
    void fillPolygon(SDL_Texture* texture, const std::vector<Vertex>& polygon, const Color4B& color, Blend blend);
    // Limits drawing to an axis-aligned design rectangle; none draws everywhere
    // (within the canvas's limit).
    void setClip(const std::optional<Rect>& designRect);
    // The fills that follow are drawn for `key` (a node); only a survey cares.
    void beginPart(const void* key);
    const std::optional<Rect>& clip() const { return clip_; }

    Vec2 toPixels(Vec2 design) const;

private:
    void applyClip();
    bool copyRectangle(SDL_Texture* texture, const SDL_Color& tint);
    bool fillRectangle(const SDL_Color& tint, Blend blend);

    SDL_Renderer* renderer_;
    TextureStore* store_;
    float pixelsPerUnitX_;
    float pixelsPerUnitY_;
    float outputHeight_;
    float outputWidth_ = 0;
    std::optional<Rect> clip_;
    std::optional<SDL_Rect> limit_;
    std::optional<SDL_Rect> pixelClip_;  // the clip and the limit together, in output pixels
    FrameSurvey* survey_ = nullptr;
    bool clippedAway_ = false;  // an empty clip: nothing shows
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
