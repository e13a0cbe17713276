#pragma once

#include "engine/core/layer.h"

namespace engine {
class Scene;
}

// The picture between a menu or dialog and a level: shown with its particles
// for a fixed delay while the activity shows its advertisement, then the level
// GameScene::GAME_CHARPTER / GAME_LEVEL replaces it.
class LoadingScene : public engine::Layer {
public:
    static constexpr double kDelay = 1.5;

    static engine::Scene* createScene();
    static LoadingScene* create();

    bool init() override;
    void onEnter() override;

private:
    void startLevel();
};
