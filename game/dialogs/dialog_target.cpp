/*
 * Runs the level's goals dialog from its creation to the start of play. init() shades the screen,
 * adds the touch listener and builds the panel, which Move_out() slides in from beyond the left
 * edge. A touch on the dialog and the release of the button both lead to Move_back(), where
 * closing_ lets a single slide-out through; its last step, close(), sets the game state to
 * playing. The static bg and PlayState::dialogTarget can be read from outside, so close() and the
 * destructor both clear them, but just when they still refer to this dialog.
 */
#include "dialogs/dialog_target.h"

#include "dialogs/dialog_guide.h"
#include "dialogs/dialog_place.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "labels/label_target.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr engine::Color4B kShade{0, 0, 0, 100};
constexpr double kSlideInTime = 0.3;
constexpr double kBounceTime = 0.1;
constexpr float kBounce = 10;

// Places on the panel, as fractions of its size.
constexpr engine::Vec2 kTitlePlace{0.5f, 0.7f};
constexpr engine::Vec2 kGoalsPlace{0.5f, 0.5f};
// Given as a ratio so that it follows the panel's size: on a panel 482 high the button's centre
// lies 95 above the lower edge.
constexpr engine::Vec2 kButtonPlace{0.5f, 95.0f / 482};
constexpr float kGoalsWidth = 0.72f;
constexpr float kGoalsHeight = 0.18f;

// Turns a fraction into the panel's own coordinates: {0.5, 0.7} on a 400 x 500 panel gives (200,
// 350).
engine::Vec2 onPanel(const engine::Node* panel, const engine::Vec2 place) {
    const engine::Size& size = panel->getContentSize();
    return engine::Vec2(place.x * size.width, place.y * size.height);
}

// The panel picture, or an empty stand-in so that the dialog still slides and
// closes without its art.
engine::Sprite* makePanel() {
    if (engine::Sprite* panel = Art::picture("dialog_target.png")) return panel;
    return engine::Sprite::create();
}

engine::Sprite* addPicture(engine::Node* panel, const char* file, const engine::Vec2 place) {
    engine::Sprite* sprite = Art::picture(file);
    // A missing picture leaves the panel as it is; the null tells makeUi() that there is no button
    // to attach a listener to.
    if (!sprite) return nullptr;
    sprite->setPosition(onPanel(panel, place));
    panel->addChild(sprite);
    return sprite;
}

// `local` must already be in the node's own space, where the content box starts at (0, 0).
bool isInside(const engine::Node* node, const engine::Vec2 local) {
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

}  // namespace

engine::Sprite* DialogTarget::bg = nullptr;
bool DialogTarget::flag_over = false;

DialogTarget* DialogTarget::make() {
    // The flag is static and still holds true from the last dialog that closed, so it is lowered
    // for the new one.
    flag_over = false;
    return engine::createWith<DialogTarget>();
}

// A dialog that goes with its scene, unclosed, takes its handles with it.
DialogTarget::~DialogTarget() {
    // The comparison protects a newer dialog: if another one has taken over the handle, the end of
    // this one leaves it alone.
    if (PlayState::dialogTarget == this) PlayState::dialogTarget = nullptr;
    if (bg == panel_) bg = nullptr;
}

bool DialogTarget::init() {
    if (!initWithColor(kShade)) return false;
    listenToTouches();
    makeUi();
    return true;
}

void DialogTarget::listenToTouches() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    addTouchListener(listener);
}

