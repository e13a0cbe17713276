/*
 * Draws a button as up to three overlapping pictures and shows at most one of them. The pictures
 * are made once in init; after that the setters here and the state hook all end in onStateChanged,
 * which works out picture and scale afresh from the current flags, so the order of changes does
 * not matter. Touch phases go straight to the callback.
 */
#include "engine/widgets/button.h"

namespace engine {

Button* Button::create(const std::string& normalFile, const std::string& pressedFile, const std::string& disabledFile) {
    return createWith<Button>(normalFile, pressedFile, disabledFile);
}

bool Button::init(const std::string& normalFile, const std::string& pressedFile, const std::string& disabledFile) {
    if (!Widget::init()) return false;
    normal_ = RefPtr<Sprite>(addPicture(normalFile, 0));
    // A name equal to the normal one leaves a null pointer, which shownPicture answers with
    // normal_.
    pressed_ = RefPtr<Sprite>(pressedFile == normalFile ? nullptr : addPicture(pressedFile, 0));
    disabled_ = RefPtr<Sprite>(disabledFile == normalFile ? nullptr : addPicture(disabledFile, 0));
    fitTo(normal_.get());
    onStateChanged();
    return true;
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedAction_ = enabled;
    onStateChanged();
}

void Button::setZoomScale(float zoom) {
    zoom_ = zoom;
    onStateChanged();
}

// With the default zoom of 0.1 a pressed button gives 1 + 0.1 = 1.1.
float Button::getPressZoomFactor() const { return pressedAction_ && isHighlighted() ? 1 + zoom_ : 1; }

Sprite* Button::shownPicture() const {
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isEnabled() && isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::onStateChanged() {
    Sprite* const shown = shownPicture();
    const float zoom = getPressZoomFactor();
    for (Sprite* picture : {normal_.get(), pressed_.get(), disabled_.get()}) {
        if (!picture) continue;
        picture->setVisible(picture == shown);
        picture->setScale(zoom);
    }
}

void Button::onTouchEvent(TouchEventType type) {
    const TouchCallback callback = callback_;  // the handler may replace itself
    if (callback) callback(this, type);
}

}  // namespace engine
