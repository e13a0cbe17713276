#pragma once

#include "engine/base/geometry.h"
#include "labels/bmf_label.h"

// The HUD's chapter-level number, e.g. "3-12". It never changes during a level.
class LabelChpLevel : public BmfLabel {
public:
    static LabelChpLevel* makeBMF(engine::Node* parent, int chapter, int level, engine::Vec2 position);
    bool init() override;
};
