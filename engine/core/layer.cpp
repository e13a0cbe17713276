/*
 * Builds window-sized and colour-filled nodes on top of Node. Each colour creation path ends in
 * the three-argument initWithColor, which runs the Layer setup first and then puts colour, alpha
 * and size over it. The two create overloads with arguments delete a layer whose set-up fails and
 * otherwise hand it to the autorelease pool, so a caller that keeps it must retain it or add it to
 * a parent.
 */
#include "engine/core/layer.h"

#include "engine/core/director.h"

namespace engine {

Layer* Layer::create() { return createWith<Layer>(); }

bool Layer::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0, 0));
    setContentSize(Director::instance().getWinSize());
    return true;
}

LayerColor* LayerColor::create() { return createWith<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() { return initWithColor(Color4B{0, 0, 0, 0}); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size window = Director::instance().getWinSize();
    return initWithColor(color, window.width, window.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a virtual init() would come back through LayerColor::init and
    // recurse without end.
    if (!Layer::init()) return false;
    setCascadeOpacityEnabled(false);
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

Color4B LayerColor::getFillColor() const {
    const Color3B& rgb = getColor();
    return Color4B{rgb.r, rgb.g, rgb.b, getOpacity()};
}

}  // namespace engine
