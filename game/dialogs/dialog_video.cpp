/*
 * Offers more moves or time after a failure and carries out the player's choice. make() resets the
 * static flags, creates the dialog and schedules func(), which does nothing until the panel's drop
 * has ended and isMoving is false. The buttons report to onButton(): accepting lifts the panel,
 * resumes play with a new budget and then starts the video, while closing removes the dialog at
 * once and sets the game state to failed. Both ways set closing_, clear the shared handles before
 * the dialog is removed and turn touch swapping back on.
 */
#include "dialogs/dialog_video.h"

#include <utility>

#include "dialogs/dialog_button.h"
#include "dialogs/offer_dialog.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "services/ad_util.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

using namespace OfferDialog;

constexpr float kHiddenScale = 0.1f;
constexpr double kPopSwell = 0.15;
constexpr double kPopSettle = 0.08;
constexpr float kFullBar = 100;

constexpr engine::Vec2 kRewardPlace{0.5f, 0.6f};
constexpr engine::Vec2 kClosePlace{0.93f, 0.92f};
constexpr engine::Vec2 kFreePlace{0.485f, 0.185f};
constexpr engine::Vec2 kBarPlace{0.5f, 0.43f};

}  // namespace

engine::Sprite* DialogVideo::bg = nullptr;
engine::Size DialogVideo::sizeX;
bool DialogVideo::isMoving = true;
bool DialogVideo::flag_update_over = false;

// Each offer counts down afresh once its own panel has settled.
DialogVideo* DialogVideo::make() {
    // Both flags are static and keep the values the previous offer left, so they are reset before
    // the new dialog begins its drop.
    isMoving = true;
    flag_update_over = false;
    DialogVideo* dialog = engine::createWith<DialogVideo>();
    // At 0.01 s a tick, the 1000 ticks of the countdown take about 10 s, counted from the end of
    // the drop.
    if (dialog) dialog->schedule([dialog](float dt) { dialog->func(dt); }, kTick, "DialogVideo::func");
    return dialog;
}

DialogVideo::~DialogVideo() { forgetHandles(); }

void DialogVideo::forgetHandles() {
    if (PlayState::dialogVideo == this) PlayState::dialogVideo = nullptr;
    // bg is cleared only if it is this dialog's panel, so a late destructor cannot wipe the handle
    // of a newer offer. Calling this twice is harmless: the second call finds nothing of its own.
    if (bg && bg == panel_) bg = nullptr;
}

bool DialogVideo::init() {
    if (!initWithColor(kShade)) return false;
    sizeX = getContentSize();
    swallowTouches();
    makeUi();
    // Swapping stays off until one of the two endings restores it: resumePlay() on accepting,
    // decline() on closing.
    Flag::FLAG_TOUCH_SWAP_EN = false;
    Move_out(panel_);
    return true;
}

void DialogVideo::swallowTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

void DialogVideo::makeUi() {
    panel_ = makePanel(this, "dialog_video.png");
    bg = panel_;
    // The picture follows the same flag that giveReward() uses to choose between moves and
    // seconds, so what is shown matches what is given.
    if (engine::Sprite* reward = Art::picture(Flag::flag_mode_move ? "addmoves.png" : "addtime.png")) {
        reward->setPosition(DialogButton::onPanel(panel_, kRewardPlace));
        panel_->addChild(reward);
    }
    if (engine::Sprite* close = AddSpriteButton(kClose)) {
        close->setPosition(DialogButton::onPanel(panel_, kClosePlace));
        panel_->addChild(close);
    }
    if (engine::Sprite* free = AddSpriteButton(kFree)) {
        free->setPosition(DialogButton::onPanel(panel_, kFreePlace));
        // The button waits small and invisible while the panel drops; popFreeButton() finds it
        // again by its tag and lets it grow.
        free->setScale(kHiddenScale);
        free->setVisible(false);
        free->setTag(kFreeTag);
        panel_->addChild(free);
    }
    addCountdownBar();
}

// The bar empties from the right: it grows from its left edge, along x only.
void DialogVideo::addCountdownBar() {
    const engine::Vec2 place = DialogButton::onPanel(panel_, kBarPlace);
    if (engine::Sprite* back = Art::picture("v_progbg.png")) {
        back->setPosition(place);
        panel_->addChild(back);
    }
    bar_ = engine::ProgressTimer::create(Art::picture("v_progup.png"));
    // The bar is optional: without it func() still counts and still raises flag_update_over.
    if (!bar_) return;
    bar_->setType(engine::ProgressTimer::Type::Bar);
    bar_->setMidpoint(engine::Vec2(0, 0.5f));
    bar_->setBarChangeRate(engine::Vec2(1, 0));
    bar_->setPosition(place);
    bar_->setPercentage(kFullBar);
    panel_->addChild(bar_);
}

