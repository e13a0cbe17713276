/*
 * Formats numbers and chapter-level pairs and makes plain bitmap-font labels of them. The labels
 * are placed first and added to the parent if there is one; without a parent the caller gets a
 * label that is not yet in any tree.
 */
#include "labels/label_common.h"

#include <cstdio>
#include <string>

#include "engine/core/node.h"
#include "engine/widgets/label.h"

engine::Label* LabelCommon::makeBMF(engine::Node* parent, const engine::Vec2 position, const int value,
                                    const std::string& font) {
    engine::Label* label = engine::Label::createWithBMFont(font, std::to_string(value));
    label->setPosition(position);
    if (parent) parent->addChild(label);
    return label;
}

std::string LabelCommon::grouped(const int number) {
    const std::string digits = std::to_string(number < 0 ? 0 : number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits still to come are a multiple of three: in 12600 that is
        // at i = 2, with three left, giving "12 600". The test i > 0 keeps 600 from starting with
        // a space.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    return text;
}

std::string LabelCommon::levelText(const int a, const int b) {
    // Two 32-bit numbers with signs, the dash and the end mark need at most 24 characters.
    char text[32];
    std::snprintf(text, sizeof text, "%d%c%d", a, '-', b);
    return text;
}

engine::Label* LabelCommon::makeBMFLevel(engine::Node* parent, const engine::Vec2 position, const int a, const int b,
                                         const std::string& font) {
    engine::Label* label = engine::Label::createWithBMFont(font, levelText(a, b));
    label->setPosition(position);
    if (parent) parent->addChild(label);
    return label;
}
