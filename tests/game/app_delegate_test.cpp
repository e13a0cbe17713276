/*
 * Launches the application delegate on simulated device frames and checks what it leaves in the
 * director, in the static screen metrics of Flag and in the log. The frame size must be set before
 * the launch, because the metrics are derived from it. The director is a singleton, so it is reset
 * before and after each test, and between devices within one.
 */
#include <gtest/gtest.h>

#include "app/app_delegate.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/services/log.h"
#include "state/flag.h"

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override { engine::Director::instance().reset(); }
    void TearDown() override { engine::Director::instance().reset(); }

    // Launches the game on a device frame of `width` × `height` pixels.
    static void launch(float width, float height, AppDelegate::SceneFactory first = nullptr) {
        engine::Director::instance().setFrameSize(width, height);
        AppDelegate app(std::move(first));
        // A failed ASSERT only leaves this helper; the calling test goes on. The delegate is gone
        // once the helper returns, so tests read the results from the shared state.
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }
};

// A device frame in pixels and the metrics expected for it.
struct Device {
    float width, height;
    float winH, scaleY, scaleChange;
    bool small;
};

TEST_F(StartUp, ScreenMetricsFollowTheDeviceFrame) {
    // The width is always 480 units and the height follows the aspect. For 1080x1920: winH = 1920
    // * 480 / 1080 = 853.33, scaleY = 853.33 / 800 = 1.0667, scaleChange = 1080 / 480 = 2.25.
    const Device devices[] = {
        {1080, 1920, 853.3333f, 1.0666667f, 2.25f, false},
        {1536, 2048, 640, 0.8f, 3.2f, true},  // 4:3 counts as small
        {480, 800, 800, 1, 1, false},
        {1000, 1350, 648, 0.81f, 2.0833333f, false},  // aspect 1.35 is not small
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(testing::Message() << d.width << "x" << d.height);
        launch(d.width, d.height);
        EXPECT_EQ(Flag::WIN_W, 480);
        EXPECT_FLOAT_EQ(Flag::WIN_H, d.winH);
        EXPECT_FLOAT_EQ(Flag::scaleY, d.scaleY);
        EXPECT_FLOAT_EQ(Flag::scale_change, d.scaleChange);
        EXPECT_EQ(Flag::beSmallPhone, d.small);
        engine::Director::instance().reset();
    }
}

TEST_F(StartUp, ConfiguresTheViewAndRunsTheFirstScene) {
    // Created before the launch, since the lines checked below are written during it.
    engine::LogCapture log;
    bool built = false;
    launch(1080, 1920, [&] {
        built = true;
        return engine::Scene::create();
    });
    const engine::Director& director = engine::Director::instance();
    EXPECT_TRUE(built);
    EXPECT_NE(director.getRunningScene(), nullptr);
    EXPECT_EQ(director.getViewTitle(), "Glimmora2-AS-3.15-2019.7.15");
    EXPECT_FALSE(director.isDisplayStats());
    EXPECT_TRUE(director.isProjection2D());
    EXPECT_NEAR(director.getAnimationInterval(), 1.0 / 60, 1e-7);
    EXPECT_EQ(director.getSurfaceAttributes().depth, 24);
    EXPECT_EQ(director.getSurfaceAttributes().stencil, 8);
    EXPECT_EQ(director.getSurfaceAttributes().multisampling, 0);
    EXPECT_TRUE(log.contains("this is a normal phone."));
    EXPECT_TRUE(log.contains("phone size  : 480.000000,853.333"));
    EXPECT_TRUE(log.contains("frameSize : 1080.000000,1920.000000"));
    EXPECT_TRUE(log.contains("Flag::scale_change-----------2.250000"));
}

TEST_F(StartUp, BackgroundStopsTheFrameLoopAndForegroundRestartsIt) {
    launch(480, 800, [] { return engine::Scene::create(); });
    // A second delegate can handle these events because the frame loop belongs to the director,
    // not to the delegate that launched.
    AppDelegate app(nullptr);
    engine::Director& director = engine::Director::instance();
    app.applicationDidEnterBackground();
    director.step(3);
    // Steps requested in the background are not made up later: the total after the restart is 3,
    // not 6.
    EXPECT_EQ(director.getTotalFrames(), 0u);
    app.applicationWillEnterForeground();
    director.step(3);
    EXPECT_EQ(director.getTotalFrames(), 3u);
}

}  // namespace
