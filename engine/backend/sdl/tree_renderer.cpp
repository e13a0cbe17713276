/*
 * Walks a node tree recursively and turns it into Canvas and NodePainter calls. Each entry point
 * builds a canvas and a painter for a single pass and starts visit at the root with the identity
 * transform and full opacity. visit works out a node's world transform, opacity and clip;
 * visitChildren sets the paint order and calls visit again for each child. A survey runs the same
 * walk with a canvas that is given a FrameSurvey.
 */
#include "engine/backend/sdl/tree_renderer.h"

#include <algorithm>
#include <optional>

#include "engine/backend/sdl/canvas.h"
#include "engine/backend/sdl/node_painter.h"
#include "engine/core/node.h"
#include "engine/widgets/scroll_view.h"

namespace engine {

namespace {

// No clip yet means `b` alone. Rectangles that do not meet give zero size rather than a negative
// one: x spans 0..10 and 20..30 give minX 20, maxX 10 and width 0.
std::optional<Rect> intersection(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float minX = std::max(a->minX(), b.minX()), maxX = std::min(a->maxX(), b.maxX());
    const float minY = std::max(a->minY(), b.minY()), maxY = std::min(a->maxY(), b.maxY());
    return Rect(minX, minY, std::max(0.0f, maxX - minX), std::max(0.0f, maxY - minY));
}

Rect contentRect(const Node& node) { return Rect(0, 0, node.getContentSize().width, node.getContentSize().height); }

}  // namespace

TreeRenderer::TreeRenderer(SDL_Renderer* renderer, Uint32 outputFormat)
    : renderer_(renderer), textures_(renderer, outputFormat) {}

void TreeRenderer::draw(const Node* root, Size designSize) {
    textures_.uploadOneReady();
    Canvas(renderer_, designSize).clear(Color4B{0, 0, 0, 255});
    drawOver(root, designSize);
}

void TreeRenderer::drawOver(const Node* root, Size designSize) {
    if (!root) return;
    Canvas canvas(renderer_, designSize, &textures_);
    NodePainter painter(canvas, textures_);
    visit(Walk{canvas, painter}, *root, AffineTransform::identity(), 255);
}

FrameSurvey TreeRenderer::survey(const Node* root, Size designSize) {
    textures_.uploadOneReady();
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
    FrameSurvey survey(output);
    if (!root) return survey;
    Canvas canvas(renderer_, designSize, survey);
    NodePainter painter(canvas, textures_);
    visit(Walk{canvas, painter}, *root, AffineTransform::identity(), 255);
    return survey;
}

void TreeRenderer::drawArea(const Node* root, Size designSize, const SDL_Rect& area) {
    Canvas canvas(renderer_, designSize, &textures_, area);
    canvas.clear(Color4B{0, 0, 0, 255});
    // The clear has already run, so a null root leaves the area black.
    if (!root) return;
    NodePainter painter(canvas, textures_);
    visit(Walk{canvas, painter}, *root, AffineTransform::identity(), 255);
}

void TreeRenderer::visit(const Walk& walk, const Node& node, const AffineTransform& parentToWorld,
                         std::uint8_t inherited) {
    if (!node.isVisible()) return;
    const AffineTransform toWorld = parentToWorld * node.getNodeToParentTransform();
    // Multiplies as integers and rounds down: 128 under an inherited 128 gives 16384 / 255 = 64.
    const auto opacity = std::uint8_t(node.getOpacity() * inherited / 255);
    // With cascading off the children start again from 255, so they ignore the opacity of
    // ancestors further up as well.
    const std::uint8_t passedOn = node.isCascadeOpacityEnabled() ? opacity : 255;

    const auto* scroll = dynamic_cast<const ScrollView*>(&node);
    const std::optional<Rect>& ownClip = node.getClipRect();
    if (!scroll && !ownClip) {
        visitChildren(walk, node, toWorld, opacity, passedOn);
        return;
    }
    // Clips only narrow on the way down, so the outer one is copied here and put back at the end;
    // otherwise later siblings would be cut to this node's bounds.
    const std::optional<Rect> outer = walk.canvas.clip();
    std::optional<Rect> inner = outer;
    if (ownClip) inner = intersection(inner, toWorld.applyToRect(*ownClip));
    if (scroll) inner = intersection(inner, toWorld.applyToRect(contentRect(node)));
    walk.canvas.setClip(inner);
    visitChildren(walk, node, toWorld, opacity, passedOn);
    // Painted after the children so that it lies over them, and before the outer clip returns, so
    // it is cut to the view too.
    if (scroll) {
        // The bar is a part of its own: the byte after the view's address names it.
        walk.canvas.beginPart(reinterpret_cast<const char*>(scroll) + 1);
        walk.painter.paintScrollBar(*scroll, toWorld, opacity);
    }
    walk.canvas.setClip(outer);
}

void TreeRenderer::visitChildren(const Walk& walk, const Node& node, const AffineTransform& toWorld, std::uint8_t opacity,
                                 std::uint8_t passedOn) {
    const auto& children = node.getChildren();
    std::size_t next = 0;
    // Relies on the children being sorted by z: the loop stops at the first one that is not
    // negative, and the last loop carries on from the same index.
    for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next)
        visit(walk, *children[next], toWorld, passedOn);
    // Must follow the negative-z children, since their visits begin parts of their own.
    walk.canvas.beginPart(&node);
    walk.painter.paint(node, toWorld, opacity);
    for (; next < children.size(); ++next) visit(walk, *children[next], toWorld, passedOn);
}

}  // namespace engine
