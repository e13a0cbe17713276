/*
 * Shows a switch by toggling the visibility of five stacked pictures according to the enabled,
 * highlighted and selected flags. A touch that finishes with Ended flips selected_ through
 * setSelected, which refreshes the pictures before the callback runs, so a handler that asks
 * isSelected gets the new state. Calling setSelected directly takes the same path without the
 * callback.
 */
#include "engine/widgets/check_box.h"

namespace engine {

namespace {
// The cross is drawn over every background.
constexpr int kBackgroundZ = 0;
constexpr int kCrossZ = 1;
}  // namespace

CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                           const std::string& backgroundDisabled, const std::string& crossDisabled) {
    return createWith<CheckBox>(background, backgroundSelected, cross, backgroundDisabled, crossDisabled);
}

bool CheckBox::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                    const std::string& backgroundDisabled, const std::string& crossDisabled) {
    if (!Widget::init()) return false;
    background_ = RefPtr<Sprite>(addPicture(background, kBackgroundZ));
    backgroundPressed_ = RefPtr<Sprite>(addPicture(backgroundSelected, kBackgroundZ));
    backgroundDisabled_ = RefPtr<Sprite>(addPicture(backgroundDisabled, kBackgroundZ));
    cross_ = RefPtr<Sprite>(addPicture(cross, kCrossZ));
    crossDisabled_ = RefPtr<Sprite>(addPicture(crossDisabled, kCrossZ));
    fitTo(background_.get());
    onStateChanged();
    return true;
}

void CheckBox::setSelected(bool selected) {
    // Setting the state it already has changes no picture, so the refresh is skipped.
    if (selected == selected_) return;
    selected_ = selected;
    onStateChanged();
}

Sprite* CheckBox::shownBackground() const {
    if (!isEnabled() && backgroundDisabled_) return backgroundDisabled_.get();
    if (isEnabled() && isHighlighted() && backgroundPressed_) return backgroundPressed_.get();
    return background_.get();
}

// Null while unselected: no picture then equals it in onStateChanged, which hides both crosses.
Sprite* CheckBox::shownCross() const {
    if (!selected_) return nullptr;
    if (!isEnabled() && crossDisabled_) return crossDisabled_.get();
    return cross_.get();
}

void CheckBox::onStateChanged() {
    Sprite* const background = shownBackground();
    Sprite* const cross = shownCross();
    // At most one background and one cross can match. A null result matches nothing, because null
    // entries are skipped before the comparison.
    for (Sprite* picture :
         {background_.get(), backgroundPressed_.get(), backgroundDisabled_.get(), cross_.get(), crossDisabled_.get()})
        if (picture) picture->setVisible(picture == background || picture == cross);
}

void CheckBox::onTouchEvent(TouchEventType type) {
    if (type != TouchEventType::Ended) return;
    setSelected(!selected_);
    const EventCallback callback = callback_;  // the handler may replace itself
    if (callback) callback(this, selected_ ? EventType::Selected : EventType::Unselected);
}

}  // namespace engine