engine::Sprite* DialogVideo::AddSpriteButton(const std::string& picture) {
    // The lambda keeps its own copy of the name, because it runs on a later touch, when the
    // caller's string may be gone.
    return makeButton(picture, [this, picture](engine::Sprite* button) { onButton(button, picture); });
}

void DialogVideo::Move_out(engine::Node* panel) {
    engine::log("DialogVideo-Move Start");
    engine::log("DialogVideo-%f", Flag::WIN_H);
    if (!panel) return;
    // The panel starts one screen height up and falls by that height in 0.4 s. The bounce then
    // goes 40 up and 25 down, so it settles 15 above the point where the drop ended. The accept
    // button pops up as the panel lands, before the bounce.
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kDropTime, engine::Vec2(0, -Flag::WIN_H)),
                                              engine::CallFunc::create([this] { popFreeButton(); }),
                                              engine::MoveBy::create(kBounceUpTime, engine::Vec2(0, kBounceUp)),
                                              engine::MoveBy::create(kBounceDownTime, engine::Vec2(0, kBounceDown)),
                                              engine::CallFunc::create([] {
                                                  // From here on func() counts; the drop and the
                                                  // bounce have taken 0.4 + 0.1 + 0.2 = 0.7 s.
                                                  isMoving = false;
                                                  engine::log("DialogVideo-endend");
                                              })));
}

void DialogVideo::popFreeButton() {
    engine::Node* free = panel_->getChildByTag(kFreeTag);
    // There is no such child when the button's picture was missing.
    if (!free) return;
    free->setVisible(true);
    // The scale runs from 0.1 up to 1.1, back to 0.9 and ends at 1.0, in 0.31 s altogether.
    free->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSwell, 1.1f),
                                             engine::ScaleTo::create(kPopSettle, 0.9f),
                                             engine::ScaleTo::create(kPopSettle, 1.0f)));
}

// The bar only shows the time passing: running out closes nothing.
void DialogVideo::func(float) {
    // The argument is ignored: progress is counted in ticks, not in elapsed time.
    if (isMoving || flag_update_over) return;
    if (count < kCountdownTicks) {
        ++count;
        // Each tick takes a tenth of a percent off: at count 250 the bar stands at 75, and at 1000
        // it reaches 0. The step of 0.1 is tied to kCountdownTicks, so change the two together.
        if (bar_) bar_->setPercentage(kFullBar - 0.1f * static_cast<float>(count));
    }
    if (count >= kCountdownTicks) flag_update_over = true;
}

void DialogVideo::onButton(engine::Sprite* button, const std::string& picture) {
    // The panel stays on screen while it lifts, so a second press on either button must be
    // ignored, or the reward could be given twice.
    if (closing_) return;
    button->setOpacity(255);
    Flag::playSound(Sound::kButton);
    if (picture == kFree) {
        closing_ = true;
        Move_back(panel_);
    } else if (picture == kClose) {
        decline();
    }
}

void DialogVideo::Move_back(engine::Node* panel) {
    if (!panel) {
        giveReward();
        return;
    }
    // A drop still running would add its relative moves to the lift. If it is cut short here, its
    // last callback never runs, isMoving stays true and the countdown does not start.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kLiftTime, engine::Vec2(0, Flag::WIN_H)),
                                              engine::CallFunc::create([this] { giveReward(); })));
}

// The budget is replaced, not added to; the reward does not wait for the video.
void DialogVideo::giveReward() {
    // A level counted in moves goes on with 5 moves, a timed one with 10 seconds.
    resumePlay(Flag::flag_mode_move ? kRewardMoves : kRewardSeconds);
    forgetHandles();
    removeFromParent();
    // This works after the removal because play_Video() is static and uses no member of the
    // dialog.
    play_Video();
}

// Closing has no lift: the dialog goes at once. Only statics are written after removeFromParent(),
// which may destroy it.
void DialogVideo::decline() {
    closing_ = true;
    forgetHandles();
    removeFromParent();
    Flag::FLAG_TOUCH_SWAP_EN = true;
    PlayState::STATE_OF_GAME = GameState::kFailed;
}

bool DialogVideo::can_Play_Video() { return ADUtil::can_PlayVideo(); }

void DialogVideo::play_Video() {
    engine::log("call rate");
    ADUtil::play_Video();
}
