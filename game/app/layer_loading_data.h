#pragma once

#include "engine/core/layer.h"

namespace engine {
class ProgressTimer;
}

// The one-time import of the progress kept by the app's earlier version: a dim
// layer over the title menu that swallows every touch, shows a bar and copies
// one level per tick from the activity into the progress store. When the last
// level is copied the bar stands full, the import is marked done, so it never
// runs again, and the layer goes a moment later.
class LayerLoadingData : public engine::LayerColor {
public:
    static constexpr double kTick = 0.01;
    static constexpr int kStepPerLevel = 2;
    // The whole import fills the bar: two steps for each of the 384 levels.
    static constexpr int kBarSteps = kStepPerLevel * 8 * 48;
    // How long the full bar shows before the layer goes.
    static constexpr double kFullBarHold = 0.3;

    // A fresh import, from chapter 1 level 1.
    static LayerLoadingData* make();

    ~LayerLoadingData() override;
    bool init() override;

    void makeUi();
    // One tick: copies the next level, advances the bar and, after the last, finishes.
    void func(float dt);

    // The bar of the import that is up; null until it exists and once it is gone.
    static engine::ProgressTimer* prog_timer;
    static int prog_val;
    static bool flag_update_over;

private:
    void swallowTouches();
    void copyLevel(int chapter, int level);
    void advanceBar();
    void advance();
    void finish();

    int importChapter = 1;
    int importLevel = 1;
};
