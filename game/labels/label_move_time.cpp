/*
 * Shows the moves or seconds left and takes its orders from shared state in Flag rather than from
 * direct calls. Each frame first settles the waiting pulse, then redraws only if the update flag
 * is up, and lowers that flag once the number is drawn. The last number drawn stays in shown_, so
 * a repeated redraw of the same number makes no sound.
 */
#include "labels/label_move_time.h"

#include "engine/core/actions.h"
#include "engine/services/audio.h"
#include "engine/widgets/label.h"
#include "state/flag.h"

namespace {
constexpr const char* kFont = "fnt/a.fnt";
constexpr float kScale = 0.8f;
constexpr int kLastMoves = 5;
constexpr int kLastSeconds = 10;
constexpr const char* kTickSound = "music/msc_tick.mp3";
constexpr engine::Color3B kPlain{255, 255, 255};
constexpr engine::Color3B kRunningOut{255, 90, 80};
constexpr float kWaitingSwell = 1.18f;
constexpr double kWaitingHalf = 0.45;
constexpr int kWaitingTag = 4511;  // the clock's pulse while it waits for the first touch
}  // namespace

LabelMoveTime* LabelMoveTime::makeBMF(engine::Node* parent, const int value, const engine::Vec2 position) {
    LabelMoveTime* label = engine::createWith<LabelMoveTime>();
    label->showNumber(value);
    // Seeding shown_ keeps a redraw of the starting number from ticking, even if it is already
    // low.
    label->shown_ = value;
    label->placeOn(parent, position);
    label->scheduleUpdate();
    return label;
}

bool LabelMoveTime::init() { return initWithFont(kFont, "", kScale); }

bool LabelMoveTime::isRunningOut(const int value) {
    // With 5 moves left this is true, with 6 or 0 it is false; on a timed level the limit is 10.
    return value > 0 && value <= (Flag::flag_mode_move ? kLastMoves : kLastSeconds);
}

void LabelMoveTime::update(float) {
    showWaiting(!Flag::flag_mode_move && !Flag::flag_touch_start);
    if (!Flag::flag_update_movetime) return;
    showNumber(Flag::num_usr_movetime);
    Flag::flag_update_movetime = false;
    const bool runningOut = isRunningOut(Flag::num_usr_movetime);
    if (engine::Label* text = getText()) text->setColor(runningOut ? kRunningOut : kPlain);
    if (runningOut && Flag::num_usr_movetime != shown_ && Flag::flag_en_sound) {
        engine::Audio::instance().playEffect(kTickSound);
    }
    shown_ = Flag::num_usr_movetime;
}

// A timed level's clock runs from the first touch of a candy; until then it pulses.
void LabelMoveTime::showWaiting(const bool waiting) {
    engine::Label* text = getText();
    if (!text || waiting == waiting_) return;
    waiting_ = waiting;
    text->stopActionByTag(kWaitingTag);
    // A pulse can be stopped halfway through a swell, so the scale is put back by hand.
    text->setScale(kScale);
    if (!waiting) return;
    engine::Action* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kWaitingHalf, kWaitingSwell * kScale), engine::ScaleTo::create(kWaitingHalf, kScale)));
    pulse->setTag(kWaitingTag);
    text->runAction(pulse);
}
