/*
 * Builds the panel and the buttons of the failure offers and puts the game back into play when one
 * is accepted.
 */
#include "dialogs/offer_dialog.h"

#include <utility>

#include "dialogs/dialog_place.h"
#include "engine/core/sprite.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace OfferDialog {

namespace {

constexpr float kPressedGrowth = 1.1f;

}  // namespace

engine::Sprite* makePanel(engine::Node* dialog, const std::string& file) {
    engine::Sprite* panel = Art::picture(file);
    if (!panel) panel = engine::Sprite::create();
    // It drops in by a screen's height onto its resting place.
    panel->setPosition(Flag::WIN_W / 2, 0.5f * Flag::WIN_H);
    if (Flag::beSmallPhone) panel->setScale(Flag::scaleY);
    DialogPlace::keepUnderHud(panel);
    // Raised last, so that keepUnderHud() works on the resting place and not on the waiting place
    // above the screen. With WIN_H at 800 the panel rests at 400, unless that call moves it, and
    // waits at 1200.
    panel->setPositionY(panel->getPositionY() + Flag::WIN_H);
    dialog->addChild(panel);
    return panel;
}

engine::Sprite* makeButton(const std::string& file, DialogButton::Handler released) {
    // The growth multiplies the current scale, so a button shown at 0.5 swells to 0.55.
    return DialogButton::make(
        file, [](engine::Sprite* button) { button->setScale(kPressedGrowth * button->getScale()); }, std::move(released));
}

void resumePlay(const int budget) {
    Flag::flag_update_movetime = true;
    PlayState::STATE_OF_GAME = GameState::kPlaying;
    Flag::FLAG_TOUCH_SWAP_EN = true;
    // Whatever was left is overwritten, not added to.
    Flag::num_usr_movetime = budget;
    Flag::flag_touch_start = false;
    if (Flag::flag_en_music) Flag::playMusic(Music::kBackground);
}

}  // namespace OfferDialog
