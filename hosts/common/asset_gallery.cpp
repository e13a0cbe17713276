#include "common/asset_gallery.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/property_list.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace host {

namespace {

constexpr float kCellMargin = 0.1f;  // of a cell, on each side
const engine::Color4B kBackground{40, 40, 48, 255};

std::vector<std::string> frameNamesOf(const std::string& sheet) {
    const auto root = engine::parsePropertyList(engine::Files::instance().readText(sheet));
    const engine::PlistValue* frames = root ? root->find("frames") : nullptr;
    std::vector<std::string> names;
    if (frames && frames->isDict())
        for (const auto& [name, value] : frames->entries()) names.push_back(name);
    return names;
}

bool isSpriteSheet(const std::string& name) { return !frameNamesOf(name).empty(); }

// Columns and rows of square cells that hold `count` cells inside `area`, as large as they can be.
struct Grid {
    int columns = 1;
    float cell = 0;
};

Grid gridFor(std::size_t count, engine::Size area) {
    Grid grid;
    for (grid.columns = 1;; ++grid.columns) {
        grid.cell = area.width / float(grid.columns);
        const auto rows = (count + std::size_t(grid.columns) - 1) / std::size_t(grid.columns);
        if (float(rows) * grid.cell <= area.height) return grid;
    }
}

engine::Sprite* fittedSprite(const std::string& frame, float cell) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    const float room = cell * (1 - 2 * kCellMargin);
    const float longest = std::max(size.width, size.height);
    if (longest > room) sprite->setScale(room / longest);  // small pictures keep their own size
    return sprite;
}

}  // namespace

std::vector<std::string> findSpriteSheets() {
    std::set<std::string> sheets;
    for (const std::string& folder : engine::Files::instance().searchPaths()) {
        std::error_code error;
        const std::filesystem::path root(folder);
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file() || it->path().extension() != ".plist") continue;
            const std::string name = std::filesystem::relative(it->path(), root).generic_string();
            if (isSpriteSheet(name)) sheets.insert(name);
        }
    }
    return {sheets.begin(), sheets.end()};
}

std::vector<std::string> loadSpriteSheets() {
    std::vector<std::string> frames;
    for (const std::string& sheet : findSpriteSheets()) {
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) continue;
        const std::vector<std::string> names = frameNamesOf(sheet);
        frames.insert(frames.end(), names.begin(), names.end());
    }
    return frames;
}

engine::Scene* makeAssetGallery() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBackground));
    const std::vector<std::string> frames = loadSpriteSheets();
    if (frames.empty()) {
        engine::log("gallery: no sprite sheets among the assets");
        return scene;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    const Grid grid = gridFor(frames.size(), window);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        engine::Sprite* sprite = fittedSprite(frames[i], grid.cell);
        if (!sprite) continue;
        const auto column = int(i % std::size_t(grid.columns));
        const auto row = int(i / std::size_t(grid.columns));
        sprite->setPosition((float(column) + 0.5f) * grid.cell, window.height - (float(row) + 0.5f) * grid.cell);
        scene->addChild(sprite);
    }
    return scene;
}

}  // namespace host
