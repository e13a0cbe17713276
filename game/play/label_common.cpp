/*
 * Writes a number as decimal text in a bitmap-font label; with a null parent the label is returned
 * unattached, already positioned.
 */
#include "play/label_common.h"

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
