/*
 * Builds sprites from a file, a frame name, a frame or a texture, and keeps the picture, its
 * rectangle and the node's content size in step. The file and name routes look up their cache and
 * pass the result on, so a failed lookup arrives as null and makes init fail. All picture changes
 * end in setSpriteFrame(SpriteFrame*) or setTexture, which replace the whole picture state
 * together.
 */
#include "engine/core/sprite.h"

#include "engine/core/sprite_frame_cache.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// Runs `initialise` on a fresh sprite; the sprite is autoreleased on success.
template <class Init>
Sprite* made(Init initialise) {
    auto* sprite = new Sprite();
    if (!initialise(sprite)) {
        // Deleted directly, because the sprite is not handed to autorelease until its init has
        // succeeded.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Sprite* Sprite::create() { return createWith<Sprite>(); }

Sprite* Sprite::create(const std::string& pictureFile) {
    return made([&](Sprite* s) { return s->initWithFile(pictureFile); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return made([&](Sprite* s) { return s->initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return made([&](Sprite* s) { return s->initWithTexture(texture); });
}

bool Sprite::init() { return Node::init(); }

bool Sprite::initWithFile(const std::string& pictureFile) {
    return initWithTexture(TextureCache::instance().addImage(pictureFile));
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    return initWithSpriteFrame(SpriteFrameCache::instance().getSpriteFrameByName(frameName));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture || !Node::init()) return false;
    setTexture(texture);
    return true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("engine: sprite frame %s is not in the frame cache", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = RefPtr<SpriteFrame>(frame);
    // May be null when the sheet's picture was missing; the sprite still takes the frame's size.
    texture_ = RefPtr<Texture>(frame->getTexture());
    textureRect_ = frame->getRect();
    rotated_ = frame->isRotated();
    // Uses the untrimmed size, so a 64x64 picture trimmed to 20x30 still takes up 64x64 in layout.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setTexture(Texture* texture) {
    // The sprite now shows a whole texture, so getSpriteFrame() must return null from here on.
    frame_.reset();
    texture_ = RefPtr<Texture>(texture);
    rotated_ = false;
    const Size size = texture ? texture->getContentSize() : Size();
    textureRect_ = Rect(0, 0, size.width, size.height);
    setContentSize(size);
}

}  // namespace engine
