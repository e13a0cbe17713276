#pragma once

#include <functional>
#include <string>

#include "engine/widgets/widget.h"

namespace engine {

// A push button with normal, pressed and disabled pictures; its content size
// is the normal picture's. Its touch-event function hears every phase, and
// Ended only for a touch that ends on the button (Canceled otherwise).
class Button : public Widget {
public:
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    // Never null. "" or a missing pressed or disabled picture shows the
    // normal one instead; a missing normal picture logs one line and gives a
    // button of zero size that no touch reaches.
    static Button* create(const std::string& normalFile, const std::string& pressedFile = "",
                          const std::string& disabledFile = "");
    using Widget::init;
    bool init(const std::string& normalFile, const std::string& pressedFile, const std::string& disabledFile);

    void addTouchEventListener(TouchCallback callback) { callback_ = std::move(callback); }

    // Press zoom: while pressed the pictures grow by the zoom scale. It is
    // the pictures' own scale, so scale actions on the button keep running.
    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return pressedAction_; }
    void setZoomScale(float zoom);  // extra scale while pressed; 0.1 by default
    float getZoomScale() const { return zoom_; }
    // The factor the pictures are drawn with right now.
    float getPressZoomFactor() const;

    Sprite* getNormalPicture() const { return normal_.get(); }
    Sprite* getPressedPicture() const { return pressed_.get(); }
    Sprite* getDisabledPicture() const { return disabled_.get(); }

protected:
    void onStateChanged() override;
    void onTouchEvent(TouchEventType type) override;

private:
    Sprite* shownPicture() const;

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> pressed_;
    RefPtr<Sprite> disabled_;
    TouchCallback callback_;
    bool pressedAction_ = false;
    float zoom_ = 0.1f;
};

}  // namespace engine
