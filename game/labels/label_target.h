#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The goal panel: one icon and count per goal the level uses, in the fixed
// goal order. The play layer's HUD and the goal dialog each show one; which
// layout it takes is chosen by Flag::flag_isgame when it is built. Counts
// redraw when Flag::flag_update_target is raised, and a reached goal shows a
// tick instead of its count. The score to reach ("Reach 12 600") is shown
// too: alone in the middle on a score-only level, else on a line above the
// icons. However many goals there are, the row is shrunk to fit the panel.
class LabelTarget : public engine::LayerColor {
public:
    // Goal indices, also the order of the icons.
    enum Goal { kBrick, kCandy0, kCandy1, kCandy2, kCandy3, kFruit0, kFruit1, kCream, kKing, kGoalCount };

    static LabelTarget* makeBMF(engine::Node* parent, engine::Size size, int brick, int candy0, int candy1, int candy2,
                                int candy3, int fruit0, engine::Vec2 position, int fruit1, int cream, int king);

    bool init() override;
    void update(float dt) override;

    // Number of goals with a non-zero count.
    int getNumTarget() const;
    // Icon slot of a goal: the number of non-zero goals before it.
    int getIndex(int goal) const;
    // Icon centres for `count` icons on a panel of `size`, before the row is
    // fitted into the panel; none for 0.
    static std::vector<engine::Vec2> getPoints(int count, engine::Size size);
    // "Reach 12 600": the score line's text for a score target.
    static std::string scoreText(int score);
    // Places one goal's icon and count, if the goal is used and its slot has a place.
    void setTarget(int goal);
    // Attaches the goal's count to its icon.
    void setText(engine::Sprite* icon, int goal);

    int getCount(int goal) const { return counts_[static_cast<std::size_t>(goal)]; }
    engine::Sprite* getIcon(int goal) const { return icons_[static_cast<std::size_t>(goal)]; }
    engine::Label* getCountText(int goal) const { return texts_[static_cast<std::size_t>(goal)]; }
    engine::Sprite* getTick(int goal) const { return ticks_[static_cast<std::size_t>(goal)]; }
    // The score line; null when the level has no score target.
    engine::Label* getScoreText() const { return scoreText_; }

private:
    void layOut();
    void addScoreLine(bool alone);
    float iconRowHeight() const;
    struct Reach;
    Reach reachOf(int goal) const;
    void fitIconRow();
    bool rowFits(const std::vector<int>& shown, const std::vector<Reach>& reaches, float margin) const;
    void tellFruitWhereToFly();
    void refreshGoal(int goal);
    void showTick(int goal);
    engine::Vec2 countPlace(const engine::Sprite* icon, int goal) const;

    template <class T>
    using PerGoal = std::array<T, kGoalCount>;

    PerGoal<int> counts_{};
    int scoreTarget_ = 0;
    engine::Label* scoreText_ = nullptr;
    bool inGame_ = true;  // the HUD's layout, not the goal dialog's
    float iconHeight_ = 0;
    std::vector<engine::Vec2> points_;
    PerGoal<engine::Sprite*> icons_{};
    PerGoal<engine::Label*> texts_{};
    PerGoal<engine::Sprite*> ticks_{};
};
