#pragma once

#include <string>

namespace host {

// Plays the running level as a player would, frame by frame on the Director:
// touches go in as injected events, and the play layer's own rules do the rest.
// It also notes when the level's end has been decided.
class LevelPlayer {
public:
    enum class Ended { No, Won, Lost };

    // A drag this many cells long: well past the half cell that starts a swap.
    static constexpr float kDragCells = 0.6f;
    // A finger reports its way there in steps, not in one jump; the first steps stay
    // on the touched candy, which is what the first levels' guided drag listens for.
    static constexpr int kDragSteps = 3;
    // Frames a closing goal dialog or a turn may take before it counts as stuck;
    // longer than any turn with its falls, blasts, blockers' moves, bonus and end delay.
    static constexpr int kGoalDialogFrames = 600;
    // The lesson shows itself a quarter of a second after the goal dialog has gone.
    static constexpr int kLessonFrames = 60;
    static constexpr int kSettleFrames = 60 * 60 * 3;

    // A touch on the screen's centre closes the goal dialog; true once play runs and,
    // on a level that teaches the swap, its lesson is up, as a player would see it.
    bool closeGoalDialog();
    // Touch down on the centre of cell (row, col), a drag toward direction 0 right,
    // 1 up, 2 left or 3 down (its steps all in one frame), touch up; one frame each.
    // False when there is no such cell.
    bool swipe(int row, int col, int direction);
    // A touch down and up on the cell's centre, one frame each.
    bool tap(int row, int col);
    // Frames until the board takes touches again or the level is over (its end
    // decided, delayed and run); false when neither happens within the bound.
    bool settle();
    // One frame.
    void step();

    Ended ended() const { return ended_; }
    // Play runs and the player may touch the board.
    static bool isTouchable();

    // Stops every play at once: no frame runs after the one that halts, so a
    // board found broken is left as it was found. Until `resume`.
    static void halt(const std::string& why);
    static bool halted() { return !haltedBecause_.empty(); }
    static const std::string& haltReason() { return haltedBecause_; }
    static void resume() { haltedBecause_.clear(); }

private:
    bool isOver() const;
    bool waitForLesson();

    Ended ended_ = Ended::No;
    static inline std::string haltedBecause_;
};

}  // namespace host
