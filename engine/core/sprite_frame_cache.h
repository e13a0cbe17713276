#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/core/sprite_frame.h"

namespace engine {

// Frames by name, filled from XML property-list sprite sheets.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // Adds every frame of the sheet `plistName`; its picture is the sheet's
    // "textureFileName" (relative to the sheet's folder) or the sheet's name
    // with ".png". A missing or malformed sheet logs one line and adds nothing.
    // Returns whether frames were added.
    bool addSpriteFramesWithFile(const std::string& plistName);
    bool isSheetLoaded(const std::string& plistName) const { return sheets_.count(plistName) != 0; }

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;  // null when absent
    bool hasFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t frameCount() const { return frames_.size(); }
    void removeAll();

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> sheets_;
};

}  // namespace engine
