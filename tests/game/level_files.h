#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "play/game_scene.h"

namespace gametest {

// The seven lines of a level with nothing on its board: 5000 points in 30
// moves with five colours. Tests change the line they are about.
inline std::vector<std::string> plainLevelLines() {
    return {
        ("target       [(mode:M)__(num:30)__(score:5000)__(color:5)__(brick:y)__(f0:0,f1:0,())__"
         "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]"),
        "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}",
        "invisible    [null]",
        "door         [null]",
        "stick        [null]",
        "distop       [null]",
        "timer        [null]",
    };
}

inline std::string joinLines(const std::vector<std::string>& lines, const std::string& end = "\n") {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
}

// A private asset folder for level files, made the only search path while the
// test runs; the chapter is set to 1.
class LevelFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string folder = "glimmora-levels-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                             info->name();
        std::replace(folder.begin(), folder.end(), '/', '_');
        root_ = std::filesystem::temp_directory_path() / folder;
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        savedPaths_ = engine::Files::instance().searchPaths();
        savedChapter_ = GameScene::GAME_CHARPTER;
        engine::Files::instance().setSearchPaths({root_.string()});
        GameScene::GAME_CHARPTER = 1;
    }

    void TearDown() override {
        engine::Files::instance().setSearchPaths(savedPaths_);
        GameScene::GAME_CHARPTER = savedChapter_;
        std::filesystem::remove_all(root_);
    }

    // Writes data1/data<level>.txt with exactly `text`.
    void writeLevel(int level, const std::string& text) const {
        const std::filesystem::path folder = root_ / "data1";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / ("data" + std::to_string(level) + ".txt"), std::ios::binary) << text;
    }

    // Writes level 1 from the plain level with line `index` replaced.
    void writeLevelWithLine(int index, const std::string& line) const {
        std::vector<std::string> lines = plainLevelLines();
        lines.at(static_cast<std::size_t>(index)) = line;
        writeLevel(1, joinLines(lines));
    }

private:
    std::filesystem::path root_;
    std::vector<std::string> savedPaths_;
    int savedChapter_ = 1;
};

}  // namespace gametest
