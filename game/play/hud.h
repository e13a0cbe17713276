#pragma once

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class LabelTarget;

// The play layer's heads-up display along the top of the screen: the title
// plate, chapter-level number, moves or seconds left, score, score bar with its
// star marks, the pause button, and the goal panel. Everything is placed below
// the top edge in units of the title plate's height.
class Hud {
public:
    Hud() = delete;

    // Everything but the goal panel, on `layer`; the score bar becomes GameScene::progTimer.
    static void make(engine::Node* layer);
    // The goal panel of the level's targets, on `layer`; its centre becomes Flag::p_Target.
    static LabelTarget* makeTargetPanel(engine::Node* layer);

    // The pause button was let go: pause a running level.
    static void onPauseReleased();

private:
    static void addPlate(engine::Node* layer);
    static void addLabels(engine::Node* layer, float plate);
    static void addScoreBar(engine::Node* layer, float plate);
    static void addStarMarks(engine::Node* layer, float plate, float barWidth);
    static void addPauseButton(engine::Node* layer, float plate);
};
