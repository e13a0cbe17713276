/*
 * Hands out one Texture per asset name, carrying its size and path but no pixels. addImage answers
 * from the map of live textures first; failing that, it stamps the file and takes the size from a
 * function-static cache that survives removeAll, reading the picture again only when the stamp has
 * changed.
 */
#include "engine/core/texture.h"

#include <optional>

#include "engine/core/image_info.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/named_cache.h"

namespace engine {

Texture* Texture::create(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    return createWith<Texture>(name, fullPath, pixelsWide, pixelsHigh);
}

bool Texture::init(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh) {
    // Refused before any field is set.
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

namespace {

struct PictureFile {
    FileStamp stamp;
    ImageInfo info;
};

}  // namespace

Texture* TextureCache::addImage(const std::string& name) {
    // A known name is answered without looking at the file, so a changed picture shows up only
    // after removeAll.
    if (Texture* known = getTextureForKey(name)) return known;
    const std::optional<FileStamp> stamp = Files::instance().stamp(name);
    if (!stamp) return nullptr;
    // Each level adds its pictures again after the cache is emptied: a
    // picture is read for its size once while its file stays as it was.
    static NamedCache<PictureFile> read;
    const PictureFile* file = read.find(name);
    if (!file || file->stamp != *stamp) {
        const auto info = readImageInfo(Files::instance().readText(name));
        if (!info) {
            log("engine: %s is not a PNG or JPEG picture", name.c_str());
            return nullptr;
        }
        read.add(name, PictureFile{*stamp, *info});
        file = read.find(name);
    }
    Texture* texture = Texture::create(name, file->stamp.path, file->info.width, file->info.height);
    // Stored before the listener is told, so a listener asking for this name gets the same texture
    // instead of loading it again.
    textures_[name] = RefPtr<Texture>(texture);
    if (added_) added_(*texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
    const auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeAll() { textures_.clear(); }

}  // namespace engine
