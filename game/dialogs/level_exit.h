#pragma once

#include <functional>
#include <string>

namespace engine {
class Scene;
}

// Where the buttons of the dialogs over a level lead. Each leaves the play
// scene: the loading scene opens the level again or the next one, the menu
// opens the chapter map.
class LevelExit {
public:
    LevelExit() = delete;

    static constexpr int kLastChapter = 8;
    static constexpr int kLastLevel = 48;

    // The same level again.
    static void retry();
    // The level after this one (after the very last level, that level again).
    static void next();
    // The chapter map, with the background music back on when it is enabled.
    static void menu();

    // What the button of `picture` ("btn_retry.png", "btn_next.png" or
    // "btn_menu.png") does; nothing for another picture.
    static std::function<void()> forButton(const std::string& picture);

    // PlayState::GAME_LEVEL / GAME_CHARPTER moved on to the level after them.
    static void advance();
    // Hides the native advertisement and opens the chapter map.
    static void openChapterMap();

    // The scenes the buttons lead to, made by their own classes: the loading
    // scene (of GAME_CHARPTER and GAME_LEVEL) and the chapter map. Those scenes
    // lie above the dialogs, in app/, which fills this in (app/level_exits.cpp).
    struct Scenes {
        engine::Scene* (*level)();
        engine::Scene* (*chapterMap)();
    };
    static const Scenes scenes;

private:
    static void reload();
};
