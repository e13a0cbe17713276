#pragma once

#include <string>

#include "engine/core/layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Offered on some failures of move levels while the game has not been rated:
// five more moves for rating it. The panel drops in from above the screen.
// Accepting resumes the level; closing lets the failure go on to its dialog.
class DialogRate : public engine::LayerColor {
public:
    static constexpr int kExtraMoves = 5;
    static constexpr double kDropTime = 0.4;
    static constexpr double kLiftTime = 0.2;

    static DialogRate* make();

    ~DialogRate() override;
    bool init() override;

    void makeUi();
    // A button on the panel; null when its picture is missing.
    engine::Sprite* AddSpriteButton(const std::string& picture);
    void Move_out(engine::Node* panel);
    // Lifts the panel away and removes the dialog.
    void Move_back(engine::Node* panel);
    static void Rate_GooglePlay();

    static engine::Sprite* bg;  // the panel
    static engine::Size sizeX;  // the dialog's size, the screen
    static bool flag_over;

private:
    void swallowTouches();
    void onButton(engine::Sprite* button, const std::string& picture);
    void acceptRating();
    void decline();
    void forgetHandles();

    engine::Sprite* panel_ = nullptr;
    bool closing_ = false;
};
