/*
 * Draws the score and redraws it in a frame only when Flag::flag_update_score is up, lowering the
 * flag afterwards so that one request costs one redraw.
 */
#include "labels/label_score.h"

#include "state/flag.h"

namespace {
constexpr const char* kFont = "fnt/c.fnt";
}  // namespace

LabelScore* LabelScore::makeBMF(engine::Node* parent, const int value, const engine::Vec2 position) {
    LabelScore* label = engine::createWith<LabelScore>();
    label->showNumber(value);
    label->placeOn(parent, position);
    label->scheduleUpdate();
    return label;
}

bool LabelScore::init() { return initWithFont(kFont, "", 1.0f); }

void LabelScore::update(float) {
    if (!Flag::flag_update_score) return;
    showNumber(Flag::num_usr_score);
    Flag::flag_update_score = false;
}
