#pragma once

#include <set>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace engine {

class Texture;

// The renderer's copy of each engine texture, decoded with SDL2_image on first
// use and kept until the store goes (before its renderer).
class TextureStore {
public:
    explicit TextureStore(SDL_Renderer* renderer);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // The uploaded picture, sampled as the texture asks (nearest-neighbour
    // when aliased); null when its file cannot be decoded, logged once.
    SDL_Texture* find(const Texture& texture);
    std::size_t size() const { return textures_.size(); }

private:
    SDL_Texture* upload(const std::string& fullPath);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, SDL_Texture*> textures_;  // by full path
    std::set<std::string> failed_;
};

}  // namespace engine
