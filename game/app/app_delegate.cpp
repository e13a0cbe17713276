/*
 * Brings the game up on launch and pauses and resumes its frame loop afterwards. The view and its
 * design resolution are set first, because the metrics published in Flag are computed from the
 * resulting window size. The first scene is built last, so its construction already finds those
 * metrics filled in.
 */
#include "app/app_delegate.h"

#include "engine/core/director.h"
#include "engine/services/log.h"
#include "state/flag.h"

namespace {
constexpr const char* kWindowTitle = "Glimmora2-AS-3.15-2019.7.15";
constexpr float kDesignWidth = 480;
constexpr float kDesignHeight = 800;
// Height ÷ width at or below this counts as a wide, tablet-like screen (4:3 included).
constexpr float kSmallPhoneRatio = 1.34f;
}  // namespace

AppDelegate::AppDelegate(SceneFactory firstScene) : firstScene_(std::move(firstScene)) {}

bool AppDelegate::applicationDidFinishLaunching() {
    configureView();
    publishScreenMetrics();
    if (firstScene_) {
        // The factory may return null; then no scene is run, yet launching still reports success.
        if (engine::Scene* scene = firstScene_()) engine::Director::instance().runWithScene(scene);
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() { engine::Director::instance().stopAnimation(); }

void AppDelegate::applicationWillEnterForeground() { engine::Director::instance().startAnimation(); }

void AppDelegate::configureView() {
    engine::Director& director = engine::Director::instance();
    director.setSurfaceAttributes(engine::SurfaceAttributes{8, 8, 8, 8, 24, 8, 0});
    // A view that already exists is kept, and the title and size here go unused.
    if (!director.hasView()) {
        director.createView(kWindowTitle, engine::Rect(0, 0, kDesignWidth, kDesignHeight), 1.0f);
    }
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0f / 60);
    director.setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
    director.setProjection2D();
}

void AppDelegate::publishScreenMetrics() {
    const engine::Director& director = engine::Director::instance();
    const engine::Size win = director.getWinSize();
    Flag::WIN_W = win.width;
    Flag::WIN_H = win.height;
    // The stretch against the 800 rows the layouts are drawn for: a window 960 high gives 1.2.
    Flag::scaleY = Flag::WIN_H / kDesignHeight;

    const float ratio = Flag::WIN_H / Flag::WIN_W;
    // 640 by 480 gives 1.333 and sets the flag; 800 by 480 gives 1.667 and does not.
    Flag::beSmallPhone = ratio <= kSmallPhoneRatio;
    engine::log(Flag::beSmallPhone ? "this is a small phone." : "this is a normal phone.");
    engine::log("phone size  : %f,%f", Flag::WIN_W, Flag::WIN_H);
    engine::log("phone scaleY: %f", Flag::scaleY);

    const engine::Size frame = director.getFrameSize();
    engine::log("frameSize : %f,%f", frame.width, frame.height);
    // Frame pixels per design unit across: a frame 1080 wide over a window of 480 gives 2.25.
    Flag::scale_change = frame.width / Flag::WIN_W;
    engine::log("Flag::scale_change-----------%f", Flag::scale_change);
}
