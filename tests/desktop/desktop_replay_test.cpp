/*
 * Plays a game in the real window with recording on, then hands the recorded file to lab::run and
 * expects the headless replay to reach the same boards. Clicks are given in design units, turned
 * into window pixels by windowPoint and queued as SDL events; the helpers then turn the loop until
 * the frame counter, the recorder or the log shows that they took effect. The recording is
 * complete once the game has ended, so both tests close the game's scope before reading the file.
 * The same seed and the same levels on both sides are what make the boards comparable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <SDL.h>

#include "board/cube.h"
#include "common/replay_file.h"
#include "desktop/desktop_game.h"
#include "dummy_window_test.h"
#include "engine/core/director.h"
#include "engine/services/log.h"
#include "lab/lab.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

namespace fs = std::filesystem;
using desktop::DesktopGame;

// Chapter 1 level 6 from seed 3, where swapping (1, 3) up makes a line of four.
const std::string kLevels = GLIMMORA_FIXTURES "/levels/replay";

void pushMouse(Uint32 type, SDL_Point at) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.x = at.x;
        event.motion.y = at.y;
        event.motion.state = SDL_BUTTON_LMASK;
    } else {
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = at.x;
        event.button.y = at.y;
    }
    SDL_PushEvent(&event);
}

// A point of the design (y up) where the window shows it (y down).
SDL_Point windowPoint(const DesktopGame& game, engine::Vec2 design) {
    const engine::Director& director = engine::Director::instance();
    const engine::Size frame = director.getFrameSize();
    // Two scalings follow one another: design units to frame pixels, then frame to window, whose
    // size may differ. With a 480x800 frame shown at full size the design point (118, 208) lands
    // on (118, 592).
    const float scale = director.getFrameScale();
    const SDL_Point size = game.window()->size();
    const float x = design.x * scale * float(size.x) / frame.width;
    const float y = (frame.height - design.y * scale) * float(size.y) / frame.height;
    return SDL_Point{int(std::lround(x)), int(std::lround(y))};
}

engine::Vec2 cellCentre(int row, int col) {
    // Reads the place from the live cube, so the level must be running and the cell must hold one.
    const Cube* cube = GameScene::getCube(row, col);
    return cube->getParent()->convertToWorldSpace(cube->getPosition());
}

// The real window on SDL's dummy drivers, recording.
class DesktopReplay : public desktoptest::DummyWindowTest {
protected:
    DesktopReplay() : DummyWindowTest("glimmora-desktop-replay-") {}

    void SetUp() override {
        // The base class makes the folder path that the options below are built from, so it has to
        // go first.
        DummyWindowTest::SetUp();
        options_.dataDir = (folder_ / "data").string();
        options_.assets = kLevels;
        options_.scene = "level";
        options_.chapter = 1;
        options_.level = 6;
        // Fixed, because the swap in the first test makes a line only on the board this seed
        // deals.
        options_.seed = 3;
        options_.recordFile = (folder_ / "game.txt").string();
    }

    // Turns the loop until `done`, for at most about `seconds` of real time.
    template <class Done>
    static bool turnUntil(DesktopGame& game, Done done, int seconds) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) game.turn();
        // Asks once more after the loop, so a condition met on the very last turn still counts.
        return done();
    }

    static void runFrames(DesktopGame& game, std::uint64_t frames) {
        // The time limit is generous: 100 frames take under 2 seconds at 60 a second, and 100 / 30
        // + 2 allows 5.
        const std::uint64_t until = engine::Director::instance().getTotalFrames() + frames;
        turnUntil(
            game, [&] { return engine::Director::instance().getTotalFrames() >= until; }, int(frames / 30) + 2);
    }

    static void tap(DesktopGame& game, engine::Vec2 design) {
        const SDL_Point at = windowPoint(game, design);
        drag(game, at, at);
    }

    // Needs a game that records; recorder() is null-checked in the first test before this is used.
    static std::size_t turnsRecorded(const DesktopGame& game) { return game.recorder()->replay().turns.size(); }

    // A press, a drag and a release, each in a frame of its own as a hand makes them.
    static void drag(DesktopGame& game, SDL_Point from, SDL_Point to) {
        for (const auto& [type, at] :
             {std::pair{SDL_MOUSEBUTTONDOWN, from}, std::pair{SDL_MOUSEMOTION, to}, std::pair{SDL_MOUSEBUTTONUP, to}}) {
            pushMouse(type, at);
            // Taken after the push and before the next turn, so the wait ends with the first frame
            // that can have delivered the event. Without it all three events could fall into one
            // frame.
            const auto frames = engine::Director::instance().getTotalFrames();
            turnUntil(
                game, [&] { return engine::Director::instance().getTotalFrames() > frames; }, 1);
        }
    }
};

TEST_F(DesktopReplay, AGamePlayedInTheWindowReplaysHeadlessToTheSameBoard) {
    {
        DesktopGame game(options_, desktop::firstSceneFor(options_));
        ASSERT_TRUE(game.start());
        ASSERT_NE(game.recorder(), nullptr);
        EXPECT_EQ(game.seed(), 3u);
        const SDL_Point size = game.window()->size();
        drag(game, {size.x / 2, size.y / 2}, {size.x / 2, size.y / 2});  // the goal dialog goes
        ASSERT_TRUE(turnUntil(
            game, [&] { return turnsRecorded(game) == 1; }, 10))
            << "play never started";

        const engine::Vec2 from = cellCentre(1, 3);
        // The move is 0.6 of Flag::Len upwards in the design, which windowPoint turns into a
        // smaller window y.
        drag(game, windowPoint(game, from), windowPoint(game, from + engine::Vec2(0, 0.6f * Flag::Len)));
        // The first recorded turn marks the start of play, the second the end of this swap;
        // quitting earlier would leave one board and nothing to compare.
        ASSERT_TRUE(turnUntil(
            game, [&] { return turnsRecorded(game) == 2; }, 10))
            << "the swap never ended";
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        game.turn();
        ASSERT_TRUE(game.isOver());
    }
    std::string text;
    ASSERT_TRUE(host::readTextFile(options_.recordFile, text)) << "the replay is written as the game ends";
    std::string error;
    const std::optional<host::Replay> recorded = host::parseReplay(text, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->start.where, host::ReplayStart::Where::Scene);
    EXPECT_EQ(recorded->frame, engine::Size(480, 800));
    ASSERT_EQ(recorded->turns.size(), 2u);
    EXPECT_NE(recorded->turns[1].board, recorded->turns[0].board) << "the swap made a line";
    ASSERT_TRUE(recorded->end);
    EXPECT_EQ(recorded->end->board, recorded->turns[1].board);

    std::ostringstream out, err;
    const int status = lab::run({"replay", options_.recordFile, "--assets", kLevels}, out, err);
    // The error text can be long, so a failure prints it from the point of divergence on.
    const std::size_t diverged = err.str().find("replay diverged");
    EXPECT_EQ(status, 0) << (diverged == std::string::npos ? err.str() : err.str().substr(diverged));
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(out.str().rfind("{\"chapter\": 1, \"level\": 6, ", 0), 0u) << out.str().substr(0, 80);

    // The seed is what sets the candies: another one parts from the window's game at once.
    host::Replay reseeded = *recorded;
    // Shows that the comparison can fail: the same input on another seed must be caught at turn 0,
    // before the swap.
    reseeded.seed = 4;
    const std::string other = (folder_ / "reseeded.txt").string();
    ASSERT_TRUE(host::writeTextFile(other, host::writeReplay(reseeded)));
    std::ostringstream ignored, differs;
    EXPECT_EQ(lab::run({"replay", other, "--assets", kLevels}, ignored, differs), 1);
    EXPECT_NE(differs.str().find("replay diverged at turn 0"), std::string::npos);
}

// From the first scene as a player starts the game: the title's play button,
// the map's first house, the grid's first level, the goal dialog away.
TEST_F(DesktopReplay, AGameFromTheTitleIntoALevelReplaysHeadless) {
    options_.scene.clear();
    options_.assets.clear();  // the build's art: the buttons take touches by their pictures' size
    {
        // Created before the game so that lines logged during start() are caught too. Nothing
        // clears it between the waits, so each awaited line has to be one that an earlier screen
        // did not log.
        const engine::LogCapture log;
        DesktopGame game(options_, desktop::firstSceneFor(options_));
        ASSERT_TRUE(game.start());
        const auto waitFor = [&](const char* line) {
            return turnUntil(
                game, [&] { return log.contains(line); }, 5);
        };
        ASSERT_TRUE(waitFor("Flag::Y_button")) << "no title";
        runFrames(game, 100);  // the play button's pop-in
        tap(game, engine::Vec2(240, 330));
        ASSERT_TRUE(waitFor("name_button_play")) << "no map";
        runFrames(game, 60);
        tap(game, engine::Vec2(118, 208));
        ASSERT_TRUE(waitFor("You click the chp : 1")) << "no grid";
        runFrames(game, 60);
        const float step = 0.23f * 480;  // the grid's icons, level 1 at the top left
        // step is 110.4, so the tap goes to x = 240 - 165.6 = 74.4 and y = 400 + 182.16 = 582.16.
        tap(game, engine::Vec2(240 - 1.5f * step, 400 + 1.5f * 1.1f * step));
        ASSERT_TRUE(waitFor("Flag::num_target_score")) << "no level";
        runFrames(game, 60);
        tap(game, engine::Vec2(240, 400));
        // No quit event follows in this test: the end of the block destroys the game, and the file
        // must be there afterwards.
        ASSERT_TRUE(turnUntil(
            game, [&] { return turnsRecorded(game) == 1; }, 10))
            << "play never started";
    }
    std::string text;
    ASSERT_TRUE(host::readTextFile(options_.recordFile, text));
    std::string error;
    const std::optional<host::Replay> recorded = host::parseReplay(text, error);
    ASSERT_TRUE(recorded) << error;
    EXPECT_EQ(recorded->start.where, host::ReplayStart::Where::Title);
    EXPECT_EQ(recorded->turns.size(), 1u);

    std::ostringstream out, err;
    const int status = lab::run({"replay", options_.recordFile}, out, err);
    const std::size_t diverged = err.str().find("replay diverged");
    EXPECT_EQ(status, 0) << (diverged == std::string::npos ? err.str().substr(0, 2000) : err.str().substr(diverged));
    // The options still say level 6 from SetUp, so level 1 here shows that the taps chose the
    // level.
    EXPECT_EQ(out.str().rfind("{\"chapter\": 1, \"level\": 1, ", 0), 0u) << out.str().substr(0, 80);
}

}  // namespace
