#pragma once

#include <string>

#include "dialogs/dialog_frame.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The dialog of a lost level: the score reached, and menu and retry, each of
// which leaves the level. It stores nothing.
class DialogFail : public DialogFrame {
public:
    static constexpr int kOpenSound = 12;

    // Plays the failure sound and opens the dialog.
    static DialogFail* make();
    static DialogFail* create();

    ~DialogFail() override;

    void makeUi() override;
    void makeUi_native() override;
    // A hidden button on the panel at `place` (fractions of the panel's size)
    // with the given tag; what it does follows from its picture.
    engine::Sprite* AddSpriteButton(const std::string& picture, engine::Vec2 place, int tag);
    // A hidden button on the dialog at height Y_button + 0.65 x its own height.
    engine::Sprite* AddSpriteButton_native(const std::string& picture, float x);
    void Move_out(engine::Node* panel);
    void makeScale_0(engine::Node* button);
    void makeScale_1(engine::Node* button);

    engine::Sprite* getPanel() const { return panel_; }

    // The panel of the standard layout while it is up; null otherwise.
    static engine::Sprite* bg;

private:
    engine::Sprite* panel_ = nullptr;
};
