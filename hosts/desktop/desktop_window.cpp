/*
 * Owns an SDL window with its renderer and draws the game's node tree into it. open() makes both
 * before it constructs the object, so a DesktopWindow always has the two. The device frame's size
 * is kept because the window may be smaller, and toFramePixels() needs both sizes to map the mouse
 * back.
 */
#include "desktop/desktop_window.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr float kScreenShare = 0.9f;  // of the usable screen, leaving room for the window's frame

// The window size: the frame shrunk to fit the screen, keeping its shape.
SDL_Point windowSizeFor(engine::Size frame) {
    // On a usable area of 1920x1040, a 1536x2048 frame is limited by height: 936 / 2048 gives a
    // window of 702x936. A 480x800 frame fits and keeps its size, as it does when the bounds
    // cannot be read.
    SDL_Rect usable{0, 0, 0, 0};
    float scale = 1;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
        scale = std::min({1.0f, kScreenShare * float(usable.w) / frame.width, kScreenShare * float(usable.h) / frame.height});
    return SDL_Point{std::max(1, int(std::lround(frame.width * scale))), std::max(1, int(std::lround(frame.height * scale)))};
}

// Neither renderer asks for vsync, so the frame loop has to do its own pacing.
SDL_Renderer* makeRenderer(SDL_Window* window) {
    if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED)) return accelerated;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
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
    SDL_Renderer* renderer = makeRenderer(window);
    if (!renderer) {
        // The message is copied before the cleanup, as later SDL calls may replace it. The window
        // is destroyed by hand because no object owns it yet.
        error = SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, renderer, frame));
}

DesktopWindow::DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame)
    : window_(window), renderer_(renderer), frame_(frame), tree_(std::make_unique<engine::TreeRenderer>(renderer)) {
    tree_->decodeAhead();
}

DesktopWindow::~DesktopWindow() {
    tree_.reset();  // its textures belong to the renderer
    // The renderer draws into the window, so it goes first.
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void DesktopWindow::present(const engine::Node* root, engine::Size designSize) {
    tree_->draw(root, designSize);
    SDL_RenderPresent(renderer_);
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
