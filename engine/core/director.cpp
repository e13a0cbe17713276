/*
 * Advances the game in frames of a set length and owns the scene being played. Real time enters
 * through mainLoop, which saves it in an accumulator and spends it in whole frames, while step
 * runs frames without a clock; both end in runFrame. A scene requested while another runs waits in
 * pending_ and is swapped in late in a frame, after the actions and timers have run. Frame size,
 * design size and policy are combined into winSize_, which the coordinate conversions read.
 */
#include "engine/core/director.h"

#include <algorithm>

#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/audio.h"

namespace engine {

namespace {
// A host that falls behind runs at most this many frames per call, then lets time slip.
constexpr int kMaxFramesPerLoop = 5;
}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes held by static lists may unschedule themselves at exit.
    static Director* director = new Director();
    return *director;
}

Director::Director() = default;

// --- view and metrics ---

void Director::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    // From here on createView leaves the frame size alone, until reset clears the flag.
    frameSizeFromHost_ = true;
    updateWinSize();
}

void Director::createView(const std::string& title, const Rect& rect, float zoomFactor) {
    hasView_ = true;
    viewTitle_ = title;
    if (!frameSizeFromHost_) {
        // A 480 by 800 rectangle at zoom 0.5 gives a 240 by 400 frame.
        frameSize_ = Size(rect.size.width * zoomFactor, rect.size.height * zoomFactor);
        updateWinSize();
    }
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size(width, height);
    policy_ = policy;
    updateWinSize();
}

void Director::updateWinSize() {
    if (policy_ == ResolutionPolicy::FixedWidth && frameSize_.width > 0) {
        // The design height plays no part here: a design width of 480 on a 1080 by 1920 frame
        // gives 480 × 1920 ÷ 1080, about 853.3.
        const double height = double(designSize_.width) * frameSize_.height / frameSize_.width;
        winSize_ = Size(designSize_.width, float(height));
    } else {
        winSize_ = designSize_;
    }
}

float Director::getFrameScale() const { return winSize_.width > 0 ? frameSize_.width / winSize_.width : 1.0f; }

// Each axis has its own scale, since ExactFit may stretch them differently. With a 480 by 800
// window on a 960 by 1600 frame, pixel (96, 160) becomes (96 ÷ 2, (1600 − 160) ÷ 2) = (48, 720).
Vec2 Director::convertFramePointToDesign(Vec2 pixel) const {
    const float scaleX = winSize_.width > 0 ? frameSize_.width / winSize_.width : 1.0f;
    const float scaleY = winSize_.height > 0 ? frameSize_.height / winSize_.height : 1.0f;
    return Vec2(pixel.x / scaleX, (frameSize_.height - pixel.y) / scaleY);
}

void Director::setAnimationInterval(double seconds) {
    // A zero interval would keep the loop in mainLoop from ever using up its accumulator, so the
    // old value stays.
    if (seconds > 0) interval_ = seconds;
}

// --- scenes ---

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_ || pending_) {
        replaceScene(scene);
        return;
    }
    // Set before onEnter, so a scene that asks for another one while entering goes through
    // replaceScene.
    running_ = RefPtr<Scene>(scene);
    scene->onEnter();
}

void Director::replaceScene(Scene* scene) {
    // Asking for the running scene changes nothing, and an earlier pending request stays in place.
    if (!scene || scene == running_.get()) return;
    if (pending_ && pending_.get() != scene) retire(pending_);  // a later request wins
    pending_ = RefPtr<Scene>(scene);
}

// Needs a non-null reference. The local keeps the scene alive through onExit and cleanup; a
// pending scene that never entered gets only the cleanup.
void Director::retire(RefPtr<Scene>& scene) {
    const RefPtr<Scene> old = std::move(scene);
    if (old->isRunning()) old->onExit();
    old->cleanup();
}

void Director::applyPendingScene() {
    if (!pending_) return;
    // Taken out before any scene callback runs, so a replaceScene made from onExit or onEnter is
    // kept for the next frame.
    const RefPtr<Scene> next = std::move(pending_);
    if (running_) retire(running_);
    running_ = next;
    next->onEnter();
}

// --- frame loop ---

void Director::startAnimation() {
    // Only a real restart sets the flag; a call while already animating keeps the accumulated
    // time.
    if (!animating_) justStarted_ = true;
    animating_ = true;
}

void Director::step(int frames) {
    // The flag is checked before each frame, so a callback that stops the animation also cancels
    // the remaining frames.
    for (int i = 0; i < frames && animating_; ++i) runFrame(interval_);
}

