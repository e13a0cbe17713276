#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What the end-of-level dialogs have in common: a dark layer over the whole
// screen that swallows every touch, picture buttons that answer on release,
// a panel sliding in from the left in the standard layout, the buttons'
// pop-in and the pop-up advertisement after the last of them. The layout is
// the native one while the activity shows a native advertisement.
class DialogFrame : public engine::LayerColor {
public:
    static constexpr double kSlideInTime = 0.8;
    static constexpr double kBounceTime = 0.1;
    static constexpr float kBounce = 10;
    static constexpr float kButtonScale = 0.8f;  // at rest, once popped in
    static constexpr float kHiddenScale = 0.1f;
    static constexpr double kPopInTime = 0.5;  // the three scalings of a pop-in
    static constexpr double kPopInStagger = 0.1;
    static constexpr float kNativeButtonLift = 0.65f;  // x a native-layout button's own height

    bool init() override;

    // The standard layout, and the one laid around a native advertisement.
    virtual void makeUi() = 0;
    virtual void makeUi_native() = 0;

    // A hidden button on the panel at `place` (fractions of the panel's size)
    // with the given tag; what it does follows from its picture.
    engine::Sprite* AddSpriteButton(const std::string& picture, engine::Vec2 place, int tag);
    // A hidden button on the dialog at height Y_button + 0.65 x its own height.
    engine::Sprite* AddSpriteButton_native(const std::string& picture, float x);

    engine::Sprite* getPanel() const { return panel_; }

protected:
    // The panel picture at (-W/2, H/2), left of the screen, shrunk on small
    // phones; an empty stand-in when the picture is missing, so the dialog
    // still slides and its buttons still come.
    engine::Sprite* makePanel(const std::string& file);
    // A hidden button on `parent` at `position` that runs `action` when a touch
    // begun on it ends. Null when its picture is missing.
    engine::Sprite* makeButton(engine::Node* parent, const std::string& file, engine::Vec2 position,
                               std::function<void()> action);
    // Slides the panel onto the screen, calls `arrived`, then bounces it.
    // `sound` below 0 plays nothing.
    void slideIn(engine::Node* panel, int sound, std::function<void()> arrived);
    // After `delay`, shows the button and swells it to its resting scale; the
    // last pop-in of a dialog ends with the pop-up advertisement.
    void popIn(engine::Node* button, double delay, bool last);

    static engine::Vec2 onPanel(const engine::Node* panel, engine::Vec2 place);
    // The node's own height, unscaled; 0 for no node.
    static float heightOf(const engine::Node* node);

    engine::Sprite* panel_ = nullptr;   // the standard layout's panel
    float buttonScale_ = kButtonScale;  // the buttons' resting scale; a crowded layout lowers it

private:
    void listenToTouches();
    void listenToButton(engine::Sprite* button, std::function<void()> action);
    static void showPopUpAd();

    bool leaving_ = false;  // a button has sent the player away from the level
};
