#pragma once

#include <cstdint>

#include <SDL.h>

#include "engine/backend/sdl/frame_survey.h"
#include "engine/backend/sdl/texture_store.h"
#include "engine/base/geometry.h"
#include "engine/core/transform.h"

namespace engine {

class Canvas;
class Node;
class NodePainter;

// Draws a node tree onto an SDL renderer in draw order: for each visible node
// its negative-z children, then the node itself, then its other children (the
// children are kept sorted by z, then arrival). Opacity cascades the way the
// nodes say. A scroll view's subtree is clipped to the view's bounds, and its
// bar drawn over it. The renderer's output spans the design size, y up.
// Textures stay uploaded between frames; the renderer must outlive this object.
class TreeRenderer {
public:
    // `outputFormat`: the pixel format the renderer draws into, for a
    // renderer on a surface (a window's renderer is asked its window's).
    explicit TreeRenderer(SDL_Renderer* renderer, Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN);

    // Pictures decode on a thread of their own as the engine adds them, and
    // upload one a frame; see TextureStore::decodeAhead.
    void decodeAhead() { textures_.decodeAhead(); }

    // Clears the output to black and draws `root` and its subtree.
    void draw(const Node* root, Size designSize);
    // The same without clearing first.
    void drawOver(const Node* root, Size designSize);
    // What drawing `root` would put where on the output, without drawing.
    // Uploads a decoded picture first, as a draw would, so the survey sees it.
    FrameSurvey survey(const Node* root, Size designSize);
    // Clears `area` (output pixels) to black and draws `root` there only; the
    // rest of the output keeps what it shows.
    void drawArea(const Node* root, Size designSize, const SDL_Rect& area);

    const TextureStore& textures() const { return textures_; }
    TextureStore& textures() { return textures_; }

private:
    struct Walk {
        Canvas& canvas;
        NodePainter& painter;
    };
    void visit(const Walk& walk, const Node& node, const AffineTransform& parentToWorld, std::uint8_t inherited);
    void visitChildren(const Walk& walk, const Node& node, const AffineTransform& toWorld, std::uint8_t opacity,
                       std::uint8_t passedOn);

    SDL_Renderer* renderer_;
    TextureStore textures_;
};

}  // namespace engine
