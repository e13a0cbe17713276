#pragma once

namespace engine {
class Scene;
}

// The menus' scenes come in out of black instead of cutting: a black veil
// over the new scene fades away. The scene itself is there and running from
// its first frame, so nothing waits for the fade.
class SceneFade {
public:
    SceneFade() = delete;

    static constexpr double kTime = 0.25;
    static constexpr int kVeilZ = 100000;  // over everything the scene will hold

    // Off for the lab's screenshots, which show a scene as it stands.
    static bool enabled;

    static void over(engine::Scene* scene);
};
