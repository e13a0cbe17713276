#pragma once

#include "engine/core/layer.h"

namespace engine {
class Node;
class Sprite;
struct Touch;
}  // namespace engine

// The dialog that opens every level: a panel with the level's goals slides in
// from the left; the first touch anywhere (or on the play button) slides it
// out, and play starts when it is gone. It swallows every touch while it is up.
class DialogTarget : public engine::LayerColor {
public:
    static constexpr double kSlideOutTime = 0.15;

    // A new dialog; the dialog is up until it closes.
    static DialogTarget* make();

    ~DialogTarget() override;
    bool init() override;

    void makeUi();
    // The play button closes the dialog when the touch on it ends.
    void setClicker(engine::Sprite* button);
    // Slide-in.
    void Move_out(engine::Node* panel);
    // Slide-out; play starts at its end. Only the first call slides.
    void Move_back(engine::Node* panel);
    // Any touch closes the dialog.
    bool onTouchBegan(engine::Touch* touch);

    bool isClosing() const { return closing_; }
    engine::Sprite* getPanel() const { return panel_; }

    // The panel of the dialog that is up; null once it is gone.
    static engine::Sprite* bg;
    // False while the dialog is up, set once it has closed.
    static bool flag_over;

private:
    void listenToTouches();
    void close();

    engine::Sprite* panel_ = nullptr;  // a child of the dialog
    bool closing_ = false;
};
