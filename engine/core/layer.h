#pragma once

#include "engine/core/node.h"

namespace engine {

// A full-window node at the origin (anchor (0, 0)); scenes and screens derive from it.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour: the node's colour and opacity are the fill,
// and the fill's alpha does not fade the children.
class LayerColor : public Layer {
public:
    static LayerColor* create();  // transparent black, window-sized
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    Color4B getFillColor() const;  // colour and opacity as one RGBA value
};

}  // namespace engine
