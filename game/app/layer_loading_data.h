#pragma once

#include "engine/core/layer.h"

namespace engine {
class ProgressTimer;
}

// The one-time import of the progress kept by the app's earlier version: a dim
// layer over the title menu that swallows every touch, shows a bar and copies
// one level per tick from the activity into the progress store. When the last
// level is copied it goes and marks the import as done, so it never runs again.
class LayerLoadingData : public engine::LayerColor {
public:
    static constexpr double kTick = 0.01;
    static constexpr int kBarSteps = 1056;
    static constexpr int kStepPerLevel = 2;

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
