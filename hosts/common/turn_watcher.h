#pragma once

namespace host {

// Follows a game frame by frame from outside and says when a turn is over:
// the board takes touches again after being busy (the first time being when
// play starts), or a level's end has just been decided. It also keeps the
// last decided end. Reads the play layer's state only; it never changes it.
class TurnWatcher {
public:
    enum class Outcome { None, Won, Lost };

    // Looks at the game after a frame; true when a turn ended on that frame.
    bool frameEnded();

    // Turns over so far.
    int turns() const { return turns_; }
    Outcome outcome() const { return outcome_; }
    // True when the frame last looked at decided a level's end.
    bool endDecided() const { return endDecided_; }

    static const char* outcomeName(Outcome outcome);

private:
    bool touchable_ = false;
    int pendingEnd_ = 0;
    bool endDecided_ = false;
    int turns_ = 0;
    Outcome outcome_ = Outcome::None;
};

}  // namespace host
