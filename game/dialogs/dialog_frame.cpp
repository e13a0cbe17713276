/*
 * Carries an end-of-level dialog from its creation to the moment a button leaves the level. init
 * darkens the screen, claims the touches and calls one of the two layouts of the derived class,
 * which builds itself from the helpers here. Buttons are made invisible and stay so until popIn
 * shows them. makePanel only returns the panel: a layout must store it in panel_ before it calls
 * AddSpriteButton, which reads it there. The buttons of one dialog share leaving_, so only one of
 * them acts.
 */
#include "dialogs/dialog_frame.h"

#include <utility>

#include "dialogs/dialog_place.h"
#include "dialogs/level_exit.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "services/ad_util.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 200};
constexpr float kSwellScale = 0.88f;
constexpr float kDipScale = 0.72f;
// The swell and two settling steps add up to kPopInTime: 0.25 + 0.125 + 0.125 = 0.5. Change them
// together, as popIn waits kPopInTime when a button is missing.
constexpr double kSwellTime = 0.25;
constexpr double kSettleTime = 0.125;

bool isInside(const engine::Node* node, const engine::Vec2 local) {
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace

bool DialogFrame::init() {
    if (!initWithColor(kShade)) return false;
    listenToTouches();
    // Both layouts are virtual, so they are called from here and not from a constructor, where the
    // derived versions would not be reached.
    if (Flag::flag_has_native) makeUi_native();
    else makeUi();
    return true;
}

// Nothing under the dialog can be touched while it is up.
void DialogFrame::listenToTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

engine::Sprite* DialogFrame::makePanel(const std::string& file) {
    engine::Sprite* panel = Art::picture(file);
    if (!panel) panel = engine::Sprite::create();
    // Exactly one screen width left of the centre: on a screen 640 wide it starts at -320, and the
    // slide of WIN_W brings it to 320.
    panel->setPosition(-Flag::WIN_W / 2, Flag::WIN_H / 2);
    if (Flag::beSmallPhone) panel->setScale(Flag::scaleY);
    DialogPlace::keepUnderHud(panel);
    addChild(panel);
    return panel;
}

engine::Sprite* DialogFrame::makeButton(engine::Node* parent, const std::string& file, const engine::Vec2 position,
                                        std::function<void()> action) {
    engine::Sprite* button = Art::picture(file);
    if (!button) return nullptr;
    button->setPosition(position);
    // Without a later popIn the button stays tiny and invisible.
    button->setScale(kHiddenScale);
    button->setVisible(false);
    parent->addChild(button);
    listenToButton(button, std::move(action));
    return button;
}

// A button answers when the touch begun on it ends, wherever it ends. Only
// the first answer counts: each leaves the level, and a second would send the
// player somewhere else before the first scene change is made.
void DialogFrame::listenToButton(engine::Sprite* button, std::function<void()> action) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button](engine::Touch* touch) {
        if (!isInside(button, button->convertToNodeSpace(touch->getLocation()))) return false;
        Flag::pressedAction(button);
        return true;
    };
    listener->onTouchEnded = [this, action = std::move(action)](engine::Touch*) {
        if (leaving_) return;
        // Set before the action runs, so a release on another button is already ignored while the
        // scene change is under way.
        leaving_ = true;
        action();
    };
    button->addTouchListener(listener);
}

void DialogFrame::slideIn(engine::Node* panel, const int sound, std::function<void()> arrived) {
    engine::log("Move Start");
    if (sound >= 0) Flag::playSound(sound);
    // The last two moves cancel out, 10 right and 10 back, so the panel comes to rest at the
    // centre.
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideInTime, engine::Vec2(Flag::WIN_W, 0)),
                                              engine::CallFunc::create(std::move(arrived)),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(kBounce, 0)),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(-kBounce, 0))));
}

// A missing last button still lets the pop-up advertisement come on time.
void DialogFrame::popIn(engine::Node* button, const double delay, const bool last) {
    engine::CallFunc* const end = last ? engine::CallFunc::create(showPopUpAd) : nullptr;
    if (!button) {
        // The dialog itself runs the wait in place of the button, for the same time a real pop-in
        // would take: 0.1 + 0.5 = 0.6 s for a second button.
        if (end) runAction(engine::Sequence::create(engine::DelayTime::create(delay + kPopInTime), end));
        return;
    }
    // Swell and dip are set for a resting scale of 0.8 and follow buttonScale_ in proportion: at a
    // resting scale of 0.4 the button swells to 0.44, dips to 0.36 and settles at 0.4.
    engine::Sequence* const pop = engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::ScaleTo::create(kSwellTime, kSwellScale * buttonScale_ / kButtonScale),
        engine::ScaleTo::create(kSettleTime, kDipScale * buttonScale_ / kButtonScale),
        engine::ScaleTo::create(kSettleTime, buttonScale_));
    button->runAction(end ? engine::Sequence::create(pop, end) : pop);
}

void DialogFrame::showPopUpAd() {
    // A one-time permission: it is used up below, so a further call does nothing until the flag is
    // set again.
    if (!Flag::flag_has_pop) return;
    engine::log("zanting - ying gai chu guanggao. ");
    ADUtil::Show_1_end(0);
    Flag::flag_has_pop = false;
}

engine::Vec2 DialogFrame::onPanel(const engine::Node* panel, const engine::Vec2 place) {
    const engine::Size& size = panel->getContentSize();
    return engine::Vec2(place.x * size.width, place.y * size.height);
}

engine::Sprite* DialogFrame::AddSpriteButton(const std::string& picture, const engine::Vec2 place, const int tag) {
    // The picture's file name also selects the action, so renaming a picture affects what its
    // button does.
    engine::Sprite* button = makeButton(panel_, picture, onPanel(panel_, place), LevelExit::forButton(picture));
    if (button) button->setTag(tag);
    return button;
}

engine::Sprite* DialogFrame::AddSpriteButton_native(const std::string& picture, const float x) {
    // Made at the origin first, because its height is known only once the picture is loaded. A
    // button 100 high then lands 65 above Y_button.
    engine::Sprite* button = makeButton(this, picture, engine::Vec2(), LevelExit::forButton(picture));
    if (button) button->setPosition(x * Flag::WIN_W, Flag::Y_button + kNativeButtonLift * heightOf(button));
    return button;
}

float DialogFrame::heightOf(const engine::Node* node) { return node ? node->getContentSize().height : 0; }
