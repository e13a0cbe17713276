#pragma once

#include <string>
#include <vector>

#include "engine/core/layer.h"

namespace engine {
class Scene;
}

// The first scene: the loading picture while the sprite sheets and the sound
// effects load, one every few frames so the picture stays responsive; then the
// title menu.
class HelloWorld : public engine::Layer {
public:
    // Frames before anything loads, and after the last sound before the title.
    static constexpr int kQuietFrames = 10;
    static constexpr int kTitleFrame = 30;

    static engine::Scene* createScene();
    static HelloWorld* create();

    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    int loadedSheets() const { return sheetIndex; }
    int loadedSounds() const { return soundIndex; }
    const std::vector<std::string>& sheets() const { return sheetFiles; }
    const std::vector<std::string>& sounds() const { return soundFiles; }

private:
    bool sheetsLeft() const { return sheetIndex < static_cast<int>(sheetFiles.size()); }
    bool soundsLeft() const { return soundIndex < static_cast<int>(soundFiles.size()); }
    void loadNextSheet();
    void loadNextSound();
    void openTitle();

    int frameCount = 0;
    int loadInterval = 5;
    int sheetIndex = 0;
    int soundIndex = 0;
    std::vector<std::string> sheetFiles;
    std::vector<std::string> soundFiles;
    bool titleOpened = false;
};
