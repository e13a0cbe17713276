/*
 * Draws a number as a row of digit sprites on a transparent layer. The layer is sized from the
 * first digit's picture and the length of the text, then filled with one sprite per character, and
 * scaled as a whole at the end, so the digits are placed in unscaled units.
 */
#include "labels/lable_sprite.h"

#include "engine/core/sprite.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

constexpr std::size_t kDigits = 10;
constexpr float kDigitStep = 0.88f;  // of a digit's width

bool isDigit(const char c) { return c >= '0' && c <= '9'; }

}  // namespace

LableSprite* LableSprite::make(engine::Node* parent, const engine::Vec2 position, const int number, const float scale,
                               const std::vector<std::string>& digitNames) {
    const engine::Size digit = digitNames.empty() ? engine::Size() : Art::frameSize(digitNames.front());
    LableSprite* layer = engine::createWith<LableSprite>();
    if (parent) parent->addChild(layer);
    layer->setPosition(position);
    layer->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    const std::string text = std::to_string(number);
    layer->setContentSize(engine::Size(digit.width * static_cast<float>(text.size()), digit.height));
    layer->addDigits(text, digitNames);
    layer->setScale(scale);
    return layer;
}

bool LableSprite::init() { return initWithColor(engine::Color4B{0, 0, 0, 0}, 1, 1); }

// A character with no digit picture (a minus sign, a short name list) keeps
// its place empty.
void LableSprite::addDigits(const std::string& text, const std::vector<std::string>& digitNames) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // With fewer than ten names no digit is drawn at all, which keeps the index below in
        // range.
        if (!isDigit(text[i]) || digitNames.size() < kDigits) continue;
        engine::Sprite* sprite = Flag::getSprite(digitNames[static_cast<std::size_t>(text[i] - '0')]);
        if (!sprite) continue;
        const engine::Size own = sprite->getContentSize();
        // The step counts characters, not sprites drawn. Digits 20 wide have their centres at 10,
        // 27.6 and 45.2.
        sprite->setPosition(0.5f * own.width + kDigitStep * own.width * static_cast<float>(i), 0.5f * own.height);
        addChild(sprite);
    }
}
