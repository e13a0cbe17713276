/*
 * Keeps one SDL texture per picture path, uploaded at the first find or earlier by uploadOneReady
 * once decodeAhead has linked a PictureDecoder to the TextureCache. Both ways go through upload,
 * which gets a surface from the decoder or decodes it on the spot, in the channel layout of the
 * output. A path ends in textures_ or in failed_, and a failed one is not uploaded again. Apart
 * from these, flat keeps a single reusable texture of one colour. The renderer must outlive the
 * store.
 */
#include "engine/backend/sdl/texture_store.h"

#include <algorithm>

#include "engine/backend/sdl/picture_decoder.h"
#include "engine/core/texture.h"
#include "engine/services/log.h"

namespace engine {

namespace {

// A renderer that draws into a surface has no window; unless the caller names an output format,
// pictures then keep the layout they were decoded in.
Uint32 windowFormatOf(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    return window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
}

// The 32-bit format with the same colour channels as `format` and an alpha
// channel in its spare byte (`alpha`) or none; unknown for other layouts.
Uint32 sameColours(Uint32 format, bool alpha) {
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (format == SDL_PIXELFORMAT_UNKNOWN || !SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &a) || bits != 32)
        return SDL_PIXELFORMAT_UNKNOWN;
    // With red, green and blue in the low three bytes, the inverted union is 0xFF000000, which
    // makes the spare top byte the alpha channel.
    return SDL_MasksToPixelFormatEnum(32, r, g, b, alpha ? ~(r | g | b) : 0);
}

bool isOpaque(const SDL_Surface& surface) {
    // A colour key marks transparent pixels without an alpha mask, so such a surface still needs
    // the layout with alpha.
    return surface.format->Amask == 0 && !SDL_HasColorKey(const_cast<SDL_Surface*>(&surface));
}

}  // namespace

TextureStore::TextureStore(SDL_Renderer* renderer, Uint32 outputFormat) : renderer_(renderer) {
    const Uint32 output = outputFormat != SDL_PIXELFORMAT_UNKNOWN ? outputFormat : windowFormatOf(renderer);
    withAlpha_ = sameColours(output, true);
    withoutAlpha_ = sameColours(output, false);
}

TextureStore::~TextureStore() {
    // The listener uses decoder_, so it is removed before the decoder goes. Destroying the decoder
    // waits for its thread, whose prepare step calls into this store.
    if (decoder_) TextureCache::instance().setAddedListener(nullptr);
    decoder_.reset();
    for (const auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
    if (flat_) SDL_DestroyTexture(flat_);
}

void TextureStore::decodeAhead() {
    if (decoder_) return;
    // inStoredLayout runs on the decoding thread here. It reads only the two formats set in the
    // constructor, so it needs no lock.
    decoder_ = std::make_unique<PictureDecoder>([this](SDL_Surface* surface) { return inStoredLayout(surface); });
    TextureCache::instance().setAddedListener([this](const Texture& texture) {
        if (!textures_.count(texture.getFullPath())) decoder_->start(texture.getFullPath());
    });
}

void TextureStore::uploadOneReady() {
    if (!decoder_) return;
    const std::string path = decoder_->anyReady();
    if (path.empty()) return;
    if (textures_.count(path) || failed_.count(path)) {
        // Taking the picture is what removes it from the decoder; left there, anyReady could keep
        // returning it and hold up the others.
        SDL_FreeSurface(decoder_->take(path).surface);
        return;
    }
    if (SDL_Texture* uploaded = upload(path)) textures_.emplace(path, uploaded);
    else failed_.insert(path);
}

bool TextureStore::hasReadyPicture() const { return decoder_ && !decoder_->anyReady().empty(); }

SDL_Texture* TextureStore::find(const Texture& texture) {
    const std::string& path = texture.getFullPath();
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        // Remembering the failure avoids decoding and logging the same picture at every lookup.
        if (failed_.count(path)) return nullptr;
        SDL_Texture* uploaded = upload(path);
        if (!uploaded) {
            failed_.insert(path);
            return nullptr;
        }
        it = textures_.emplace(path, uploaded).first;
    }
    // Set at every lookup, because the scale mode belongs to the SDL texture, which Texture
    // objects with the same path share.
    SDL_SetTextureScaleMode(it->second, texture.isAliased() ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    return it->second;
}

SDL_Texture* TextureStore::flat(const SDL_Color& colour, int width, int height) {
    int haveWidth = 0, haveHeight = 0;
    if (flat_) SDL_QueryTexture(flat_, nullptr, nullptr, &haveWidth, &haveHeight);
    const bool fits = flat_ && haveWidth >= width && haveHeight >= height;
    // Alpha is not compared, since the flat texture is filled from red, green and blue alone.
    if (fits && colour.r == flatColour_.r && colour.g == flatColour_.g && colour.b == flatColour_.b) return flat_;
    if (!fits) {
        if (flat_) SDL_DestroyTexture(flat_);
        const Uint32 format = withoutAlpha_ != SDL_PIXELFORMAT_UNKNOWN ? withoutAlpha_ : Uint32(SDL_PIXELFORMAT_RGB888);
        // Each side only grows: a 200 × 50 texture asked for 100 × 80 is replaced by one of 200 ×
        // 80, so alternating requests soon stop recreating it.
        flat_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, std::max(width, haveWidth),
                                  std::max(height, haveHeight));
        if (!flat_) return nullptr;
    }
    fillFlat(colour);
    return flat_;
}

