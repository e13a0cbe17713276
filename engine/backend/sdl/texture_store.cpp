#include "engine/backend/sdl/texture_store.h"

#include <SDL_image.h>

#include "engine/core/texture.h"
#include "engine/services/log.h"

namespace engine {

TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer) {}

TextureStore::~TextureStore() {
    for (const auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureStore::find(const Texture& texture) {
    const std::string& path = texture.getFullPath();
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        if (failed_.count(path)) return nullptr;
        SDL_Texture* uploaded = upload(path);
        if (!uploaded) {
            failed_.insert(path);
            return nullptr;
        }
        it = textures_.emplace(path, uploaded).first;
    }
    SDL_SetTextureScaleMode(it->second, texture.isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return it->second;
}

SDL_Texture* TextureStore::upload(const std::string& fullPath) {
    SDL_Surface* surface = IMG_Load(fullPath.c_str());
    if (!surface) {
        log("sdl: cannot decode %s: %s", fullPath.c_str(), IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) log("sdl: cannot upload %s: %s", fullPath.c_str(), SDL_GetError());
    return texture;
}

}  // namespace engine
