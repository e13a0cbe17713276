#include "dialogs/dialog_video.h"

#include <utility>

#include "dialogs/dialog_button.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/progress_timer.h"
#include "play/art.h"
#include "play/flag.h"
#include "play/game_scene.h"
#include "services/ad_util.h"

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 100};
constexpr int kButtonSound = 0;
constexpr int kMusicTrack = 0;
constexpr int kPlaying = 1;
constexpr int kFailed = 2;
constexpr float kPressedGrowth = 1.1f;
constexpr float kHiddenScale = 0.1f;
constexpr float kBounceUp = 40;
constexpr float kBounceDown = -25;
constexpr double kBounceUpTime = 0.1;
constexpr double kBounceDownTime = 0.2;
constexpr double kPopSwell = 0.15;
constexpr double kPopSettle = 0.08;
constexpr float kFullBar = 100;

constexpr const char* kFree = "btn_free.png";
constexpr const char* kClose = "btn_close.png";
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
    isMoving = true;
    flag_update_over = false;
    DialogVideo* dialog = engine::createWith<DialogVideo>();
    if (dialog) dialog->schedule([dialog](float dt) { dialog->func(dt); }, kTick, "DialogVideo::func");
    return dialog;
}

DialogVideo::~DialogVideo() { forgetHandles(); }

void DialogVideo::forgetHandles() {
    if (GameScene::dialogVideo == this) GameScene::dialogVideo = nullptr;
    if (bg && bg == panel_) bg = nullptr;
}

bool DialogVideo::init() {
    if (!initWithColor(kShade)) return false;
    sizeX = getContentSize();
    swallowTouches();
    makeUi();
    Flag::FLAG_TOUCH_SWAP_EN = false;
    Move_out(panel_);
    return true;
}

void DialogVideo::swallowTouches() {
    addTouchListener(engine::TouchListener::createSwallowingAll());
}

void DialogVideo::makeUi() {
    panel_ = Art::picture("dialog_video.png");
    if (!panel_) panel_ = engine::Sprite::create();
    bg = panel_;
    panel_->setPosition(Flag::WIN_W / 2, 1.5f * Flag::WIN_H);
    if (Flag::beSmallPhone) panel_->setScale(Flag::scaleY);
    addChild(panel_);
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
    if (!bar_) return;
    bar_->setType(engine::ProgressTimer::Type::Bar);
    bar_->setMidpoint(engine::Vec2(0, 0.5f));
    bar_->setBarChangeRate(engine::Vec2(1, 0));
    bar_->setPosition(place);
    bar_->setPercentage(kFullBar);
    panel_->addChild(bar_);
}

engine::Sprite* DialogVideo::AddSpriteButton(const std::string& picture) {
    return DialogButton::make(
        picture, [](engine::Sprite* button) { button->setScale(kPressedGrowth * button->getScale()); },
        [this, picture](engine::Sprite* button) { onButton(button, picture); });
}

void DialogVideo::Move_out(engine::Node* panel) {
    engine::log("DialogVideo-Move Start");
    engine::log("DialogVideo-%f", Flag::WIN_H);
    if (!panel) return;
    panel->runAction(engine::Sequence::create(
        engine::MoveBy::create(kDropTime, engine::Vec2(0, -Flag::WIN_H)),
        engine::CallFunc::create([this] { popFreeButton(); }),
        engine::MoveBy::create(kBounceUpTime, engine::Vec2(0, kBounceUp)),
        engine::MoveBy::create(kBounceDownTime, engine::Vec2(0, kBounceDown)), engine::CallFunc::create([] {
            isMoving = false;
            engine::log("DialogVideo-endend");
        })));
}

void DialogVideo::popFreeButton() {
    engine::Node* free = panel_->getChildByTag(kFreeTag);
    if (!free) return;
    free->setVisible(true);
    free->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopSwell, 1.1f),
                                             engine::ScaleTo::create(kPopSettle, 0.9f),
                                             engine::ScaleTo::create(kPopSettle, 1.0f)));
}

// The bar only shows the time passing: running out closes nothing.
void DialogVideo::func(float) {
    if (isMoving || flag_update_over) return;
    if (count < kCountdownTicks) {
        ++count;
        if (bar_) bar_->setPercentage(kFullBar - 0.1f * static_cast<float>(count));
    }
    if (count >= kCountdownTicks) flag_update_over = true;
}

void DialogVideo::onButton(engine::Sprite* button, const std::string& picture) {
    if (closing_) return;
    button->setOpacity(255);
    Flag::playSound(kButtonSound);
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
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kLiftTime, engine::Vec2(0, Flag::WIN_H)),
                                              engine::CallFunc::create([this] { giveReward(); })));
}

// The budget is replaced, not added to; the reward does not wait for the video.
void DialogVideo::giveReward() {
    Flag::flag_update_movetime = true;
    GameScene::STATE_OF_GAME = kPlaying;
    Flag::FLAG_TOUCH_SWAP_EN = true;
    Flag::num_usr_movetime = Flag::flag_mode_move ? kRewardMoves : kRewardSeconds;
    Flag::flag_touch_start = false;
    if (Flag::flag_en_music) Flag::playMusic(kMusicTrack);
    forgetHandles();
    removeFromParent();
    play_Video();
}

void DialogVideo::decline() {
    closing_ = true;
    forgetHandles();
    removeFromParent();
    Flag::FLAG_TOUCH_SWAP_EN = true;
    GameScene::STATE_OF_GAME = kFailed;
}

bool DialogVideo::can_Play_Video() { return ADUtil::can_PlayVideo(); }

void DialogVideo::play_Video() {
    engine::log("call rate");
    ADUtil::play_Video();
}
