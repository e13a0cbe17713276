/*
 * Fills in a frame's texture, rectangle and untrimmed size; a null texture is accepted by create()
 * but gives null from createWithTexture().
 */
#include "engine/core/sprite_frame.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    return createWith<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return create(texture, Rect(0, 0, size.width, size.height));
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
    texture_ = RefPtr<Texture>(texture);
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    // Both sides must be positive: an original size of 40x0 with a 32x16 rectangle gives 32x16.
    originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return true;
}

}  // namespace engine
