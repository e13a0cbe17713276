#pragma once

#include "engine/base/geometry.h"
#include "labels/bmf_label.h"

// The moves or seconds left; redraws when Flag::flag_update_movetime is raised.
// A timed level's clock pulses while it waits for the first touch, and the
// last five moves or ten seconds show red, each with a tick.
class LabelMoveTime : public BmfLabel {
public:
    static LabelMoveTime* makeBMF(engine::Node* parent, int value, engine::Vec2 position);
    bool init() override;
    void update(float dt) override;

    // Within the last moves or seconds of the level's kind, and not yet out.
    static bool isRunningOut(int value);
    bool isWaiting() const { return waiting_; }

private:
    void showWaiting(bool waiting);

    int shown_ = 0;
    bool waiting_ = false;
};
