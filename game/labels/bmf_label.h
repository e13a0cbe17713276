#pragma once

#include <string>

#include "engine/core/layer.h"

namespace engine {
class Label;
}

// A transparent 1 x 1 colour layer holding one bitmap-font text: the common
// body of the HUD's number labels. The text sits centred on the layer's origin.
class BmfLabel : public engine::LayerColor {
public:
    static constexpr int kTextTag = 100;

    // The text widget (tag 100); null before the label is set up.
    engine::Label* getText() const;
    // Shows `value` with "%d".
    void showNumber(int value);

protected:
    bool initWithFont(const std::string& font, const std::string& text, float scale);
    // Adds the label to `parent` at `position`, anchored at its middle.
    void placeOn(engine::Node* parent, engine::Vec2 position);
};
