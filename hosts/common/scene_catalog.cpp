#include "common/scene_catalog.h"

#include <algorithm>

#include "app/chp_scene_scroll.h"
#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "board/cube.h"
#include "common/asset_gallery.h"
#include "dialogs/dialog_target.h"
#include "engine/core/actions.h"
#include "engine/core/scene.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "level/tools_read_write.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace host {

namespace {

// The play scene as the loading scene opens it, after the preloading scene
// has filled the frame cache. Null when the level has no file.
std::string sceneFault;

engine::Scene* makeLevel(const SceneRequest& request) {
    GameScene::GAME_CHARPTER = request.chapter;
    GameScene::GAME_LEVEL = request.level;
    const std::string file = Tools_ReadWrite::levelFileName(request.level);
    sceneFault.clear();
    if (!engine::Files::instance().exists(file)) {
        sceneFault = "no level file " + file + " among the assets";
        engine::log("scenes: %s", sceneFault.c_str());
        return nullptr;
    }
    loadSpriteSheets();
    return GameScene::createScene();
}

// The menus as the preloading scene leaves them: sheets in the frame cache.
engine::Scene* makeTitle(const SceneRequest&) {
    loadSpriteSheets();
    return StartScene::createScene();
}

engine::Scene* makeMap(const SceneRequest&) {
    loadSpriteSheets();
    return ChpScene_Scroll::createScene();
}

// The grid of --chapter, on the page that holds --level.
engine::Scene* makeGrid(const SceneRequest& request) {
    loadSpriteSheets();
    Flag::CURRENT_CHARPTER = request.chapter;
    SmallLevelScene::CURRENT_INDEX = (request.level - 1) / SmallLevelScene::kIconsPerPage;
    return SmallLevelScene::createScene();
}

// A level whose end has just come: the goal dialog taken away, a sample score
// and a full bar, and the state machine told the level is won or lost, so
// that it opens the end dialog as the game does. The panel has come to rest
// after about 80 frames.
engine::Scene* makeLevelEnd(const SceneRequest& request, const int state, const int score) {
    engine::Scene* scene = makeLevel(request);
    if (!scene) return nullptr;
    scene->runAction(engine::CallFunc::create([state, score] {
        if (GameScene::dialogTarget) GameScene::dialogTarget->removeFromParent();
        Flag::num_usr_score = score;
        Flag::flag_update_score = true;
        if (state == GameState::kFailed) {  // lost as levels are lost: the budget spent
            Flag::num_usr_movetime = 0;
            Flag::flag_update_movetime = true;
        }
        Flag::userprog = 1;
        GameScene::STATE_OF_GAME = state;
    }));
    return scene;
}

// A level paused as the back key pauses it, once the goal dialog is taken
// away. The panel has come to rest after about 40 frames.
engine::Scene* makePause(const SceneRequest& request) {
    engine::Scene* scene = makeLevel(request);
    if (!scene) return nullptr;
    scene->runAction(engine::CallFunc::create([] {
        if (GameScene::dialogTarget) GameScene::dialogTarget->removeFromParent();
        GameScene::STATE_OF_GAME = GameState::kPauseRequested;
    }));
    return scene;
}

// A level of chapter 1 with its lesson: the goal dialog closed as a touch
// closes it, so the lesson shows 15 frames after it has gone (about 30 frames in).
engine::Scene* makeLesson(const SceneRequest& request) {
    engine::Scene* scene = makeLevel(request);
    if (!scene) return nullptr;
    scene->runAction(engine::CallFunc::create([] {
        if (GameScene::dialogTarget) GameScene::dialogTarget->Move_back(DialogTarget::bg);
    }));
    return scene;
}

// Screens join here by name as the game gains them; a null factory reads as
// "not available yet".
std::vector<SceneEntry> makeCatalog() {
    return {
        {"title", "the title menu", makeTitle},
        {"map", "the chapter map", makeMap},
        {"grid", "the level grid of --chapter (on the page of --level)", makeGrid},
        {"level", "the play scene of --chapter and --level", makeLevel},
        {"success", "the level-complete dialog over its level",
         [](const SceneRequest& request) { return makeLevelEnd(request, GameState::kSucceeded, 24680); }},
        {"fail", "the level-failed dialog over its level",
         [](const SceneRequest& request) { return makeLevelEnd(request, GameState::kFailed, 1350); }},
        {"pause", "the pause dialog over its level", makePause},
        {"lesson", "the lesson over --level of chapter 1 (1..5), once the goal dialog is closed", makeLesson},
        {"assets", "every frame of every sprite sheet with its name, page --level of them",
         [](const SceneRequest& request) { return makeAssetGallery(request.level); }},
    };
}

}  // namespace

const std::vector<SceneEntry>& sceneCatalog() {
    static const std::vector<SceneEntry> catalog = makeCatalog();
    return catalog;
}

const std::string& lastSceneFault() { return sceneFault; }

const SceneEntry* findScene(const std::string& name) {
    for (const SceneEntry& entry : sceneCatalog())
        if (entry.name == name) return &entry;
    return nullptr;
}

std::string sceneNames() {
    std::string names;
    for (const SceneEntry& entry : sceneCatalog()) names += (names.empty() ? "" : "|") + entry.name;
    return names;
}

std::string sceneHelp() {
    std::string help;
    for (const SceneEntry& entry : sceneCatalog()) {
        help += "    " + entry.name + std::string(10 - std::min<std::size_t>(entry.name.size(), 9), ' ') + entry.shows;
        help += entry.isAvailable() ? "\n" : " (not available yet)\n";
    }
    return help;
}

std::string refusal(const std::string& name) {
    if (findScene(name)) return "scene " + name + " is not available yet";
    return "no scene " + name + " (choose from " + sceneNames() + ")";
}

}  // namespace host
