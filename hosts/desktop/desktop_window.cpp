#include "desktop/desktop_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace desktop {

namespace {

constexpr float kScreenShare = 0.9f;  // of the usable screen, leaving room for the window's frame

// The window size: the frame shrunk to fit the screen, keeping its shape.
SDL_Point windowSizeFor(engine::Size frame) {
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min(
            {1.0f, kScreenShare * float(usable.w) / frame.width, kScreenShare * float(usable.h) / frame.height});
    return SDL_Point{std::max(1, int(std::lround(frame.width * scale))),
                     std::max(1, int(std::lround(frame.height * scale)))};
}

// OpenGL that the CPU rasterises (no graphics card, or a virtual display)
// redraws and sends the whole window at every present.
bool isRasterisedByCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    if (!SDL_GL_GetCurrentContext()) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, software)) return true;
    return false;
}

// A graphics card's renderer, else SDL's software renderer drawing straight
// into the window's own pixels (`surface` set), which keeps them between
// frames and sends only the rectangles asked for.
SDL_Renderer* makeRenderer(SDL_Window* window, SDL_Surface*& surface) {
    surface = nullptr;
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) {
        if (!isRasterisedByCpu(accelerated)) return accelerated;
        SDL_DestroyRenderer(accelerated);
    }
    // The window's pixels as plain memory, not a texture of a GL the CPU draws.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    surface = SDL_GetWindowSurface(window);
    return surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const std::string& title, engine::Size frame, std::string& error) {
    const SDL_Point size = windowSizeFor(frame);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                          SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = makeRenderer(window, surface);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(
        new DesktopWindow(window, renderer, surface, frame, Uint32(SDL_PIXELFORMAT_UNKNOWN)));
}

std::unique_ptr<DesktopWindow> DesktopWindow::adopt(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame,
                                                    Uint32 textureFormat) {
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, nullptr, frame, textureFormat));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface, engine::Size frame,
                             Uint32 textureFormat)
    : window_(window),
      renderer_(renderer),
      surface_(surface),
      textureFormat_(textureFormat),
      frame_(frame),
      tree_(std::make_unique<engine::TreeRenderer>(renderer, surface ? surface->format->format : textureFormat)) {
    tree_->decodeAhead();
}

DesktopWindow::~DesktopWindow() {
    if (kept_) SDL_DestroyTexture(kept_);
    tree_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool DesktopWindow::present(const engine::Node* root, engine::Size designSize, bool whole) {
    engine::FrameSurvey now = tree_->survey(root, designSize);
    std::optional<SDL_Rect> changed = engine::FrameSurvey::damage(shown_, now);
    if (whole || !shownValid_) changed = SDL_Rect{0, 0, now.outputSize().x, now.outputSize().y};
    if (!changed) return false;
    if (surface_) presentOnSurface(root, designSize, *changed);
    else presentThroughTexture(root, designSize, *changed);
    shown_ = std::move(now);
    shownValid_ = true;
    return true;
}

// The window's pixels stay as drawn: only the changed rectangle is drawn and sent.
void DesktopWindow::presentOnSurface(const engine::Node* root, engine::Size designSize, const SDL_Rect& changed) {
    tree_->drawArea(root, designSize, changed);
    SDL_RenderFlush(renderer_);
    SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

// A card's back buffer is not kept from one present to the next, so the
// picture is drawn into a kept texture, only where it changed, and the whole
// texture is shown.
void DesktopWindow::presentThroughTexture(const engine::Node* root, engine::Size designSize, const SDL_Rect& changed) {
    SDL_Texture* kept = keptPicture();
    if (!kept) {
        tree_->draw(root, designSize);
        SDL_RenderPresent(renderer_);
        return;
    }
    SDL_SetRenderTarget(renderer_, kept);
    tree_->drawArea(root, designSize, keptFresh_ ? SDL_Rect{0, 0, keptSize_.x, keptSize_.y} : changed);
    keptFresh_ = false;
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

SDL_Texture* DesktopWindow::keptPicture() {
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
    if (kept_ && output.x == keptSize_.x && output.y == keptSize_.y) return kept_;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    if (!SDL_RenderTargetSupported(renderer_) || output.x <= 0 || output.y <= 0) return nullptr;
    SDL_RendererInfo info;
    Uint32 format = textureFormat_;
    if (format == SDL_PIXELFORMAT_UNKNOWN)
        format = SDL_GetRendererInfo(renderer_, &info) == 0 && info.num_texture_formats > 0
                     ? info.texture_formats[0]
                     : Uint32(SDL_PIXELFORMAT_ARGB8888);
    kept_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, output.x, output.y);
    keptSize_ = output;
    keptFresh_ = true;
    return kept_;
}

SDL_Point DesktopWindow::size() const {
    SDL_Point size{0, 0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

// Uses the window's size at the moment, in the same units as mouse events: in a 702x936 window for
// a 1536x2048 frame, (351, 468) becomes (768, 1024). An empty size returns the point unscaled,
// avoiding a division by zero.
engine::Vec2 DesktopWindow::toFramePixels(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return engine::Vec2(float(x), float(y));
    return engine::Vec2(float(x) * frame_.width / float(width), float(y) * frame_.height / float(height));
}

}  // namespace desktop
