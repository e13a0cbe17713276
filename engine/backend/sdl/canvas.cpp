#include "engine/backend/sdl/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/frame_survey.h"
#include "engine/backend/sdl/texture_store.h"

namespace engine {

namespace {

SDL_BlendMode sdlBlend(Blend blend) { return blend == Blend::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

// Drawn at full strength over what is below, something without transparency
// covers it whole: a copy gives the same pixels as blending, and costs less.
SDL_BlendMode blendFor(Blend blend, bool opaque, Uint8 alpha) {
    return blend == Blend::Normal && opaque && alpha == 255 ? SDL_BLENDMODE_NONE : sdlBlend(blend);
}

bool hasTransparency(SDL_Texture* texture) {
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    return SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 || SDL_ISPIXELFORMAT_ALPHA(format);
}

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

// Four corners going round an axis-aligned rectangle, edges level and plumb in turn.
bool isUprightRectangle(const std::vector<SDL_Vertex>& quad) {
    if (quad.size() != 4) return false;
    const bool firstLevel = isLevel(quad[0].position.y, quad[1].position.y);
    for (std::size_t i = 0; i < 4; ++i) {
        const SDL_FPoint from = quad[i].position, to = quad[(i + 1) % 4].position;
        const bool shouldBeLevel = (i % 2 == 0) == firstLevel;
        if (!(shouldBeLevel ? isLevel(from.y, to.y) : isLevel(from.x, to.x))) return false;
    }
    return true;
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

float lengthOf(SDL_FPoint a, SDL_FPoint b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The four corners as a rotated, possibly mirrored copy of a texture rectangle,
// or nullopt when they are no rectangle or their picture is not one.
std::optional<RectangleCopy> rectangleCopyOf(const std::vector<SDL_Vertex>& quad) {
    if (quad.size() != 4) return std::nullopt;
    const SDL_FPoint p0 = quad[0].position, p1 = quad[1].position, p3 = quad[3].position;
    const SDL_FPoint e1{p1.x - p0.x, p1.y - p0.y}, e3{p3.x - p0.x, p3.y - p0.y};
    const SDL_FPoint p2 = quad[2].position;
    const bool parallelogram = std::abs(p0.x + e1.x + e3.x - p2.x) < 0.05f && std::abs(p0.y + e1.y + e3.y - p2.y) < 0.05f;
    const float len1 = lengthOf(p0, p1), len3 = lengthOf(p0, p3);
    if (!parallelogram || len1 < 1e-3f || len3 < 1e-3f) return std::nullopt;
    if (std::abs(e1.x * e3.x + e1.y * e3.y) > 1e-3f * len1 * len3) return std::nullopt;  // no right angle

    // The picture must be a rectangle too: along each edge only one of u, v changes.
    const SDL_FPoint t0 = quad[0].tex_coord, t1 = quad[1].tex_coord, t3 = quad[3].tex_coord, t2 = quad[2].tex_coord;
    const bool edge1AlongU = std::abs(t1.x - t0.x) >= std::abs(t1.y - t0.y);
    const auto still = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    const bool upright = edge1AlongU ? still(t1.y, t0.y) && still(t3.x, t0.x) : still(t1.x, t0.x) && still(t3.y, t0.y);
    if (!upright || !still(t0.x + t1.x + t3.x - 2 * t0.x, t2.x) || !still(t0.y + t1.y + t3.y - 2 * t0.y, t2.y)) {
        return std::nullopt;
    }

    // uDir runs on screen from the picture's left edge to its right, vDir from top to bottom.
    SDL_FPoint uDir = edge1AlongU ? e1 : e3, vDir = edge1AlongU ? e3 : e1;
    const float du = edge1AlongU ? t1.x - t0.x : t3.x - t0.x;
    const float dv = edge1AlongU ? t3.y - t0.y : t1.y - t0.y;
    if (std::abs(du) < 1e-6f || std::abs(dv) < 1e-6f) return std::nullopt;
    if (du < 0) uDir = SDL_FPoint{-uDir.x, -uDir.y};
    if (dv < 0) vDir = SDL_FPoint{-vDir.x, -vDir.y};

    RectangleCopy copy;
    copy.width = std::hypot(uDir.x, uDir.y);
    copy.height = std::hypot(vDir.x, vDir.y);
    copy.angle = std::atan2(uDir.y, uDir.x) * 180.0 / 3.14159265358979323846;  // clockwise on screen
    // Turned by the angle, the picture's downward axis is (-sin, cos): mirrored when vDir points the other way.
    const double radians = copy.angle * 3.14159265358979323846 / 180.0;
    const double down = -std::sin(radians) * vDir.x + std::cos(radians) * vDir.y;
    copy.flip = down < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    copy.centre = SDL_FPoint{(p0.x + p2.x) / 2, (p0.y + p2.y) / 2};
    copy.uvMin = SDL_FPoint{std::min({t0.x, t1.x, t3.x, t2.x}), std::min({t0.y, t1.y, t3.y, t2.y})};
    copy.uvMax = SDL_FPoint{std::max({t0.x, t1.x, t3.x, t2.x}), std::max({t0.y, t1.y, t3.y, t2.y})};
    return copy;
}
}  // namespace

Canvas::Canvas(SDL_Renderer* renderer, Size designSize, TextureStore* store, std::optional<SDL_Rect> limit)
    : renderer_(renderer), store_(store), limit_(limit) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    pixelsPerUnitX_ = designSize.width > 0 ? float(width) / designSize.width : 1;
    pixelsPerUnitY_ = designSize.height > 0 ? float(height) / designSize.height : 1;
    outputHeight_ = float(height);
    outputWidth_ = float(width);
    applyClip();
}

Canvas::Canvas(SDL_Renderer* renderer, Size designSize, FrameSurvey& survey) : Canvas(renderer, designSize) {
    survey_ = &survey;
}

// Within a limit, clearing is filling the limit: SDL's clear ignores the clip.
void Canvas::clear(const Color4B& color) {
    if (survey_) return;
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    if (!limit_) {
        SDL_RenderClear(renderer_);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer_, &*limit_);
}

void Canvas::beginPart(const void* key) {
    if (survey_) survey_->beginPart(key);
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
    if (survey_) {
        survey_->addFill(texture, tint, int(blend), vertices_.data(), int(vertices_.size()),
                         pixelClip_ ? &*pixelClip_ : nullptr);
        return;
    }
    if (limit_ && !FrameSurvey::touches(vertices_.data(), int(vertices_.size()), *limit_)) return;
    if (texture) SDL_SetTextureBlendMode(texture, blendFor(blend, !hasTransparency(texture), tint.a));
    SDL_SetRenderDrawBlendMode(renderer_, blendFor(blend, !texture, tint.a));
    if (texture ? copyRectangle(texture, tint) : fillRectangle(tint, blend)) return;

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
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
}

// A picture on a rectangle (upright or turned, mirrored or not) goes through
// SDL's copy: its software triangle path reads out of bounds when a large
// texture is stretched to a large screen (a 480 x 800 picture at 1080 x 1920).
bool Canvas::copyRectangle(SDL_Texture* texture, const SDL_Color& tint) {
    const std::optional<RectangleCopy> copy = rectangleCopyOf(vertices_);
    if (!copy) return false;
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const SDL_Rect source{int(std::lround(copy->uvMin.x * float(width))), int(std::lround(copy->uvMin.y * float(height))),
                          int(std::lround((copy->uvMax.x - copy->uvMin.x) * float(width))),
                          int(std::lround((copy->uvMax.y - copy->uvMin.y) * float(height)))};
    if (source.w <= 0 || source.h <= 0) return true;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_FRect target{copy->centre.x - copy->width / 2, copy->centre.y - copy->height / 2, copy->width, copy->height};
    SDL_RenderCopyExF(renderer_, texture, &source, &target, copy->angle, nullptr, copy->flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

// A flat upright rectangle goes through SDL's rectangle fill, which a
// software renderer does row by row instead of triangle by triangle; a
// translucent one is a copy of a flat picture at its alpha, cheaper still.
bool Canvas::fillRectangle(const SDL_Color& tint, Blend blend) {
    if (!isUprightRectangle(vertices_)) return false;
    const SDL_FPoint a = vertices_[0].position, c = vertices_[2].position;
    // Only the part on the output (and inside the clip) is filled: a huge
    // rectangle must not ask for a flat picture of its whole size.
    float left = std::max(std::min(a.x, c.x), 0.0f), top = std::max(std::min(a.y, c.y), 0.0f);
    float right = std::min(std::max(a.x, c.x), outputWidth_), bottom = std::min(std::max(a.y, c.y), outputHeight_);
    if (SDL_RenderIsClipEnabled(renderer_)) {
        SDL_Rect clip{};
        SDL_RenderGetClipRect(renderer_, &clip);
        left = std::max(left, float(clip.x));
        top = std::max(top, float(clip.y));
        right = std::min(right, float(clip.x + clip.w));
        bottom = std::min(bottom, float(clip.y + clip.h));
    }
    if (!(right > left && bottom > top)) return true;
    const SDL_FRect rect{left, top, right - left, bottom - top};
    // The renderer cuts a rectangle to whole pixels as below, so the picture is copied unscaled.
    const SDL_Rect part{0, 0, int(rect.w), int(rect.h)};
    SDL_Texture* flat = store_ && tint.a < 255 && blend == Blend::Normal && part.w > 0 && part.h > 0
                            ? store_->flat(tint, part.w, part.h)
                            : nullptr;
    if (flat) {
        SDL_SetTextureBlendMode(flat, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(flat, tint.a);
        SDL_RenderCopyF(renderer_, flat, &part, &rect);
        return true;
    }
    SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
    SDL_RenderFillRectF(renderer_, &rect);
    return true;
}

void Canvas::setClip(const std::optional<Rect>& designRect) {
    clip_ = designRect;
    applyClip();
}

void Canvas::applyClip() {
    clippedAway_ = clip_ && (clip_->size.width <= 0 || clip_->size.height <= 0);
    pixelClip_ = limit_;
    if (clip_ && !clippedAway_) {
        const Vec2 topLeft = toPixels(Vec2(clip_->minX(), clip_->maxY()));
        const Vec2 bottomRight = toPixels(Vec2(clip_->maxX(), clip_->minY()));
        SDL_Rect pixels{int(std::lround(topLeft.x)), int(std::lround(topLeft.y)),
                        int(std::lround(bottomRight.x - topLeft.x)), int(std::lround(bottomRight.y - topLeft.y))};
        if (limit_ && !SDL_IntersectRect(&pixels, &*limit_, &pixels)) clippedAway_ = true;
        pixelClip_ = pixels;
    }
    if (survey_) return;
    SDL_RenderSetClipRect(renderer_, pixelClip_ && !clippedAway_ ? &*pixelClip_ : nullptr);
}

}  // namespace engine
