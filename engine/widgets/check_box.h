#pragma once

#include <functional>
#include <string>

#include "engine/widgets/widget.h"

namespace engine {

// A two-state switch: a background with a cross over it when selected. A tap
// flips the state and tells the event function; setting it from code tells
// nobody. Its content size is the background's.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    // Never null. The pressed background shows while a touch is down on the
    // box; "" or a missing picture falls back to the background (or cross).
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                            const std::string& backgroundDisabled, const std::string& crossDisabled);
    using Widget::init;
    bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
              const std::string& backgroundDisabled, const std::string& crossDisabled);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    Sprite* getBackgroundPicture() const { return background_.get(); }
    Sprite* getCrossPicture() const { return cross_.get(); }

protected:
    void onStateChanged() override;
    void onTouchEvent(TouchEventType type) override;

private:
    Sprite* shownBackground() const;
    Sprite* shownCross() const;

    RefPtr<Sprite> background_;
    RefPtr<Sprite> backgroundPressed_;
    RefPtr<Sprite> backgroundDisabled_;
    RefPtr<Sprite> cross_;
    RefPtr<Sprite> crossDisabled_;
    EventCallback callback_;
    bool selected_ = false;
};

}  // namespace engine
