/*
 * Draws a contact sheet of the sprite frames found among the assets, one page at a time. Property
 * lists are searched for by folder, narrowed to those with frames, and loaded into the frame
 * cache; the names gathered on the way are then cut into pages and laid out in a grid. Loading has
 * to come before layout, because sprites are made from the cache by frame name.
 */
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
#include "engine/widgets/label.h"

namespace host {

namespace {

constexpr float kCellMargin = 0.1f;  // of a cell, on each side
// A page of the contact sheet: frames in a grid, each with its name under it.
constexpr int kColumns = 4;
constexpr int kRows = 6;
// 4 columns by 6 rows give 24 frames.
constexpr std::size_t kFramesPerPage = std::size_t(kColumns * kRows);
constexpr float kNameRoom = 18;     // design units under each frame for its name
constexpr float kCaptionRoom = 24;  // at the top, for the page number
constexpr const char* kNameFont = "lab/names.fnt";
const engine::Color4B kBackground{40, 40, 48, 255};

// Returns an empty list when the text does not parse or has no dictionary under "frames", which is
// how other property lists are told apart from sheets.
std::vector<std::string> frameNamesOf(const std::string& sheet) {
    const auto root = engine::parsePropertyList(engine::Files::instance().readText(sheet));
    const engine::PlistValue* frames = root ? root->find("frames") : nullptr;
    std::vector<std::string> names;
    if (frames && frames->isDict())
        for (const auto& [name, value] : frames->entries()) names.push_back(name);
    return names;
}

bool isSpriteSheet(const std::string& name) { return !frameNamesOf(name).empty(); }

engine::Sprite* fittedSprite(const std::string& frame, float cell) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    const engine::Size size = sprite->getContentSize();
    // The margin is taken off both sides: a cell of 100 leaves room for 80, so a 160 x 40 picture
    // is scaled by 0.5 to 80 x 20. One factor for both axes keeps the proportions.
    const float room = cell * (1 - 2 * kCellMargin);
    const float longest = std::max(size.width, size.height);
    if (longest > room) sprite->setScale(room / longest);  // small pictures keep their own size
    return sprite;
}

// A line of text centred at `centre`, shrunk to fit `width`.
void addCaption(engine::Node* parent, const std::string& text, engine::Vec2 centre, float width) {
    engine::Label* label = engine::Label::createWithBMFont(kNameFont, text);
    if (!label) return;
    const float textWidth = label->getContentSize().width;
    // Here the margin is taken once for the whole width, so a caption in a cell of 100 may be 90
    // wide.
    const float room = width * (1 - kCellMargin);
    if (textWidth > room) label->setScale(room / textWidth);
    label->setPosition(centre);
    parent->addChild(label);
}

}  // namespace

std::vector<std::string> findSpriteSheets() {
    // The set sorts the names and keeps one entry when two search folders hold the same relative
    // name, so page contents follow a fixed order of sheets.
    std::set<std::string> sheets;
    for (const std::string& folder : engine::Files::instance().searchPaths()) {
        std::error_code error;
        const std::filesystem::path root(folder);
        // The error code makes a folder that cannot be opened end its own loop without an
        // exception; the search goes on with the next folder.
        for (auto it = std::filesystem::recursive_directory_iterator(root, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
            if (!it->is_regular_file() || it->path().extension() != ".plist") continue;
            // Names are relative to the search folder and use forward slashes on every platform,
            // the form in which the sheet is later read and loaded.
            const std::string name = std::filesystem::relative(it->path(), root).generic_string();
            if (isSpriteSheet(name)) sheets.insert(name);
        }
    }
    return {sheets.begin(), sheets.end()};
}

std::vector<std::string> loadSpriteSheets() {
    std::vector<std::string> frames;
    for (const std::string& sheet : findSpriteSheets()) {
        // A sheet the cache refuses contributes no names, so the list holds only frames of sheets
        // that were added.
        if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) continue;
        const std::vector<std::string> names = frameNamesOf(sheet);
        frames.insert(frames.end(), names.begin(), names.end());
    }
    return frames;
}

engine::Scene* makeAssetGallery(int page) {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(kBackground));
    const std::vector<std::string> frames = loadSpriteSheets();
    if (frames.empty()) {
        engine::log("gallery: no sprite sheets among the assets");
        return scene;
    }
    const engine::Size window = engine::Director::instance().getWinSize();
    // Rounds up, so a partly filled last page counts: 24 frames make 1 page, 25 make 2.
    const int pages = int((frames.size() + kFramesPerPage - 1) / kFramesPerPage);
    // The clamp needs at least one page, which the empty check above guarantees.
    const int shown = std::clamp(page, 1, pages);
    addCaption(scene, "page " + std::to_string(shown) + " of " + std::to_string(pages) + "  (--level N for page N)",
               engine::Vec2(window.width / 2, window.height - kCaptionRoom / 2), window.width);

    const float cellWidth = window.width / float(kColumns);
    const float cellHeight = (window.height - kCaptionRoom) / float(kRows);
    const std::size_t first = std::size_t(shown - 1) * kFramesPerPage;
    for (std::size_t i = first; i < std::min(frames.size(), first + kFramesPerPage); ++i) {
        // Slots fill left to right, then down: slot 5 is row 1, column 1, with its centre at 1.5
        // cell widths.
        const auto slot = int(i - first);
        const int row = slot / kColumns;
        const float x = (float(slot % kColumns) + 0.5f) * cellWidth;
        // y grows upwards, so each further row lies lower by one cell height, starting under the
        // caption strip.
        const float top = window.height - kCaptionRoom - float(row) * cellHeight;
        // The picture gets the square that fits above the name strip. If no sprite can be made,
        // the cell stays blank but its name is still written.
        if (engine::Sprite* sprite = fittedSprite(frames[i], std::min(cellWidth, cellHeight - kNameRoom))) {
            sprite->setPosition(x, top - (cellHeight - kNameRoom) / 2);
            scene->addChild(sprite);
        }
        addCaption(scene, frames[i], engine::Vec2(x, top - cellHeight + kNameRoom / 2), cellWidth);
    }
    return scene;
}

}  // namespace host