void TextureStore::fillFlat(const SDL_Color& colour) {
    Uint32 format = 0;
    int width = 0, height = 0, pitch = 0;
    void* pixels = nullptr;
    SDL_QueryTexture(flat_, &format, nullptr, &width, &height);
    if (SDL_LockTexture(flat_, nullptr, &pixels, &pitch) != 0) return;
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    const Uint32 value = SDL_MapRGB(layout, colour.r, colour.g, colour.b);
    SDL_FreeFormat(layout);
    for (int y = 0; y < height; ++y) {
        // The pitch counts bytes and may exceed width * 4, so the row start is found in bytes
        // before the cast. Whole Uint32 writes fit because both formats flat can choose use 32
        // bits per pixel.
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pixels) + std::ptrdiff_t(y) * pitch);
        std::fill(row, row + width, value);
    }
    SDL_UnlockTexture(flat_);
    flatColour_ = colour;
}

SDL_Texture* TextureStore::upload(const std::string& fullPath) {
    SDL_Surface* surface = decoded(fullPath);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The texture has its own copy of the pixels, so the surface is freed whether or not the
    // upload worked.
    SDL_FreeSurface(surface);
    if (!texture) log("sdl: cannot upload %s: %s", fullPath.c_str(), SDL_GetError());
    return texture;
}

SDL_Surface* TextureStore::decoded(const std::string& fullPath) {
    PictureDecoder::Decoded picture = decoder_ ? decoder_->take(fullPath) : PictureDecoder::Decoded{};
    // Only a path the decoder does not hold is decoded here; one that it tried and failed keeps
    // its error and is not tried twice.
    if (!picture.started)
        picture = PictureDecoder::decodeNow(fullPath, [this](SDL_Surface* surface) { return inStoredLayout(surface); });
    if (!picture.surface) log("sdl: %s %s", picture.error.c_str(), fullPath.c_str());
    return picture.surface;
}

SDL_Surface* TextureStore::inStoredLayout(SDL_Surface* decoded) const {
    const Uint32 wanted = isOpaque(*decoded) ? withoutAlpha_ : withAlpha_;
    if (wanted == SDL_PIXELFORMAT_UNKNOWN || decoded->format->format == wanted) return decoded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(decoded, wanted, 0);
    // The conversion made a new surface or failed; either way the original is this function's to
    // free. A null result is reported by decodeNow as a failed conversion.
    SDL_FreeSurface(decoded);
    return converted;
}

}  // namespace engine
