/*
 * Renders a node tree off screen and stores the result as a PNG. renderPicture draws through a
 * software renderer into an RGBA32 surface, and copyPixels moves the rows into a Picture; savePng
 * goes the other way by wrapping a Picture's pixels in a surface. renderRunningScene supplies the
 * Director's scene and sizes to renderPicture.
 */
#include "engine/backend/sdl/screenshot.h"

#include <cmath>
#include <cstring>
#include <memory>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/tree_renderer.h"
#include "engine/core/director.h"
#include "engine/services/log.h"

namespace engine {

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererFree>;

// RGBA32 keeps the bytes in Color4B order whatever the machine's endianness.
Picture copyPixels(SDL_Surface* surface) {
    Picture picture{surface->w, surface->h, std::vector<Color4B>(std::size_t(surface->w) * std::size_t(surface->h))};
    SDL_LockSurface(surface);
    const auto* bytes = static_cast<const unsigned char*>(surface->pixels);
    // Rows are copied one at a time because the surface's pitch may be larger than width * 4
    // bytes, while the Picture holds its rows without gaps.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(&picture.pixels[std::size_t(y) * std::size_t(surface->w)], bytes + std::ptrdiff_t(y) * surface->pitch,
                    std::size_t(surface->w) * sizeof(Color4B));
    SDL_UnlockSurface(surface);
    return picture;
}

}  // namespace

std::optional<Picture> renderPicture(const Node* root, Size designSize, int width, int height) {
    static_assert(sizeof(Color4B) == 4);
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        log("sdl: cannot make a %dx%d picture: %s", width, height, SDL_GetError());
        return std::nullopt;
    }
    // Declared after the surface so that it is destroyed first; it draws into that surface's
    // memory.
    const RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) {
        log("sdl: no software renderer: %s", SDL_GetError());
        return std::nullopt;
    }
    {
        TreeRenderer tree(renderer.get(), surface->format->format);  // its textures go before the renderer
        tree.draw(root, designSize);
        // SDL may batch draw commands, so they must be flushed to the surface before its pixels
        // are copied.
        SDL_RenderPresent(renderer.get());
    }
    return copyPixels(surface.get());
}

bool savePng(const Picture& picture, const std::string& path) {
    // The surface borrows the picture's pixels without copying or freeing them, so the picture
    // must outlive it. The const_cast holds because saving only reads them. The pitch is in bytes:
    // 400 for a width of 100.
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color4B*>(picture.pixels.data()), picture.width,
                                                                picture.height, 32, picture.width * int(sizeof(Color4B)),
                                                                SDL_PIXELFORMAT_RGBA32));
    if (!surface || IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        log("sdl: cannot write %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

std::optional<Picture> renderRunningScene() {
    const Director& director = Director::instance();
    const Size frame = director.getFrameSize();
    return renderPicture(director.getRunningScene(), director.getWinSize(), int(std::lround(frame.width)),
                         int(std::lround(frame.height)));
}

}  // namespace engine
