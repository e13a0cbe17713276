/*
 * Shows the chapter and level as a fixed label: init() sets up an empty text, makeBMF() then fills
 * it in and places the label on its parent.
 */
#include "labels/label_chp_level.h"

#include "engine/widgets/label.h"
#include "labels/label_common.h"

namespace {
constexpr const char* kFont = "fnt/b.fnt";
}  // namespace

LabelChpLevel* LabelChpLevel::makeBMF(engine::Node* parent, const int chapter, const int level,
                                      const engine::Vec2 position) {
    LabelChpLevel* label = engine::createWith<LabelChpLevel>();
    label->getText()->setString(LabelCommon::levelText(chapter, level));
    label->placeOn(parent, position);
    return label;
}

bool LabelChpLevel::init() { return initWithFont(kFont, "", 1.0f); }
