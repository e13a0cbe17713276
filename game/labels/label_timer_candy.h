#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "labels/bmf_label.h"

// The countdown of one timer bomb, shown on its candy. Every counted move
// (Flag::flag_update_everymove) takes one off every countdown on the board;
// the timer judge sets off a bomb whose countdown has reached 0.
class Label_TimerCandy : public BmfLabel {
public:
    // A move booked before the bomb was set is not its to count, so a
    // request still pending from an earlier level is dropped here.
    static Label_TimerCandy* makeBMF(engine::Node* parent, int value, engine::Vec2 position);

    Label_TimerCandy();
    ~Label_TimerCandy() override;
    bool init() override;
    void update(float dt) override;

    int getCountdown() const { return countdown_; }
    // Takes one move off (never below 0) and shows the rest.
    void countDown();

    // Takes one move off every timer bomb on the board, then clears the request.
    static void countDownAll();

private:
    int countdown_ = 0;
    // Never destroyed: a bomb still on the board when the program ends outlives every static.
    static std::vector<Label_TimerCandy*>& live();
};
