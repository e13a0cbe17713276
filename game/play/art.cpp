/*
 * Looks up pictures for layouts through Flag and the frame cache, and keeps a missing one from
 * stopping the caller: it gets a null sprite or a zero size instead.
 */
#include "play/art.h"

#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"
#include "play/flag.h"

engine::Sprite* Art::picture(const std::string& file) {
    engine::Sprite* sprite = Flag::getSpriteByTex(file);
    if (!sprite) engine::log("my-warning : %s is not exist.", file.c_str());
    return sprite;
}

engine::Size Art::frameSize(const std::string& frame) {
    const engine::SpriteFrame* found = engine::SpriteFrameCache::instance().getSpriteFrameByName(frame);
    return found ? found->getOriginalSize() : engine::Size();
}
