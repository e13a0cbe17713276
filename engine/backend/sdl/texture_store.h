#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include <SDL.h>

namespace engine {

class PictureDecoder;
class Texture;

// The renderer's copy of each engine texture, decoded with SDL2_image on first
// use and kept until the store goes (before its renderer).
//
// Pictures are kept in the layout of the renderer's output where that is
// known (given, or the window's), so drawing them is a straight copy rather
// than a per-pixel conversion: pictures with transparency in that layout with
// an alpha channel added, opaque ones (JPEGs, RGB PNGs) without one, which is
// how the canvas knows it may copy them without blending.
class TextureStore {
public:
    // `outputFormat`: the pixel format the renderer draws into; unknown takes
    // the renderer's window's, and without a window pictures stay as decoded.
    explicit TextureStore(SDL_Renderer* renderer, Uint32 outputFormat = SDL_PIXELFORMAT_UNKNOWN);
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    // From now on every texture the engine's texture cache adds starts
    // decoding on a thread of its own, so no frame waits for a big sheet's
    // decode: the game's loading scene adds its sheets well before they are
    // drawn. One store at a time may do this.
    void decodeAhead();
    // Uploads one picture that finished decoding ahead, if any: uploads are
    // spread one a frame instead of landing on the frame that first draws.
    void uploadOneReady();
    // Whether a picture decoded ahead waits for its upload.
    bool hasReadyPicture() const;

    // The uploaded picture, sampled as the texture asks (nearest-neighbour
    // when aliased); null when its file cannot be decoded, logged once.
    SDL_Texture* find(const Texture& texture);
    std::size_t size() const { return textures_.size(); }

    // An opaque picture of one colour, at least `width` × `height` pixels:
    // a software renderer blends such a picture at one alpha several times
    // faster than it fills a translucent rectangle. Kept and refilled as asked.
    SDL_Texture* flat(const SDL_Color& colour, int width, int height);

private:
    SDL_Texture* upload(const std::string& fullPath);
    SDL_Surface* decoded(const std::string& fullPath);
    // The decoded picture in the layout it is best kept in; null when the
    // conversion fails. Takes the surface.
    SDL_Surface* inStoredLayout(SDL_Surface* decoded) const;
    void fillFlat(const SDL_Color& colour);

    SDL_Renderer* renderer_;
    Uint32 withAlpha_ = SDL_PIXELFORMAT_UNKNOWN;              // for pictures with transparency
    Uint32 withoutAlpha_ = SDL_PIXELFORMAT_UNKNOWN;           // for opaque pictures
    std::unordered_map<std::string, SDL_Texture*> textures_;  // by full path
    std::set<std::string> failed_;
    std::unique_ptr<PictureDecoder> decoder_;  // while decoding ahead
    SDL_Texture* flat_ = nullptr;
    SDL_Color flatColour_{0, 0, 0, 0};
};

}  // namespace engine
