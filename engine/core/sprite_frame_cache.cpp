/*
 * Turns property-list sprite sheets into named frames that share one texture per sheet. Each
 * frame's dictionary goes to one of three layout readers, chosen by the keys it holds, and the
 * resulting specs are kept with the picture's name in a function-static cache that survives
 * removeAll and is checked against the file's stamp. Only after a sheet has parsed completely is
 * its texture fetched and a SpriteFrame built from each spec. Names are shared by all sheets, so a
 * later frame replaces an earlier one of the same name.
 */
#include "engine/core/sprite_frame_cache.h"

#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/property_list.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/named_cache.h"

namespace engine {

namespace {

// One frame as the sheet describes it, before its texture is attached.
struct FrameSpec {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    // Stays empty when the sheet gives no size; SpriteFrame then takes the rectangle's.
    Size originalSize;
};

// Borrows the point parser, x becoming the width and y the height; text it refuses gives nullopt.
std::optional<Size> sizeFrom(const std::string& text) {
    const auto point = parsePlistPoint(text);
    if (!point) return std::nullopt;
    return Size(point->x, point->y);
}

// The oldest layout: plain numbers per key.
std::optional<FrameSpec> readNumericFrame(const PlistValue& dict) {
    FrameSpec spec;
    spec.rect = Rect(float(dict.numberAt("x")), float(dict.numberAt("y")), float(dict.numberAt("width")),
                     float(dict.numberAt("height")));
    spec.offset = Vec2(float(dict.numberAt("offsetX")), float(dict.numberAt("offsetY")));
    // The sign is dropped from the original size alone: -64 counts as 64, while a negative offset
    // keeps its meaning.
    spec.originalSize = Size(std::abs(float(dict.numberAt("originalWidth"))),
                             std::abs(float(dict.numberAt("originalHeight"))));
    return spec;
}

// The common layout: "frame", "offset", "rotated", "sourceSize" as brace strings.
std::optional<FrameSpec> readBraceFrame(const PlistValue& dict) {
    FrameSpec spec;
    const auto rect = parsePlistRect(dict.stringAt("frame"));
    if (!rect) return std::nullopt;
    spec.rect = *rect;
    spec.rotated = dict.boolAt("rotated");
    // An absent offset means zero, but one that is present and unreadable rejects the frame.
    if (dict.find("offset")) {
        const auto offset = parsePlistPoint(dict.stringAt("offset"));
        if (!offset) return std::nullopt;
        spec.offset = *offset;
    }
    if (dict.find("sourceSize")) {
        const auto size = sizeFrom(dict.stringAt("sourceSize"));
        if (!size) return std::nullopt;
        spec.originalSize = *size;
    }
    return spec;
}

// The layout with "textureRect", "spriteOffset", "textureRotated", "spriteSourceSize".
std::optional<FrameSpec> readSpriteKeyFrame(const PlistValue& dict) {
    FrameSpec spec;
    const auto rect = parsePlistRect(dict.stringAt("textureRect"));
    if (!rect) return std::nullopt;
    spec.rect = *rect;
    spec.rotated = dict.boolAt("textureRotated");
    // Unlike the brace layout, an unreadable offset or size here just leaves the default.
    if (const auto offset = parsePlistPoint(dict.stringAt("spriteOffset"))) spec.offset = *offset;
    if (const auto size = sizeFrom(dict.stringAt("spriteSourceSize"))) spec.originalSize = *size;
    return spec;
}

std::optional<FrameSpec> readFrame(const std::string& name, const PlistValue& dict) {
    if (!dict.isDict()) return std::nullopt;
    std::optional<FrameSpec> spec;
    // The first matching key decides: a dictionary with both "frame" and "textureRect" is read as
    // the brace layout, and a failure there does not try the next.
    if (dict.find("frame")) spec = readBraceFrame(dict);
    else if (dict.find("textureRect")) spec = readSpriteKeyFrame(dict);
    else if (dict.find("width") && dict.find("height")) spec = readNumericFrame(dict);
    if (spec) spec->name = name;
    return spec;
}

// Keeps the final slash so a file name can follow directly: "ui/icons.plist" gives "ui/",
// "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of('/');
    // A dot counts only after the last slash, so "v1.2/icons" becomes "v1.2/icons.png" and not
    // "v1.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? path.substr(0, dot) : path) + ".png";
}

std::string pictureOf(const std::string& plistName, const PlistValue& root) {
    if (const PlistValue* metadata = root.find("metadata")) {
        // The first non-empty key wins; metadata with neither falls through to the sheet's own
        // name.
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const std::string file = metadata->stringAt(key);
            if (!file.empty()) return folderOf(plistName) + file;
        }
    }
    return withPngExtension(plistName);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // outlives sprites held by static lists
    return *cache;
}

