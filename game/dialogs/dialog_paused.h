#pragma once

#include <string>
#include <vector>

#include "engine/core/layer.h"

namespace engine {
class CheckBox;
class Node;
class Sprite;
}  // namespace engine

// The resting scale of the pause buttons: 1 in the standard layout, 0.85 in
// the native one.
extern float ax;

// The pause dialog: resume, replay, back to the chapter map. In the standard
// layout a panel with the music and sound switches slides in from the left;
// while a native advertisement is up the buttons sit on a strip above it and
// there are no switches. It swallows every touch. The board is frozen under
// it (BoardPause::_pause) and thawed when it closes.
class DialogPaused : public engine::LayerColor {
public:
    static constexpr double kSlideInTime = 0.22;
    static constexpr double kBounceTime = 0.1;
    static constexpr double kSlideOutTime = 0.2;
    static constexpr int kResumeTag = 0;
    static constexpr int kRetryTag = 1;
    static constexpr int kMenuTag = 2;

    // A new dialog, not yet on any layer.
    static DialogPaused* make();

    // Clears the handles that name this dialog or its nodes.
    ~DialogPaused() override;
    bool init() override;

    void makeUi();
    void makeUi_native();
    // A hidden button of the standard layout; null when its picture is missing.
    engine::Sprite* AddSpriteButton(const std::string& picture);
    engine::Sprite* AddSpriteButton_native(const std::string& picture);
    void Move_out(engine::Node* panel);
    // Slides the panel away, then closes and resumes play. Only the first call slides.
    void Move_back(engine::Node* panel);
    // Pop-ins of the three buttons, 0.1 s apart; the last ends with the pop-up advertisement.
    static void makeScale_0(engine::Node* button);
    static void makeScale_1(engine::Node* button);
    static void makeScale_2(engine::Node* button);

    void SelectedEvent_Music(bool selected);
    void SelectedEvent_Sound(bool selected);

    // Closes without a slide: the native layout's resume and the back key over a native advertisement.
    void closeAtOnce();
    // The dialog's own nodes with actions of their own (null ones left out);
    // they keep animating while the board is frozen.
    static std::vector<engine::Node*> animatedNodes();

    engine::CheckBox* getMusicSwitch() const { return musicSwitch_; }
    engine::CheckBox* getSoundSwitch() const { return soundSwitch_; }

    static engine::Sprite* bg;        // the panel of the standard layout
    static engine::Sprite* bg_blank;  // the strip of the native layout
    static engine::Sprite* sp0;       // native layout: menu
    static engine::Sprite* sp1;       // native layout: retry
    static engine::Sprite* sp2;       // native layout: resume
    static bool flag_moving;          // the panel is sliding
    static engine::Size size;         // content size of PlayState::layerAnimation

private:
    void listenToTouches();
    engine::Sprite* makeButton(const std::string& picture);
    void onButton(const std::string& picture);
    void resume();
    static void retry();
    static void backToMap();
    engine::CheckBox* addSwitch(const std::string& on, const std::string& off, engine::Vec2 place, bool off_now);
    void close();
    void forgetHandles();

    engine::CheckBox* musicSwitch_ = nullptr;
    engine::CheckBox* soundSwitch_ = nullptr;
    std::vector<engine::Sprite*> ownNodes_;  // the panel, the strip and the native buttons
    bool closing_ = false;
};
