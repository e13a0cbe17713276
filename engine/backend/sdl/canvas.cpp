#include "engine/backend/sdl/canvas.h"

#include <cmath>

namespace engine {

namespace {

SDL_BlendMode sdlBlend(Blend blend) { return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

constexpr float kPixelTolerance = 0.01f;

bool isLevel(float a, float b) { return std::abs(a - b) < kPixelTolerance; }

// An upright rectangle on screen whose picture runs across it a quarter turn
// (or mirrored across a diagonal): along a level edge the texture's v changes,
// or along a plumb edge its u.
bool isQuarterTurnedRectangle(const std::vector<SDL_Vertex>& quad) {
    if (quad.size() != 4) return false;
    for (std::size_t i = 0; i < 4; ++i) {
        const SDL_Vertex& from = quad[i];
        const SDL_Vertex& to = quad[(i + 1) % 4];
        const bool level = isLevel(from.position.y, to.position.y);
        const bool plumb = isLevel(from.position.x, to.position.x);
        if (!level && !plumb) return false;
    }
    const SDL_Vertex& a = quad[0];
    const SDL_Vertex& b = quad[1];
    const float du = std::abs(b.tex_coord.x - a.tex_coord.x);
    const float dv = std::abs(b.tex_coord.y - a.tex_coord.y);
    return isLevel(a.position.y, b.position.y) ? dv > du : du > dv;
}

SDL_Vertex centreOf(const std::vector<SDL_Vertex>& quad) {
    SDL_Vertex centre = quad[0];
    centre.position = SDL_FPoint{0, 0};
    centre.tex_coord = SDL_FPoint{0, 0};
    for (const SDL_Vertex& corner : quad) {
        centre.position.x += corner.position.x / 4;
        centre.position.y += corner.position.y / 4;
        centre.tex_coord.x += corner.tex_coord.x / 4;
        centre.tex_coord.y += corner.tex_coord.y / 4;
    }
    return centre;
}

}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Size designSize) : renderer_(renderer) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    pixelsPerUnitX_ = designSize.width > 0 ? float(width) / designSize.width : 1;
    pixelsPerUnitY_ = designSize.height > 0 ? float(height) / designSize.height : 1;
    outputHeight_ = float(height);
    SDL_RenderSetClipRect(renderer, nullptr);
}

void Canvas::clear(const Color4B& color) {
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderClear(renderer_);
}

Vec2 Canvas::toPixels(Vec2 design) const {
    return Vec2(design.x * pixelsPerUnitX_, outputHeight_ - design.y * pixelsPerUnitY_);
}

void Canvas::fillPolygon(SDL_Texture* texture, const std::vector<Vertex>& polygon, const Color4B& color, Blend blend) {
    if (polygon.size() < 3 || color.a == 0 || clippedAway_) return;
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    vertices_.clear();
    for (const Vertex& corner : polygon) {
        const Vec2 pixel = toPixels(corner.position);
        vertices_.push_back(SDL_Vertex{SDL_FPoint{pixel.x, pixel.y}, tint, SDL_FPoint{corner.uv.x, corner.uv.y}});
    }
    indices_.clear();
    if (texture && isQuarterTurnedRectangle(vertices_)) {
        // SDL's software renderer copies two triangles that form an upright
        // rectangle as one rectangle and gets such quarter turns wrong; four
        // triangles around the centre take its general path.
        vertices_.push_back(centreOf(vertices_));
        indices_ = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
    } else {
        for (int i = 1; i + 1 < int(polygon.size()); ++i) indices_.insert(indices_.end(), {0, i, i + 1});
    }

    if (texture) SDL_SetTextureBlendMode(texture, sdlBlend(blend));
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

void Canvas::setClip(const std::optional<Rect>& designRect) {
    clip_ = designRect;
    clippedAway_ = designRect && (designRect->size.width <= 0 || designRect->size.height <= 0);
    if (!designRect || clippedAway_) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const Vec2 topLeft = toPixels(Vec2(designRect->minX(), designRect->maxY()));
    const Vec2 bottomRight = toPixels(Vec2(designRect->maxX(), designRect->minY()));
    const SDL_Rect pixels{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)),
                          int(std::lround(bottomRight.x - topLeft.x)), int(std::lround(bottomRight.y - topLeft.y))};
    SDL_RenderSetClipRect(renderer_, &pixels);
}

}  // namespace engine