void DialogTarget::makeUi() {
    Flag::flag_isgame = false;
    panel_ = makePanel();
    bg = panel_;
    // The panel starts one screen width left of its resting place. With WIN_W at 480 it waits at x
    // = -240, and the slide of 480 brings it to 240, the middle.
    panel_->setPosition(-Flag::WIN_W / 2, Flag::WIN_H / 2);
    if (Flag::beSmallPhone) panel_->setScale(Flag::scaleY);
    // Done before the slide, which changes x alone, so the height settled here is the one the
    // panel keeps.
    DialogPlace::keepUnderHud(panel_);
    addChild(panel_);
    addPicture(panel_, "say_target.png", kTitlePlace);
    const engine::Size size = panel_->getContentSize();
    // The goals box is a share of the panel: 400 x 500 gives a box of 288 x 90 placed at (200,
    // 250). In the argument list that place stands between the first fruit goal and the second, so
    // the order matters when a goal is added.
    LabelTarget::makeBMF(panel_, engine::Size(kGoalsWidth * size.width, kGoalsHeight * size.height),
                         Flag::num_target_brick, Flag::num_target_candy0, Flag::num_target_candy1, Flag::num_target_candy2,
                         Flag::num_target_candy3, Flag::num_target_fruit0, onPanel(panel_, kGoalsPlace),
                         Flag::num_target_fruit1, Flag::num_target_cream, Flag::num_target_king);
    // Without the button's picture the dialog can still be closed, since its own listener answers
    // a touch anywhere.
    if (engine::Sprite* button = addPicture(panel_, "btn_play_tar.png", kButtonPlace)) setClicker(button);
    Move_out(panel_);
}

// The button does not swallow: the dialog's own listener below it sees the
// same touch, so the slide-out already starts when the button is pressed.
void DialogTarget::setClicker(engine::Sprite* button) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [button](engine::Touch* touch) {
        // The touch comes in screen coordinates; converting it to the button's space accounts for
        // the panel's scale and for a slide still under way.
        const engine::Vec2 local = button->convertToNodeSpace(touch->getLocation());
        // Refusing the touch here means that its release does not reach onTouchEnded below.
        if (!isInside(button, local)) return false;
        engine::log("sprite  began... x = %f, y = %f", local.x, local.y);
        Flag::pressedAction(button);
        return true;
    };
    listener->onTouchEnded = [this](engine::Touch*) {
        engine::log("sprite  onTouchesEnded.. ");
        engine::log("end end");
        // Usually the press has already closed the dialog through its own listener, and closing_
        // turns this call into nothing.
        Move_back(panel_);
    };
    button->addTouchListener(listener);
}

bool DialogTarget::onTouchBegan(engine::Touch*) {
    engine::log("DialogTarget touch began.");
    Move_back(panel_);
    // Claiming the touch is what lets the swallowing listener keep it from the layers below.
    return true;
}

void DialogTarget::Move_out(engine::Node* panel) {
    engine::log("Move Start");
    Flag::playSound(Sound::kBoxMove);
    if (!panel) return;
    // Relative moves in a row: with WIN_W at 480 the panel goes from -240 to 240, overshoots to
    // 250 and comes back to 240. The two bounce steps must cancel out, or the panel would rest off
    // centre.
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideInTime, engine::Vec2(Flag::WIN_W, 0)),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(kBounce, 0)),
                                              engine::MoveBy::create(kBounceTime, engine::Vec2(-kBounce, 0))));
}

// The press on the play button and the touch on the dialog arrive together,
// and the button's release comes later: the dialog slides out and closes once.
void DialogTarget::Move_back(engine::Node* panel) {
    if (closing_) return;
    // Set before the slide starts, as more touches can arrive during its 0.15 s; nothing lowers it
    // again, because a dialog closes once.
    closing_ = true;
    if (!panel) {
        close();
        return;
    }
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kSlideOutTime, engine::Vec2(-Flag::WIN_W, 0)),
                                              engine::CallFunc::create([this] { close(); })));
}

void DialogTarget::close() {
    flag_over = true;
    DialogGuide::step = 0;
    if (PlayState::dialogTarget == this) PlayState::dialogTarget = nullptr;
    // The handles go before removeFromParent(), which may destroy the dialog; after it just a
    // static is written and no member is touched.
    if (bg == panel_) bg = nullptr;
    removeFromParent();
    PlayState::STATE_OF_GAME = GameState::kPlaying;
}
