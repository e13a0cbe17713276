#include "engine/backend/sdl/tree_renderer.h"

#include "engine/backend/sdl/canvas.h"
#include "engine/backend/sdl/node_painter.h"
#include "engine/core/node.h"

namespace engine {

TreeRenderer::TreeRenderer(SDL_Renderer* renderer) : renderer_(renderer), textures_(renderer) {}

void TreeRenderer::draw(const Node* root, Size designSize) {
    Canvas(renderer_, designSize).clear(Color4B{0, 0, 0, 255});
    drawOver(root, designSize);
}

void TreeRenderer::drawOver(const Node* root, Size designSize) {
    if (!root) return;
    Canvas canvas(renderer_, designSize);
    NodePainter painter(canvas, textures_);
    visit(Walk{canvas, painter}, *root, AffineTransform::identity(), 255);
}

void TreeRenderer::visit(const Walk& walk, const Node& node, const AffineTransform& parentToWorld,
                         std::uint8_t inherited) {
    if (!node.isVisible()) return;
    const AffineTransform toWorld = parentToWorld * node.getNodeToParentTransform();
    const auto opacity = std::uint8_t(node.getOpacity() * inherited / 255);
    const std::uint8_t passedOn = node.isCascadeOpacityEnabled() ? opacity : 255;

    const auto& children = node.getChildren();
    std::size_t next = 0;
    for (; next < children.size() && children[next]->getLocalZOrder() < 0; ++next)
        visit(walk, *children[next], toWorld, passedOn);
    walk.painter.paint(node, toWorld, opacity);
    for (; next < children.size(); ++next) visit(walk, *children[next], toWorld, passedOn);
}

}  // namespace engine
