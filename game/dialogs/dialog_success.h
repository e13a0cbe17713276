#pragma once

#include <string>

#include "dialogs/dialog_frame.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The dialog of a won level: the level's score, the best score with this
// game counted ("New best!" when it beat the record), one to three stars, and next, menu and retry, each of which leaves
// the level. A better score becomes the level's best score as the dialog opens.
class DialogSuccess : public DialogFrame {
public:
    static constexpr double kStarsDelay = 1.0;
    static constexpr double kStarStagger = 0.3;
    static constexpr double kStarDropTime = 0.02;
    static constexpr float kStarDrop = 30;
    static constexpr float kStarStartScale = 1.5f;
    static constexpr const char* kNewBestName = "new_best";  // the mark of a beaten record

    // Plays the win sound and opens the dialog.
    static DialogSuccess* make();

    ~DialogSuccess() override;

    void makeUi() override;
    void makeUi_native() override;
    void Move_out(engine::Node* panel);
    void makeScale_0(engine::Node* button);
    void makeScale_1(engine::Node* button);
    void makeScale_2(engine::Node* button);
    // `stars` (1..3; none otherwise) on the panel, dropping in one after another.
    void addStarRate(engine::Node* panel, int stars, engine::Size panelSize);
    // `stars` on the dialog, still: one, two, or else three.
    void addStarRate_native(int stars);
    void starAction(engine::Node* star, int index);

    // The panel of the standard layout while it is up; null otherwise.
    static engine::Sprite* bg;

private:
    // The best score as it stood before this game.
    static int bestScoreBefore();
    static int bestScoreNow();
    static bool beatsTheBest();
    static void addNewBestMark(engine::Node* parent, engine::Vec2 position);

    float titleBottom_ = 0;  // the native layout's title's lower edge: the stars stay under it
};
