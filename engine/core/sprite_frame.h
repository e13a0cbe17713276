#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/core/texture.h"

namespace engine {

// A named piece of a texture: its rectangle in texture pixels (unrotated size),
// whether the sheet stored it turned by 90 degrees, and the untrimmed size and
// offset of the original picture.
class SpriteFrame : public Ref {
public:
    SpriteFrame() = default;
    // `originalSize` empty means the rectangle's size.
    static SpriteFrame* create(Texture* texture, const Rect& rect, bool rotated = false, Vec2 offset = {},
                               Size originalSize = {});
    // The whole texture as one frame.
    static SpriteFrame* createWithTexture(Texture* texture);
    bool init(Texture* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    Texture* getTexture() const { return texture_.get(); }  // null when the sheet's picture was missing
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
