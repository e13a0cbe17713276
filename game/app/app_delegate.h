#pragma once

#include <functional>

namespace engine {
class Scene;
}

// The game's entry point: the host calls it once when the application has
// finished launching, and again when it goes to the background and comes back.
class AppDelegate {
public:
    using SceneFactory = std::function<engine::Scene*()>;

    // `firstScene` builds the scene the game opens with (the preloading scene).
    explicit AppDelegate(SceneFactory firstScene);

    // Sets up the view and frame loop, publishes the screen metrics in `Flag`
    // and runs the first scene. Returns success.
    bool applicationDidFinishLaunching();
    // Stops the frame loop; nothing else.
    void applicationDidEnterBackground();
    // Starts the frame loop again; nothing else.
    void applicationWillEnterForeground();

private:
    void configureView();
    void publishScreenMetrics();

    SceneFactory firstScene_;
};
