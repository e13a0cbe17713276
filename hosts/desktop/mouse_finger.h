#pragma once

#include <SDL.h>

#include <functional>

#include "engine/base/geometry.h"

namespace desktop {

// The mouse's left button as the phone's one finger (touch id 0), for the
// window and the page alike; SDL turns a touch screen's first finger into the
// same mouse events. Only a press the finger began is moved, ended or cancelled.
class MouseFinger {
public:
    // Window pixels to the frame's pixels, which the director maps to the design.
    using ToFramePixels = std::function<engine::Vec2(int x, int y)>;

    explicit MouseFinger(ToFramePixels toFramePixels) : toFramePixels_(std::move(toFramePixels)) {}

    // A mouse motion or button event.
    void handle(const SDL_Event& event);
    // The window lost the player (focus, a hidden page): a held finger is
    // cancelled where the mouse now is.
    void cancel();

private:
    engine::Vec2 designPoint(int x, int y) const;

    ToFramePixels toFramePixels_;
    bool touching_ = false;
};

// Escape, Backspace and a keyboard's own back key are the phone's back key.
bool isBackKey(SDL_Keycode key);

}  // namespace desktop
