#pragma once

#include <string>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"

namespace engine {

// A touchable control: it claims touches that begin on its content, through
// its own one-by-one listener (swallowing by default), so it takes part in
// the ordinary draw-order dispatch. A tap is a touch that ends inside it.
// Anchored at its middle. Its pictures are child sprites centred on it.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Canceled };

    Widget();

    bool init() override;
    void onEnter() override;

    // A disabled widget shows its disabled pictures and claims no touch.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Pressed: a claimed touch is down and over the widget.
    bool isHighlighted() const { return highlighted_; }

    // Whether `worldPoint` falls on the content rectangle.
    bool hitTest(Vec2 worldPoint) const;

protected:
    // Enabled or highlighted changed: show the matching pictures.
    virtual void onStateChanged() {}
    // A touch phase of this widget; Ended means a tap.
    virtual void onTouchEvent(TouchEventType type) = 0;

    // A centred child sprite of picture `file`; null for "" and, with one log
    // line, for a missing picture.
    Sprite* addPicture(const std::string& file, int z);
    // Takes `picture`'s size as the content size and centres every picture.
    void fitTo(Sprite* picture);

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();
    void setHighlighted(bool highlighted);

    RefPtr<TouchListener> listener_;
    bool enabled_ = true;
    bool touchEnabled_ = true;
    bool highlighted_ = false;
};

}  // namespace engine
