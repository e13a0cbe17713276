/*
 * Turns a picture into a button by hanging a touch listener on its sprite, and offers two helpers
 * that work from a node's content size: a hit test and a position.
 */
#include "dialogs/dialog_button.h"

#include <utility>

#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "state/art.h"

namespace DialogButton {

engine::Sprite* make(const std::string& file, Handler pressed, Handler released) {
    engine::Sprite* button = Art::picture(file);
    if (!button) return nullptr;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [button, pressed = std::move(pressed)](engine::Touch* touch) {
        // In the button's own space its position and scale no longer matter, so the plain content
        // size is the right box.
        if (!isInside(button, button->convertToNodeSpace(touch->getLocation()))) return false;
        if (pressed) pressed(button);
        return true;
    };
    listener->onTouchEnded = [button, released = std::move(released)](engine::Touch*) {
        if (released) released(button);
    };
    button->addTouchListener(listener);
    return button;
}

bool isInside(const engine::Node* node, const engine::Vec2 local) {
    const engine::Size& size = node->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

engine::Vec2 onPanel(const engine::Node* panel, const engine::Vec2 place) {
    // The size is unscaled: place (0.5, 0.48) on a panel of 600 by 400 gives (300, 192).
    const engine::Size& size = panel->getContentSize();
    return engine::Vec2(place.x * size.width, place.y * size.height);
}

}  // namespace DialogButton
