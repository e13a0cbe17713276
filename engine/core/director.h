#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/action_manager.h"
#include "engine/core/frame_observer.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/scheduler.h"

namespace engine {

enum class ResolutionPolicy {
    FixedWidth,  // design width spans the frame; height = width × frameH ÷ frameW, unrounded
    ExactFit,    // the design size as given
};

// Colour, depth and stencil bits the game asks for before a surface exists.
struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisampling = 0;
};

// Runs the scene and the frame loop. Frame order: queued input → actions
// (callbacks included) → per-frame updates in schedule order → interval timers
// → a pending scene replacement → draining the autorelease pool.
// Every frame advances the virtual clock by the frame interval.
class Director {
public:
    static Director& instance();

    // --- view and metrics ---
    // Device frame in pixels, as the host reports it.
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frameSize_; }
    // The window the game asks for; without a frame size from the host its
    // rectangle becomes the frame.
    void createView(const std::string& title, const Rect& rect, float zoomFactor = 1.0f);
    bool hasView() const { return hasView_; }
    const std::string& getViewTitle() const { return viewTitle_; }
    void setSurfaceAttributes(const SurfaceAttributes& attributes) { surface_ = attributes; }
    const SurfaceAttributes& getSurfaceAttributes() const { return surface_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Vec2 getVisibleOrigin() const { return Vec2(0, 0); }
    // Device pixels per design unit.
    float getFrameScale() const;
    // A point in frame pixels (origin top-left, y down) in design units (y up).
    Vec2 convertFramePointToDesign(Vec2 pixel) const;

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool isDisplayStats() const { return displayStats_; }
    void setProjection2D() { projection2D_ = true; }
    bool isProjection2D() const { return projection2D_; }
    void setEngineVersion(const std::string& text) { engineVersion_ = text; }
    const std::string& getEngineVersion() const { return engineVersion_; }

    // --- scenes ---
    // Enters `scene` at once when nothing runs; otherwise replaces like `replaceScene`.
    void runWithScene(Scene* scene);
    // Takes effect at the end of the current frame (or of the next frame when
    // called between frames): the old scene exits, its whole tree is cleaned up
    // and released, then the new scene enters.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }

    // --- frame loop ---
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Runs `frames` frames of one interval each; nothing while stopped.
    void step(int frames = 1);
    // For a host with a real clock: runs as many whole frames as the time
    // since the last call holds (at most a few). The first call after
    // `startAnimation` counts one interval, never the time spent stopped.
    // Returns the number of frames run.
    int mainLoop(double realDt);
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    double getTotalTime() const { return totalTime_; }

    // --- input: queued, delivered at the start of the next frame ---
    void injectTouchBegan(int id, Vec2 designPoint);
    void injectTouchMoved(int id, Vec2 designPoint);
    void injectTouchEnded(int id, Vec2 designPoint);
    void injectTouchCancelled(int id, Vec2 designPoint);
    void injectKeyReleased(int keyCode);

    // At most one; null stops the watching. `reset` drops it.
    void setFrameObserver(FrameObserver* observer) { observer_ = observer; }

    // Runs at the very end of every frame, after the observer, in the order
    // added. Unlike the observer, hooks survive `reset`: their owner removes them.
    using FrameEndHook = std::function<void(std::uint64_t frame)>;
    int addFrameEndHook(FrameEndHook hook);
    void removeFrameEndHook(int id);

    Scheduler* getScheduler() { return &scheduler_; }
    ActionManager* getActionManager() { return &actionManager_; }
    InputDispatcher* getInputDispatcher() { return &input_; }

    // Tears everything down (scenes, timers, actions, input, frame and
    // texture caches, the autorelease pool) and restores the defaults.
    void reset();

private:
    Director();
    void runFrame(double dt);
    void runFrameEndHooks();
    void applyPendingScene();
    void updateWinSize();
    static void retire(RefPtr<Scene>& scene);

    Size frameSize_{480, 800};
    bool frameSizeFromHost_ = false;
    Size designSize_{480, 800};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
    Size winSize_{480, 800};
    bool hasView_ = false;
    std::string viewTitle_;
    SurfaceAttributes surface_;

    double interval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool projection2D_ = false;
    std::string engineVersion_ = "glimmora-engine 1.0";

    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;

    bool animating_ = true;
    bool justStarted_ = true;
    double accumulator_ = 0;
    std::uint64_t totalFrames_ = 0;
    double totalTime_ = 0;

    Scheduler scheduler_;
    ActionManager actionManager_;
    InputDispatcher input_;
    FrameObserver* observer_ = nullptr;
    std::vector<std::pair<int, FrameEndHook>> frameEndHooks_;
    int nextHookId_ = 1;
};

}  // namespace engine
