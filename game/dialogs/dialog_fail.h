#pragma once

#include <string>

#include "dialogs/dialog_frame.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The dialog of a lost level: the score reached, why the level was lost (the
// level and what ran out, then the first goal still unmet), and menu and
// retry, each of which leaves the level. It stores nothing.
class DialogFail : public DialogFrame {
public:
    static constexpr const char* kHeadlineName = "fail_headline";     // "Level 1-6: Out of moves"
    static constexpr const char* kUnmetGoalName = "fail_unmet_goal";  // "Bricks: 3 left"

    // Plays the failure sound and opens the dialog.
    static DialogFail* make();
    static DialogFail* create();

    ~DialogFail() override;

    void makeUi() override;
    void makeUi_native() override;
    void Move_out(engine::Node* panel);
    void makeScale_0(engine::Node* button);
    void makeScale_1(engine::Node* button);

    // The panel of the standard layout while it is up; null otherwise.
    static engine::Sprite* bg;
};
