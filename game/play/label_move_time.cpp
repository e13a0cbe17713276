/*
 * Shows the moves or seconds left, checking a flag in Flag on each update to see whether to
 * redraw.
 */
#include "play/label_move_time.h"

#include "play/flag.h"

namespace {
constexpr const char* kFont = "fnt/a.fnt";
constexpr float kScale = 0.8f;
}  // namespace

LabelMoveTime* LabelMoveTime::makeBMF(engine::Node* parent, const int value, const engine::Vec2 position) {
    LabelMoveTime* label = engine::createWith<LabelMoveTime>();
    label->showNumber(value);
    label->placeOn(parent, position);
    label->scheduleUpdate();
    return label;
}

bool LabelMoveTime::init() { return initWithFont(kFont, "", kScale); }

void LabelMoveTime::update(float) {
    if (!Flag::flag_update_movetime) return;
    showNumber(Flag::num_usr_movetime);
    // Lowered once the number is shown, so several changes before one update cost a single redraw.
    Flag::flag_update_movetime = false;
}
