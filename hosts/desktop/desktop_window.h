#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/tree_renderer.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
}

namespace desktop {

// The game's window: the device frame scaled down (never up) to fit the
// screen, drawn by an accelerated renderer when there is one, else by SDL's
// software renderer. Presents at its own pace, not the display's refresh.
class DesktopWindow {
public:
    // Null, with the reason in `error`, when no window can be made (no display).
    static std::unique_ptr<DesktopWindow> open(const std::string& title, engine::Size frame, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Draws `root`'s tree over the whole window and shows it.
    void present(const engine::Node* root, engine::Size designSize);
    // A point in window coordinates as a pixel of the device frame.
    engine::Vec2 toFramePixels(int x, int y) const;
    Uint32 id() const { return SDL_GetWindowID(window_); }
    // In window coordinates (what mouse events report).
    SDL_Point size() const;

private:
    DesktopWindow(SDL_Window* window, SDL_Renderer* renderer, engine::Size frame);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    engine::Size frame_;
    std::unique_ptr<engine::TreeRenderer> tree_;
};

}  // namespace desktop
