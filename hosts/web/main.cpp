#include <emscripten.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/desktop_options.h"
#include "web/web_game.h"

extern "C" void glimmora_keep_sdl_glue();  // sdl_glue.js

namespace {

std::unique_ptr<web::WebGame> gGame;

void turn() {
    gGame->turn(emscripten_get_now() / 1000.0);
    if (gGame->isOver()) emscripten_cancel_main_loop();
}

}  // namespace

// For a benchmark page: what the game has done since it started.
extern "C" {
EMSCRIPTEN_KEEPALIVE double glimmora_frames_run() { return gGame ? double(gGame->framesRun()) : 0; }
EMSCRIPTEN_KEEPALIVE double glimmora_pictures_shown() { return gGame ? double(gGame->picturesShown()) : 0; }
EMSCRIPTEN_KEEPALIVE double glimmora_busy_seconds() { return gGame ? gGame->busySeconds() : 0; }
}

// The page passes the desktop's options (a benchmark page opens a level by
// name); the game's loop is the browser's animation frames.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = desktop::parseOptions(args, error);
    if (!options) {
        std::cerr << "glimmora: " << error << "\n";
        return 2;
    }
    glimmora_keep_sdl_glue();
    gGame = std::make_unique<web::WebGame>(*options);
    if (!gGame->start()) return 1;
    emscripten_set_main_loop(turn, 0, false);
    return 0;
}
