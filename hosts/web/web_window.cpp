#include "web/web_window.h"

#include <SDL.h>

namespace web {

std::unique_ptr<desktop::DesktopWindow> openCanvas(const std::string& title, engine::Size frame, std::string& error) {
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
    // Textures in the canvas's own RGBA byte order: a flat colour made in the
    // window's reported XRGB order (a dimming layer) draws as nothing in WebGL.
    return desktop::DesktopWindow::adopt(window, renderer, frame, SDL_PIXELFORMAT_ABGR8888);
}

}  // namespace web
