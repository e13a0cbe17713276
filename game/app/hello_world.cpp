/*
 * Works through two file lists, sprite sheets first and sounds second, loading at most one file
 * per frame, and then replaces itself with the title menu. onEnter fills the lists, and update
 * advances a frame counter that decides when the next file is due. The load methods change the
 * pace as each list runs out. The same counter also times the wait before the title.
 */
#include "app/hello_world.h"

#include "app/start_scene.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/audio.h"
#include "engine/services/log.h"
#include "pieces/tools.h"
#include "state/flag.h"

namespace {

const std::vector<std::string> kSheets = {
    "glimmora1-kivo-yuansu.plist",  "glimmora1-kivo-border.plist", "glimmora1-num-kivo.plist",
    "glimmora1-kivo-barrier.plist", "glimmora1-kivo-chp.plist",    "glimmora1-kivo-chp2.plist",
    "csb_effect1/effect.plist",
};

// The effects heard first; every other sound loads when it is first played.
const std::vector<std::string> kSounds = {
    "music/msc_bomb_blast.mp3", "music/msc_boomcommon.mp3", "music/msc_boxmove.mp3", "music/msc_button_down.mp3",
    "music/msc_candymake.mp3",  "music/msc_fail.mp3",       "music/msc_hengshu.mp3", "music/msc_great.mp3",
    "music/msc_movebonus.mp3",  "music/msc_virusboom.mp3",  "music/msc_brick.mp3",
};

}  // namespace

engine::Scene* HelloWorld::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (HelloWorld* layer = create()) scene->addChild(layer);
    return scene;
}

HelloWorld* HelloWorld::create() { return engine::createWith<HelloWorld>(); }

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;
    Tools::makeSprite(this, "loading.jpg", engine::Vec2(0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H), true, true);
    engine::log("--------------------%s--------------------", engine::Director::instance().getEngineVersion().c_str());
    scheduleUpdate();
    return true;
}

void HelloWorld::onEnter() {
    engine::Layer::onEnter();
    sheetFiles = kSheets;
    soundFiles = kSounds;
}

void HelloWorld::update(float) {
    const int old = frameCount++;
    if (old < kQuietFrames) return;
    // Loading starts once the old count reaches 10, with the counter already at 11, so the first
    // sheet comes at 15. The seven sheets take counts 15, 20 and so on up to 45; the interval then
    // drops to 1 and the eleven sounds take 46 to 56.
    if (frameCount % loadInterval == 0) {
        if (sheetsLeft()) loadNextSheet();
        else if (soundsLeft()) loadNextSound();
    }
    if (!sheetsLeft() && !soundsLeft() && frameCount == kTitleFrame) openTitle();
}

// After the last sheet the sounds follow frame by frame.
void HelloWorld::loadNextSheet() {
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetFiles[sheetIndex]);
    ++sheetIndex;
    if (!sheetsLeft()) loadInterval = 1;
    engine::log("load index : %d", sheetIndex);
}

// After the last sound the count starts again for the title's wait.
void HelloWorld::loadNextSound() {
    engine::Audio::instance().preloadEffect(soundFiles[soundIndex]);
    ++soundIndex;
    // By now the counter stands at 56, past kTitleFrame. update tests for equality with 30, so
    // without this reset the title would not open.
    if (!soundsLeft()) frameCount = 0;
    engine::log("load index msc : %d", soundIndex);
}

// The scene change waits for the end of the frame; one request is enough.
void HelloWorld::openTitle() {
    if (titleOpened) return;
    titleOpened = true;
    engine::Director::instance().replaceScene(StartScene::createScene());
}
