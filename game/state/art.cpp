/*
 * Loads single pictures and measures sheet frames, falling back to null or a zero size when the
 * art is missing.
 */
#include "state/art.h"

#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "state/flag.h"

engine::Sprite* Art::picture(const std::string& file) {
    engine::Sprite* sprite = Flag::getSpriteByTex(file);
    // getSpriteByTex writes no warning of its own, so it is logged here.
    if (!sprite) engine::log("my-warning : %s is not exist.", file.c_str());
    return sprite;
}

engine::Size Art::frameSize(const std::string& frame) {
    const engine::SpriteFrame* found = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    return found ? found->getOriginalSize() : engine::Size();
}

const char* Art::plateName() { return Flag::flag_mode_move ? "title_move.png" : "title_time.png"; }

// Follows flag_mode_move, so that must be set for the level first.
float Art::plateHeight() { return frameSize(plateName()).height; }