namespace {

// A sheet as read from its file: its frames and the name of its picture.
struct SheetSpec {
    // Not set by readSheet; addSpriteFramesWithFile fills it in before the sheet is kept.
    FileStamp stamp;
    std::vector<FrameSpec> frames;
    std::string picture;
};

// Null, with its line logged, for a missing or malformed sheet.
std::optional<SheetSpec> readSheet(const std::string& plistName) {
    const std::string text = Files::instance().readText(plistName);
    // An existing but empty file is reported as missing too.
    if (text.empty()) {
        log("engine: sprite sheet %s is missing", plistName.c_str());
        return std::nullopt;
    }
    const auto root = parsePropertyList(text);
    const PlistValue* frames = root ? root->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
        log("engine: sprite sheet %s is not a property list with frames", plistName.c_str());
        return std::nullopt;
    }
    SheetSpec sheet;
    for (const auto& [name, dict] : frames->entries()) {
        auto spec = readFrame(name, dict);
        if (!spec) {
            log("engine: sprite sheet %s has a malformed frame %s", plistName.c_str(), name.c_str());
            // One bad frame gives up the whole sheet, so callers never see half of it.
            return std::nullopt;
        }
        sheet.frames.push_back(std::move(*spec));
    }
    sheet.picture = pictureOf(plistName, *root);
    return sheet;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistName) {
    // A loaded sheet is not compared with its file, so an edited one is noticed only after
    // removeAll.
    if (isSheetLoaded(plistName)) return true;
    // Every level loads the same sheets again after the caches are emptied
    // (the bot and the report play hundreds of levels): a sheet is read once
    // while its file stays as it was.
    static NamedCache<SheetSpec> read;
    const std::optional<FileStamp> stamp = Files::instance().stamp(plistName);
    // Without a stamp there is nothing to compare, so the kept copy is passed over and the sheet
    // is read afresh.
    const SheetSpec* sheet = stamp ? read.find(plistName) : nullptr;
    std::optional<SheetSpec> fresh;
    if (!sheet || sheet->stamp != *stamp) {
        fresh = readSheet(plistName);
        if (!fresh) return false;
        sheet = &*fresh;
        if (stamp) {
            // The stamp has to be written before the move, and the pointer taken again after it,
            // because the move leaves `fresh` without its frames. Without a stamp, `sheet` goes on
            // pointing at `fresh`, which lives until the end of the call.
            fresh->stamp = *stamp;
            read.add(plistName, std::move(*fresh));
            sheet = read.find(plistName);
        }
    }

    Texture* texture = TextureCache::instance().addImage(sheet->picture);
    // Frames still carry their sizes, which the layout needs; they just draw nothing.
    if (!texture) log("engine: sprite sheet %s: picture %s is missing", plistName.c_str(), sheet->picture.c_str());
    for (const FrameSpec& spec : sheet->frames)
        addSpriteFrame(SpriteFrame::create(texture, spec.rect, spec.rotated, spec.offset, spec.originalSize), spec.name);
    // Marked even when the picture was missing, so later calls return true without trying the
    // picture again until removeAll.
    sheets_.insert(plistName);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    const auto it = frames_.find(name);
    // The map keeps its own reference; a caller that needs the frame beyond removeAll or a
    // replacement must hold one too.
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
    // Must go together with the frames: a name left here would make the next load return early
    // with no frames in the map.
    sheets_.clear();
}

}  // namespace engine
