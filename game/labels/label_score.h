#pragma once

#include "engine/base/geometry.h"
#include "labels/bmf_label.h"

// The level's score; redraws when Flag::flag_update_score is raised.
class LabelScore : public BmfLabel {
public:
    static LabelScore* makeBMF(engine::Node* parent, int value, engine::Vec2 position);
    bool init() override;
    void update(float dt) override;
};
