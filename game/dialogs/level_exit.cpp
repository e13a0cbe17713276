/*
 * Carries out the buttons that leave a level. forButton() turns a picture's name into an action to
 * be run later, and the actions end in a scene change through the functions in `scenes`.
 */
#include "dialogs/level_exit.h"

#include "dialogs/board_pause.h"
#include "engine/core/director.h"
#include "services/ad_util.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {}

std::function<void()> LevelExit::forButton(const std::string& picture) {
    if (picture == "btn_retry.png") return retry;
    if (picture == "btn_next.png") return next;
    if (picture == "btn_menu.png") return menu;
    return [] {};
}

void LevelExit::retry() { reload(); }

void LevelExit::next() {
    // Must come before reload(), since the level scene is made from the chapter and level that
    // this changes.
    advance();
    reload();
}

void LevelExit::menu() {
    if (Flag::flag_en_music) Flag::playMusic(Music::kBackground);
    openChapterMap();
}

void LevelExit::advance() {
    // These are references, so the steps below write straight into PlayState. 3-12 becomes 3-13,
    // 3-48 becomes 4-1, and 8-48 stays 8-48.
    int& chapter = PlayState::GAME_CHARPTER;
    int& level = PlayState::GAME_LEVEL;
    if (level < kLastLevel) {
        ++level;
    } else if (chapter < kLastChapter) {
        ++chapter;
        level = 1;
    } else {
        chapter = kLastChapter;
        level = kLastLevel;
    }
}

// The board stands still until the scene change takes it away.
void LevelExit::reload() {
    ADUtil::native_hide();
    BoardPause::_pause();
    engine::Director::instance().replaceScene(scenes.level());
}

void LevelExit::openChapterMap() {
    ADUtil::native_hide();
    engine::Director::instance().replaceScene(scenes.chapterMap());
}
