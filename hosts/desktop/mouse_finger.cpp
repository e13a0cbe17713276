/*
 * Turns left-button events into touches on the director, with `touching_` remembering whether a
 * press is open. Motion without a press, a repeated press and a stray release are thus dropped.
 */
#include "desktop/mouse_finger.h"

#include "engine/core/director.h"

namespace desktop {

namespace {

engine::Director& director() { return engine::Director::instance(); }

}  // namespace

void MouseFinger::handle(const SDL_Event& event) {
    if (event.type == SDL_MOUSEMOTION) {
        if (touching_) director().injectTouchMoved(0, designPoint(event.motion.x, event.motion.y));
        return;
    }
    if (event.button.button != SDL_BUTTON_LEFT) return;
    if (event.type == SDL_MOUSEBUTTONDOWN && !touching_) {
        touching_ = true;
        director().injectTouchBegan(0, designPoint(event.button.x, event.button.y));
    } else if (event.type == SDL_MOUSEBUTTONUP && touching_) {
        touching_ = false;
        director().injectTouchEnded(0, designPoint(event.button.x, event.button.y));
    }
}

void MouseFinger::cancel() {
    if (!touching_) return;
    // With the flag cleared, the button's later release is ignored, so the touch does not end
    // twice.
    touching_ = false;
    int x = 0, y = 0;
    // No event comes with a cancel, so the position is asked of SDL.
    SDL_GetMouseState(&x, &y);
    director().injectTouchCancelled(0, designPoint(x, y));
}

engine::Vec2 MouseFinger::designPoint(int x, int y) const {
    return director().convertFramePointToDesign(toFramePixels_(x, y));
}

bool isBackKey(SDL_Keycode key) { return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK; }

}  // namespace desktop
