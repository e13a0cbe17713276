#pragma once

#include "engine/base/geometry.h"
#include "play/bmf_label.h"

// The moves or seconds left; redraws when Flag::flag_update_movetime is raised.
class LabelMoveTime : public BmfLabel {
public:
    static LabelMoveTime* makeBMF(engine::Node* parent, int value, engine::Vec2 position);
    bool init() override;
    void update(float dt) override;
};
