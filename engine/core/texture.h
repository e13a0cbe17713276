#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/base/geometry.h"
#include "engine/base/live_count.h"
#include "engine/base/ref.h"

namespace engine {

// A picture known by its asset name and pixel size. Headless nothing is
// uploaded; a renderer loads the pixels from `getFullPath`.
class Texture : public Ref, public LiveCount<Texture> {
public:
    Texture() = default;
    static Texture* create(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh);
    bool init(const std::string& name, const std::string& fullPath, int pixelsWide, int pixelsHigh);

    const std::string& getPath() const { return name_; }  // the asset name it was loaded by
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const { return Size(float(pixelsWide_), float(pixelsHigh_)); }

    // Nearest-neighbour sampling for every sprite drawn from this texture.
    void setAliasTexParameters() { aliased_ = true; }
    void setAntiAliasTexParameters() { aliased_ = false; }
    bool isAliased() const { return aliased_; }

private:
    std::string name_;
    std::string fullPath_;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    bool aliased_ = false;
};

// One texture per asset name, loaded on first use.
class TextureCache {
public:
    // Told of each texture as the cache first adds it, so a renderer can
    // start decoding its picture before the first frame that draws it.
    using AddedListener = std::function<void(const Texture&)>;

    static TextureCache& instance();

    // One listener at a time; an empty one stops telling.
    void setAddedListener(AddedListener listener) { added_ = std::move(listener); }

    // The texture of picture `name`; null when the file is missing or not a PNG/JPEG.
    Texture* addImage(const std::string& name);
    Texture* getTextureForKey(const std::string& name) const;
    void removeAll();
    std::size_t size() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture>> textures_;
    AddedListener added_;
};

}  // namespace engine
