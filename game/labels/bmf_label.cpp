/*
 * Wraps one bitmap-font text in a transparent layer. initWithFont() adds the text under kTextTag,
 * and getText() and showNumber() reach it through that tag, so no pointer is stored.
 */
#include "labels/bmf_label.h"

#include <string>

#include "engine/widgets/label.h"

namespace {
constexpr engine::Color4B kClear{0, 0, 0, 0};
}  // namespace

bool BmfLabel::initWithFont(const std::string& font, const std::string& text, const float scale) {
    if (!initWithColor(kClear, 1, 1)) return false;
    engine::Label* label = engine::Label::createWithBMFont(font, text);
    label->setScale(scale);
    addChild(label, 0, kTextTag);
    return true;
}

engine::Label* BmfLabel::getText() const { return static_cast<engine::Label*>(getChildByTag(kTextTag)); }

void BmfLabel::showNumber(const int value) {
    // Before initWithFont() has run there is no text, and the call does nothing.
    if (engine::Label* text = getText()) text->setString(std::to_string(value));
}

void BmfLabel::placeOn(engine::Node* parent, const engine::Vec2 position) {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    setPosition(position);
    if (parent) parent->addChild(this);
}