int Director::mainLoop(double realDt) {
    if (!animating_) return 0;
    if (justStarted_) {
        realDt = interval_;  // never replay time spent stopped
        accumulator_ = 0;
        justStarted_ = false;
    }
    // Negative time counts as zero and long stalls are cut: at 1/60 s a one-second gap adds only
    // 5/60 s.
    accumulator_ += std::clamp(realDt, 0.0, interval_ * kMaxFramesPerLoop);
    int frames = 0;
    // The small tolerance lets a frame run when rounding leaves the sum just short of an interval.
    // That can take the accumulator slightly below zero, hence the max after the loop.
    while (accumulator_ + 1e-9 >= interval_ && animating_) {
        accumulator_ -= interval_;
        runFrame(interval_);
        ++frames;
    }
    accumulator_ = std::max(accumulator_, 0.0);
    return frames;
}

void Director::runFrame(double dt) {
    // Counted first, so everything in the frame sees the same number, and the first frame is 1.
    ++totalFrames_;
    Audio::instance().beginFrame();
    totalTime_ += dt;
    justStarted_ = false;
    if (observer_) {
        // Must come before dispatchQueued, which empties the queue.
        for (const InputDispatcher::QueuedEvent& event : input_.queued()) observer_->inputDelivered(totalFrames_, event);
    }
    input_.dispatchQueued(running_.get());
    actionManager_.update(dt, totalFrames_);
    scheduler_.update(dt, totalFrames_);
    applyPendingScene();
    // Drained after the scene swap, so objects autoreleased while the old scene was torn down go
    // in this same frame.
    AutoreleasePool::instance().drain();
    if (observer_) observer_->frameEnded(totalFrames_);
    runFrameEndHooks();
}

int Director::addFrameEndHook(FrameEndHook hook) {
    // Ids keep counting up, even across reset, so an old id can't remove a newer hook.
    const int id = nextHookId_++;
    frameEndHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Director::removeFrameEndHook(const int id) {
    frameEndHooks_.erase(std::remove_if(frameEndHooks_.begin(), frameEndHooks_.end(),
                                        [id](const auto& entry) { return entry.first == id; }),
                         frameEndHooks_.end());
}

// A hook may add or remove hooks, itself included: the frame runs the ones it started with.
void Director::runFrameEndHooks() {
    if (frameEndHooks_.empty()) return;
    const auto hooks = frameEndHooks_;
    for (const auto& [id, hook] : hooks) {
        if (hook) hook(totalFrames_);
    }
}

// --- input ---

void Director::injectTouchBegan(int id, Vec2 designPoint) {
    input_.queueTouch(InputDispatcher::Phase::Began, id, designPoint);
}

void Director::injectTouchMoved(int id, Vec2 designPoint) {
    input_.queueTouch(InputDispatcher::Phase::Moved, id, designPoint);
}

void Director::injectTouchEnded(int id, Vec2 designPoint) {
    input_.queueTouch(InputDispatcher::Phase::Ended, id, designPoint);
}

void Director::injectTouchCancelled(int id, Vec2 designPoint) {
    input_.queueTouch(InputDispatcher::Phase::Cancelled, id, designPoint);
}

void Director::injectKeyReleased(int keyCode) { input_.queueKeyReleased(keyCode); }

// --- teardown ---

void Director::reset() {
    // Scenes go first, while the input, action and timer managers still hold their state for exit
    // and cleanup code to use. The pool is drained after the caches are emptied, to pick up
    // whatever the teardown autoreleased.
    if (pending_) retire(pending_);
    if (running_) retire(running_);
    observer_ = nullptr;
    input_.reset();
    actionManager_.removeAll();
    scheduler_.removeAll();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    AutoreleasePool::instance().drain();

    frameSize_ = Size(480, 800);
    frameSizeFromHost_ = false;
    designSize_ = Size(480, 800);
    policy_ = ResolutionPolicy::ExactFit;
    winSize_ = designSize_;
    hasView_ = false;
    viewTitle_.clear();
    surface_ = SurfaceAttributes();
    interval_ = 1.0 / 60;
    displayStats_ = false;
    projection2D_ = false;
    engineVersion_ = "glimmora-engine 1.0";
    animating_ = true;
    justStarted_ = true;
    accumulator_ = 0;
    totalFrames_ = 0;
    totalTime_ = 0;
}

}  // namespace engine
