/*
 * Offers extra moves in exchange for a rating, on a shaded layer that swallows touches. init
 * builds the panel above the screen and starts its drop; the two buttons are its two ways out.
 * Accepting resumes play with more moves, removes the dialog at once and then asks for the rating,
 * while declining sets the game to failed as the panel lifts away. closing_ is set on either way,
 * so a second press does nothing. The static handles are cleared only when they name this dialog.
 */
#include "dialogs/dialog_rate.h"

#include <utility>

#include "dialogs/dialog_button.h"
#include "dialogs/offer_dialog.h"
#include "engine/core/actions.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

using namespace OfferDialog;

// The pause after the bounce delays a log line and nothing else; the buttons do not wait for it.
constexpr double kRestTime = 1.5;

constexpr engine::Vec2 kFreePlace{0.5f, 0.22f};
constexpr engine::Vec2 kClosePlace{0.95f, 0.9f};

}  // namespace

engine::Sprite* DialogRate::bg = nullptr;
engine::Size DialogRate::sizeX;
bool DialogRate::flag_over = false;

DialogRate* DialogRate::make() { return engine::createWith<DialogRate>(); }

DialogRate::~DialogRate() { forgetHandles(); }

// Runs before the dialog is removed and again from its destructor. The comparisons make the second
// run harmless and leave a newer dialog's handles alone.
void DialogRate::forgetHandles() {
    if (PlayState::dialogRate == this) PlayState::dialogRate = nullptr;
    if (bg && bg == panel_) bg = nullptr;
}

bool DialogRate::init() {
    if (!initWithColor(kShade)) return false;
    engine::log("DialogRate ...................");
    sizeX = getContentSize();
    flag_over = false;
    swallowTouches();
    makeUi();
    // Needs the panel that makeUi has just made.
    Move_out(panel_);
    return true;
}

void DialogRate::swallowTouches() { addTouchListener(engine::TouchListener::createSwallowingAll()); }

// The panel waits above the screen; an empty stand-in keeps the dialog usable without its art.
void DialogRate::makeUi() {
    // Kept twice: panel_ is this dialog's own, while bg is shared, and comparing the two tells
    // whether bg still belongs here.
    panel_ = makePanel(this, "dialog_rate.png");
    bg = panel_;
    for (const auto& [picture, place] : {std::pair{kFree, kFreePlace}, std::pair{kClose, kClosePlace}}) {
        if (engine::Sprite* button = AddSpriteButton(picture)) {
            button->setPosition(DialogButton::onPanel(panel_, place));
            panel_->addChild(button);
        }
    }
}

// The picture name is captured by value and later tells onButton which button was pressed.
engine::Sprite* DialogRate::AddSpriteButton(const std::string& picture) {
    return makeButton(picture, [this, picture](engine::Sprite* button) { onButton(button, picture); });
}

void DialogRate::onButton(engine::Sprite* button, const std::string& picture) {
    if (closing_) return;
    // Done before the branches, since accepting removes the dialog and this button with it.
    button->setOpacity(255);
    Flag::playSound(Sound::kButton);
    if (picture == kFree) {
        acceptRating();
    } else if (picture == kClose) {
        decline();
    }
}

void DialogRate::Move_out(engine::Node* panel) {
    engine::log("Move Start");
    if (!panel) return;
    // The moves are relative: one screen height down, then a small bounce.
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kDropTime, engine::Vec2(0, -Flag::WIN_H)),
                                              engine::MoveBy::create(kBounceUpTime, engine::Vec2(0, kBounceUp)),
                                              engine::MoveBy::create(kBounceDownTime, engine::Vec2(0, kBounceDown)),
                                              engine::DelayTime::create(kRestTime),
                                              engine::CallFunc::create([] { engine::log("endend"); })));
}

void DialogRate::Move_back(engine::Node* panel) {
    const auto close = [this] {
        engine::log("move end -- dialogRate");
        forgetHandles();
        removeFromParent();
    };
    if (!panel) {
        close();
        return;
    }
    // The panel may still be dropping or bouncing. Its relative moves would add to the lift, so
    // they are stopped first.
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(engine::MoveBy::create(kLiftTime, engine::Vec2(0, Flag::WIN_H)),
                                              engine::CallFunc::create(close)));
}

void DialogRate::Rate_GooglePlay() {
    engine::log("call rate");
    ADUtil::rate();
}

// The level goes on with five more moves; the offer is not made again.
void DialogRate::acceptRating() {
    closing_ = true;
    // The bonus is added to what is left: with 0 moves remaining play goes on with 5, with 2 it
    // would be 7.
    resumePlay(Flag::num_usr_movetime + kExtraMoves);
    forgetHandles();
    removeFromParent();
    // The dialog may be gone after its removal, so this and the next call use static functions and
    // no members.
    Rate_GooglePlay();
    DataLevel::setRateState(true);
}

// The failure goes on to the failure dialog at once, while the panel lifts away.
void DialogRate::decline() {
    closing_ = true;
    Move_back(panel_);
    // The state changes at once, not after the 0.2 s lift. It is static, so it can be written even
    // if Move_back has already removed the dialog.
    PlayState::STATE_OF_GAME = GameState::kFailed;
}
