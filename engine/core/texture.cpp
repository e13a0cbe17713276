/*
 * Keeps one Texture per asset name, holding its path and pixel size but no pixels. addImage
 * returns a known texture at once, and otherwise finds the file, reads its dimensions, stores the
 * texture and tells the listener.
 */
#include "engine/core/texture.h"

#include "engine/core/image_info.h"
#include "engine/services/files.h"
#include "engine/services/log.h"

namespace engine {

Texture* Texture::create(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    return createWith<Texture>(name, fullPath, pixelsWide, pixelsHigh);
}

bool Texture::init(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    if (pixelsWide <= 0 || pixelsHigh <= 0) return false;
    name_ = name;
    fullPath_ = fullPath;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    return true;
}

TextureCache& TextureCache::instance() {
    static TextureCache* cache = new TextureCache();  // outlives sprites held by static lists
    return *cache;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* known = getTextureForKey(name)) return known;
    const std::string path = Files::instance().fullPath(name);
    // Failures are not remembered, so a later request for the same name tries the file again.
    if (path.empty()) return nullptr;
    const auto info = readImageInfo(Files::instance().readText(name));
    if (!info) {
        log("engine: %s is not a PNG or JPEG picture", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(name, path, info->width, info->height);
    textures_[name] = RefPtr<Texture>(texture);
    // Called after the texture is stored, so a listener looking up the same name finds it.
    if (added_) added_(*texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

// Sprites and frames keep the textures they hold; a later addImage creates a separate Texture for
// the same name.
void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
