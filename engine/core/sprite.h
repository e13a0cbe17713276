#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/sprite_frame.h"
#include "engine/core/texture.h"

namespace engine {

// A node showing a texture rectangle, anchored at its middle by default.
class Sprite : public Node {
public:
    Sprite();

    static Sprite* create();                                                 // empty: no picture, zero size
    static Sprite* create(const std::string& pictureFile);                   // null when missing or undecodable
    static Sprite* createWithSpriteFrameName(const std::string& frameName);  // null when absent
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);                // null for a null frame
    static Sprite* createWithTexture(Texture* texture);                      // null for a null texture

    bool init() override;
    bool initWithFile(const std::string& pictureFile);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture* texture);

    // Shows the named frame; content size becomes the frame's original size.
    // An absent name logs one line and leaves the sprite as it was.
    void setSpriteFrame(const std::string& frameName);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    Texture* getTexture() const { return texture_.get(); }
    // Shows the whole texture (content size = texture size); null empties the sprite.
    void setTexture(Texture* texture);
    const Rect& getTextureRect() const { return textureRect_; }
    bool isTextureRectRotated() const { return rotated_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    // Additive blending (glows and sparks) instead of normal alpha blending.
    void setBlendAdditive(bool additive) { blendAdditive_ = additive; }
    bool isBlendAdditive() const { return blendAdditive_; }

private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<Texture> texture_;
    Rect textureRect_;
    bool rotated_ = false;
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool blendAdditive_ = false;
};

}  // namespace engine
