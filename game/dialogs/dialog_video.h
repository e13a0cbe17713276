#pragma once

#include <string>

#include "engine/core/layer.h"

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

// Offered on some failures when the activity can play a reward video: more
// moves (5) or time (10 s) for watching it. The panel drops in from above;
// a countdown bar shows the time passing but closes nothing. Accepting
// resumes the level with the new budget; closing lets the failure go on.
// Touch swapping is off while it is up.
class DialogVideo : public engine::LayerColor {
public:
    static constexpr int kRewardMoves = 5;
    static constexpr int kRewardSeconds = 10;
    static constexpr int kCountdownTicks = 1000;
    static constexpr double kTick = 0.01;
    static constexpr int kFreeTag = 1000;
    static constexpr double kDropTime = 0.4;
    static constexpr double kLiftTime = 0.3;

    // A new dialog with its countdown scheduled.
    static DialogVideo* make();

    ~DialogVideo() override;
    bool init() override;

    void makeUi();
    engine::Sprite* AddSpriteButton(const std::string& picture);
    void Move_out(engine::Node* panel);
    // Lifts the panel away, then gives the reward.
    void Move_back(engine::Node* panel);
    // One countdown tick.
    void func(float dt);

    // Whether the activity can play a reward video now.
    static bool can_Play_Video();
    static void play_Video();

    engine::ProgressTimer* getCountdownBar() const { return bar_; }
    int getCount() const { return count; }

    static engine::Sprite* bg;     // the panel
    static engine::Size sizeX;     // the dialog's size
    static bool isMoving;          // the panel is still dropping in
    static bool flag_update_over;  // the countdown bar has run out

private:
    void swallowTouches();
    void addCountdownBar();
    void popFreeButton();
    void onButton(engine::Sprite* button, const std::string& picture);
    void giveReward();
    void decline();
    void forgetHandles();

    engine::Sprite* panel_ = nullptr;
    engine::ProgressTimer* bar_ = nullptr;  // on the panel
    int count = 0;
    bool closing_ = false;
};
