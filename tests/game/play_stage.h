#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "board/cube.h"
#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "hud_art.h"
#include "level_files.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace gametest {

// Sizes of the pictures the stage provides, so scales can be checked.
inline constexpr float kShadeSize = 60;   // the picture files cube1.png, cube2.png
inline constexpr float kCornerSize = 41;  // outer corners
inline constexpr float kInnerSize = 20;   // inner corners
inline constexpr float kEdgeLength = 50;  // straight edges along the cell
inline constexpr float kEdgeThickness = 8;

// Every picture the board shows, with a size; `leaveOut` names frames to skip.
inline void registerBoardFrames(const std::set<std::string>& leaveOut = {}) {
    engine::Texture* sheet = engine::Texture::create("board-test.png", "", 1024, 1024);
    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
    const auto add = [&](const std::string& name, float w, float h) {
        if (leaveOut.count(name)) return;
        cache.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, w, h)), name);
    };
    for (const char* corner : {"left_up", "left_down", "right_up", "right_down"}) {
        add(std::string("x_border_") + corner + ".png", kCornerSize, kCornerSize);
        add(std::string("x_border_") + corner + "_x.png", kInnerSize, kInnerSize);
    }
    add("x_border_heng_xia.png", kEdgeLength, kEdgeThickness);
    add("x_border_heng_shang.png", kEdgeLength, kEdgeThickness);
    add("x_border_shu_you.png", kEdgeThickness, kEdgeLength);
    add("x_border_shu_zuo.png", kEdgeThickness, kEdgeLength);
    add("arrow.png", 30, 30);
    add("wenxiang.png", 50, 50);
    add("candyking.png", 60, 60);
    add("fruit0.png", 60, 60);
    add("fruit1.png", 60, 60);
    for (int colour = 0; colour <= 4; ++colour) {
        for (const char* suffix : {"", "a", "b", "c", "t"}) {
            add("candy" + std::to_string(colour) + suffix + ".png", 60, 60);
        }
    }
}

// A level file from the plain level with some of its seven lines replaced.
struct LevelText {
    std::vector<std::string> lines = plainLevelLines();

    LevelText& target(const std::string& body) { return line(0, "target       [" + body + "]"); }
    LevelText& colors(int count) {
        return target("(mode:M)__(num:30)__(score:5000)__(color:" + std::to_string(count) +
                      ")__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)");
    }
    LevelText& barrier(const std::string& body) { return line(1, "barrier      {" + body + "}"); }
    LevelText& invisible(const std::string& body) { return line(2, "invisible    [" + body + "]"); }
    LevelText& door(const std::string& body) { return line(3, "door         [" + body + "]"); }
    LevelText& stick(const std::string& body) { return line(4, "stick        [" + body + "]"); }
    LevelText& distop(const std::string& body) { return line(5, "distop       [" + body + "]"); }
    LevelText& timer(const std::string& body) { return line(6, "timer        [" + body + "]"); }
    LevelText& line(std::size_t index, const std::string& text) {
        lines.at(index) = text;
        return *this;
    }
};

// Opens levels the way the game does, headless: a fresh Director on a device
// frame, the start-up metrics, the level files of a private folder, a seed for
// the C generator, then the play scene stepped until its set-up has run.
class PlayStage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::instance().reset();
        baseline_ = engine::Ref::liveCount();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = "glimmora-stage-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                             info->name();
        std::replace(folder.begin(), folder.end(), '/', '_');
        root_ = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({root_.string()});
        savedChapter_ = GameScene::GAME_CHARPTER;
        savedLevel_ = GameScene::GAME_LEVEL;
    }

    void TearDown() override {
        GameScene::clearBoard();
        engine::Director::instance().reset();
        engine::Files::instance().setSearchPaths(savedPaths_);
        GameScene::GAME_CHARPTER = savedChapter_;
        GameScene::GAME_LEVEL = savedLevel_;
        std::filesystem::remove_all(root_);
        EXPECT_EQ(engine::Ref::liveCount(), baseline_) << "the board outlived the play scene";
    }

    void writeLevel(int chapter, int level, const LevelText& text) const {
        const std::filesystem::path folder = root_ / ("data" + std::to_string(chapter));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("data" + std::to_string(level) + ".txt"), std::ios::binary) << joinLines(text.lines);
    }

    // The device frame the next open() launches on.
    void useFrame(float width, float height) {
        frameWidth_ = width;
        frameHeight_ = height;
    }
    void leaveOutFrames(std::set<std::string> names) { leaveOut_ = std::move(names); }

    GameScene* open(int chapter, int level, unsigned seed = 1) {
        GameScene::clearBoard();
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setFrameSize(frameWidth_, frameHeight_);
        AppDelegate(nullptr).applicationDidFinishLaunching();
        registerBoardFrames(leaveOut_);
        writeShadePictures();
        GameScene::GAME_CHARPTER = chapter;
        GameScene::GAME_LEVEL = level;
        std::srand(seed);
        director.runWithScene(GameScene::createScene());
        director.step(1);
        return playLayer();
    }

    // The cells' two shades are picture files, not sheet frames.
    void writeShadePictures() const {
        for (const char* shade : {"cube1.png", "cube2.png"}) {
            if (!leaveOut_.count(shade)) writePngHeader(root_ / shade, engine::Size(kShadeSize, kShadeSize));
        }
    }

    static GameScene* playLayer() {
        engine::Scene* scene = engine::Director::instance().getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren()) {
            if (auto* layer = dynamic_cast<GameScene*>(child)) return layer;
        }
        return nullptr;
    }

    // Every line the game logged since the test began.
    const engine::LogCapture& log() const { return log_; }

    static Cube* cell(int k) { return GameScene::getCube(k); }
    static Candy* candyAt(int k) {
        const Cube* cube = cell(k);
        return cube ? GameScene::array_candy[cube->row][cube->col] : nullptr;
    }

    // The board's pieces as text: one token per cell in index order, "#" for a
    // hidden cell, "." for no candy, else "<colour>/<type>".
    static std::string boardText() {
        std::ostringstream text;
        for (int k = 0; k < 81; ++k) {
            const Candy* candy = candyAt(k);
            if (!cell(k)->isExist()) text << "# ";
            else if (!candy) text << ". ";
            else text << candy->color << '/' << candy->type << ' ';
        }
        return text.str();
    }


private:
    engine::LogCapture log_;
    std::filesystem::path root_;
    std::vector<std::string> savedPaths_;
    int savedChapter_ = 1;
    int savedLevel_ = 1;
    std::size_t baseline_ = 0;
    float frameWidth_ = 480;
    float frameHeight_ = 800;
    std::set<std::string> leaveOut_;
};

}  // namespace gametest
