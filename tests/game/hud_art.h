#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"

namespace gametest {

// Picture files of the HUD and the goal dialog, by size. Headless only the
// sizes matter, so each file is a PNG header.
inline const std::map<std::string, engine::Size>& hudPictureSizes() {
    static const std::map<std::string, engine::Size> sizes = {
        {"prog_bg.png", {210, 24}},        {"prog_move.png", {200, 20}},  {"prog_mark.png", {6, 20}},
        {"prog_star.png", {16, 16}},       {"btn_pause.png", {60, 60}},   {"bingo.png", {30, 30}},
        {"dialog_target.png", {400, 482}}, {"say_target.png", {200, 50}}, {"btn_play_tar.png", {180, 70}},
    };
    return sizes;
}

// Sheet frames of the HUD: the title plates, goal icons and digits.
inline const std::map<std::string, engine::Size>& hudFrameSizes() {
    static const std::map<std::string, engine::Size> sizes = {
        {"title_move.png", {480, 160}}, {"title_time.png", {480, 150}}, {"candy0.png", {60, 60}},
        {"candy1.png", {60, 60}},       {"candy2.png", {60, 60}},       {"candy3.png", {60, 60}},
        {"brick2.png", {64, 64}},       {"fruit0.png", {50, 40}},       {"fruit1.png", {50, 40}},
        {"cream5.png", {66, 66}},       {"candyking.png", {60, 60}},
    };
    return sizes;
}

inline void putBigEndian(std::string& bytes, const std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((value >> shift) & 0xff));
}

// A PNG signature and header chunk of the given size: enough for the engine to size a sprite.
inline void writePngHeader(const std::filesystem::path& file, const engine::Size size) {
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    putBigEndian(bytes, 13);
    bytes += "IHDR";
    putBigEndian(bytes, static_cast<std::uint32_t>(size.width));
    putBigEndian(bytes, static_cast<std::uint32_t>(size.height));
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    putBigEndian(bytes, 0);  // the engine does not check the CRC
    std::ofstream(file, std::ios::binary) << bytes;
}

// A private folder holding the HUD's picture files, on the asset search path
// behind the folders already there, while it lives.
class HudArt {
public:
    explicit HudArt(const std::string& name)
        : root_(std::filesystem::temp_directory_path() / ("glimmora-hud-" + std::to_string(::getpid()) + "-" + name)),
          savedPaths_(engine::Files::instance().searchPaths()) {
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        for (const auto& [file, size] : hudPictureSizes()) writePngHeader(root_ / file, size);
        std::vector<std::string> paths = savedPaths_;
        paths.push_back(root_.string());
        engine::Files::instance().setSearchPaths(paths);
    }
    ~HudArt() {
        engine::Files::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(root_);
    }
    HudArt(const HudArt&) = delete;
    HudArt& operator=(const HudArt&) = delete;

    void removePicture(const std::string& file) const { std::filesystem::remove(root_ / file); }

    // The frames go with every Director reset; add them again after one.
    static void registerFrames() {
        engine::Texture* sheet = engine::Texture::create("hud-test.png", "", 1024, 1024);
        engine::SpriteFrameCache& cache = engine::SpriteFrameCache::instance();
        for (const auto& [name, size] : hudFrameSizes()) {
            if (cache.hasFrame(name)) continue;
            cache.addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, size.width, size.height)), name);
        }
    }

private:
    std::filesystem::path root_;
    std::vector<std::string> savedPaths_;
};

}  // namespace gametest
