#include "web/web_window.h"

#include <optional>

namespace web {

std::unique_ptr<WebWindow> WebWindow::open(const std::string& title, engine::Size frame, std::string& error) {
    // Resizable: the page's style sizes the canvas, and SDL follows it.
    SDL_Window* window = SDL_CreateWindow(title.c_str(), 0, 0, int(frame.width), int(frame.height),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WebWindow>(new WebWindow(window, renderer, frame));
}

WebWindow::WebWindow(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame)
    // Textures in the canvas's own RGBA byte order: a flat colour made in the
    // window's reported XRGB order (a dimming layer) draws as nothing in WebGL.
    : window_(window),
      renderer_(renderer),
      frame_(frame),
      tree_(std::make_unique<engine::TreeRenderer>(renderer, SDL_PIXELFORMAT_ABGR8888)) {
    tree_->decodeAhead();
}

WebWindow::~WebWindow() {
    if (kept_) SDL_DestroyTexture(kept_);
    tree_.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

bool WebWindow::present(const engine::Node* root, engine::Size designSize, bool whole) {
    engine::FrameSurvey now = tree_->survey(root, designSize);
    std::optional<SDL_Rect> changed = engine::FrameSurvey::damage(shown_, now);
    if (whole || !shownValid_) changed = SDL_Rect{0, 0, now.outputSize().x, now.outputSize().y};
    if (!changed) return false;
    SDL_Texture* kept = keptPicture();
    if (kept) {
        SDL_SetRenderTarget(renderer_, kept);
        tree_->drawArea(root, designSize, keptFresh_ ? SDL_Rect{0, 0, keptSize_.x, keptSize_.y} : *changed);
        keptFresh_ = false;
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, kept, nullptr, nullptr);
    } else {
        tree_->draw(root, designSize);
    }
    SDL_RenderPresent(renderer_);
    shown_ = std::move(now);
    shownValid_ = true;
    return true;
}

// Made again, and drawn whole, whenever the canvas's pixel size changes.
SDL_Texture* WebWindow::keptPicture() {
    SDL_Point output{0, 0};
    SDL_GetRendererOutputSize(renderer_, &output.x, &output.y);
    if (kept_ && output.x == keptSize_.x && output.y == keptSize_.y) return kept_;
    if (kept_) SDL_DestroyTexture(kept_);
    kept_ = nullptr;
    if (!SDL_RenderTargetSupported(renderer_) || output.x <= 0 || output.y <= 0) return nullptr;
    kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, output.x, output.y);
    keptSize_ = output;
    keptFresh_ = true;
    return kept_;
}

engine::Vec2 WebWindow::toFramePixels(int x, int y) const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return engine::Vec2(float(x), float(y));
    return engine::Vec2(float(x) * frame_.width / float(width), float(y) * frame_.height / float(height));
}

}  // namespace web
