/*
 * Runs the real DesktopGame on SDL's dummy drivers and feeds it through SDL's own event queue. The
 * push helpers only queue an event; it reaches the game when a later turn() takes it from the
 * queue, so each check comes after at least one turn. A small scene with one touch and one key
 * listener writes what arrives into Heard, which shows how window events become touches, keys,
 * background switches and the end of the game. Settings, Flag and Director are shared by the whole
 * process, so values set in one place are seen in another.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/desktop_game.h"
#include "dummy_window_test.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/services/settings.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopGame;

// What the first scene's listeners heard.
struct Heard {
    std::vector<engine::Vec2> began;
    std::vector<engine::Vec2> moved;
    std::vector<engine::Vec2> ended;
    std::vector<int> touchIds;
    std::vector<int> keys;
};

// The listeners keep a reference to `heard`, so it has to outlive the scene. The tests pass a
// fixture member, which outlives the game local to the test body.
engine::Scene* listeningScene(Heard& heard) {
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    engine::TouchListener* touches = engine::TouchListener::create();
    touches->onTouchBegan = [&heard](engine::Touch* touch) {
        heard.began.push_back(touch->getLocation());
        heard.touchIds.push_back(touch->getId());
        // Accepting the touch here is what lets its moves and its end be heard as well.
        return true;
    };
    touches->onTouchMoved = [&heard](engine::Touch* touch) { heard.moved.push_back(touch->getLocation()); };
    touches->onTouchEnded = [&heard](engine::Touch* touch) { heard.ended.push_back(touch->getLocation()); };
    layer->addTouchListener(touches);
    engine::KeyListener* keys = engine::KeyListener::create();
    keys->onKeyReleased = [&heard](int key) { heard.keys.push_back(key); };
    layer->addKeyListener(keys);
    scene->addChild(layer);
    return scene;
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = x;
        event.motion.y = y;
        // Each motion claims that the left button is held, even one pushed after the release. The
        // stray motion in the first test therefore shows that the game goes by the press and
        // release it has seen.
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
    }
    SDL_PushEvent(&event);
}

void pushKeyUp(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

void pushWindowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected) {
    // Window positions are whole pixels and the tests divide them by integers, so a point may come
    // back slightly off; 2 design units cover that.
    if (actual.distance(expected) <= 2) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") instead of (" << expected.x << ", "
                                         << expected.y << ")";
}

class DesktopRun : public desktoptest::DummyWindowTest {
protected:
    DesktopRun() : DummyWindowTest("desktop_run_") {}

    void SetUp() override {
        DummyWindowTest::SetUp();
        options_.dataDir = folder_.string();
    }

    // Turns the loop until `done` or about half a second has passed.
    template <class Done>
    static void turnUntil(DesktopGame& game, Done done) {
        // A condition that never comes true costs 30 turns and then fails in the caller's checks
        // instead of hanging the test.
        for (int i = 0; i < 30 && !done(); ++i) game.turn();
    }

    Heard heard_;
};

// On a tablet frame the window shows the whole frame, so a click in the
// middle of the window's top quarter is the middle of the design's top quarter.
TEST_F(DesktopRun, TheLeftButtonIsTouchZeroInDesignUnitsAndTheBackKeysAreBack) {
    options_.frame = engine::Size(1536, 2048);
    DesktopGame game(options_, [this] { return listeningScene(heard_); });
    ASSERT_TRUE(game.start());
    const engine::Size win = engine::Director::instance().getWinSize();
    // The design stays 480 wide: 1536 / 480 = 3.2 frame pixels to a unit, and 2048 / 3.2 = 640
    // units of height.
    ASSERT_EQ(win, engine::Size(480, 640));
    EXPECT_STREQ(SDL_GetWindowTitle(SDL_GetWindowFromID(game.window()->id())), "Glimmora2-AS-3.15-2019.7.15");
    const SDL_Point size = game.window()->size();

    // Window y runs down and design y runs up. A quarter of the way down is 640 - 160 = 480, half
    // is 320 and three quarters is 160; a quarter of the width is 120.
    pushMouse(SDL_MOUSEBUTTONDOWN, size.x / 2, size.y / 4);
    pushMouse(SDL_MOUSEMOTION, size.x / 4, size.y / 2);
    pushMouse(SDL_MOUSEBUTTONUP, size.x / 4, size.y * 3 / 4);
    pushMouse(SDL_MOUSEMOTION, 0, 0);  // the button is up: no touch
    pushMouse(SDL_MOUSEBUTTONUP, 0, 0);
    // The letter key goes last and must add nothing: four releases are pushed and three Back keys
    // are expected.
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK, SDLK_a}) pushKeyUp(key);
    turnUntil(game, [&] { return heard_.keys.size() >= 3 && !heard_.ended.empty(); });

    ASSERT_EQ(heard_.began.size(), 1u);
    EXPECT_TRUE(near(heard_.began[0], engine::Vec2(240, 480)));
    ASSERT_EQ(heard_.moved.size(), 1u);
    EXPECT_TRUE(near(heard_.moved[0], engine::Vec2(120, 320)));
    ASSERT_EQ(heard_.ended.size(), 1u);
    EXPECT_TRUE(near(heard_.ended[0], engine::Vec2(120, 160)));
    EXPECT_EQ(heard_.touchIds, std::vector<int>{0});
    EXPECT_EQ(heard_.keys, (std::vector<int>{engine::Key::Back, engine::Key::Back, engine::Key::Back}));
}

TEST_F(DesktopRun, LosingFocusSendsTheGameToTheBackgroundAndF12SavesAScreenshot) {
    DesktopGame game(options_, [this] { return listeningScene(heard_); });
    ASSERT_TRUE(game.start());
    engine::Director& director = engine::Director::instance();

    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    game.turn();
    EXPECT_FALSE(director.isAnimating());
    // The frame counter is the measure of the pause: a further turn() in the background must leave
    // it where it is.
    const auto frozen = director.getTotalFrames();
    game.turn();
    EXPECT_EQ(director.getTotalFrames(), frozen);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The loop may need more than one turn before the next frame is due, so this waits for the
    // counter to move.
    turnUntil(game, [&] { return director.getTotalFrames() > frozen; });
    EXPECT_TRUE(director.isAnimating());
    EXPECT_GT(director.getTotalFrames(), frozen);

    pushKeyUp(SDLK_F12);
    game.turn();
    const fs::path shots = folder_ / "screenshots";
    ASSERT_TRUE(fs::is_directory(shots));
    EXPECT_EQ(std::distance(fs::directory_iterator(shots), fs::directory_iterator()), 1);
}

TEST_F(DesktopRun, ClosingTheWindowOrMyExitEndsTheGameWithProgressOnDisk) {
    {
        DesktopGame game(options_, [this] { return listeningScene(heard_); });
        ASSERT_TRUE(game.start());
        engine::Settings::instance().setInt("datasound", 0);
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        game.turn();
        EXPECT_TRUE(game.isOver());
    }
    // A second Settings object reads the file itself, so the value cannot come from the
    // singleton's memory. The fallback of 1 differs from the stored 0, which makes a missing entry
    // fail too. The block above has ended by now, so the first game is destroyed.
    engine::Settings reopened;
    ASSERT_TRUE(reopened.open((folder_ / "settings.db").string()));
    EXPECT_EQ(reopened.getInt("datasound", 1), 0);

    // Set against the stored 0, so that start() has to load the switch to make the next check
    // pass.
    Flag::flag_en_sound = true;
    DesktopGame again(options_, [this] { return listeningScene(heard_); });
    ASSERT_TRUE(again.start());
    EXPECT_FALSE(Flag::flag_en_sound) << "the stored switch holds from the start";
    // The flag is static and would otherwise stay off for later tests in the same process.
    Flag::flag_en_sound = true;
    EXPECT_FALSE(again.isOver());
    // The call travels over the bridge to the game's exit callback and takes effect at once, with
    // no turn() in between.
    ADUtil::MyExit();
    EXPECT_TRUE(again.isOver());
}

}  // namespace
