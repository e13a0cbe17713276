/*
 * Sets a level up in the real play scene without a player and writes the resulting board as JSON.
 * The LevelSession constructor saves the global search paths, chapter, level and log sink and puts
 * the request's in their place; open then vets the level file, launches the app and steps the
 * scene once. The board lives in GameScene's static arrays and Flag's counters, not in the
 * session, so writeBoardFields must run after open has returned true and before the destructor
 * clears the board and restores the globals.
 */
#include "lab/level_session.h"

#include "common/asset_folders.h"
#include "common/command_line.h"
#include "lab/lab.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "app/app_delegate.h"
#include "board/cube.h"
#include "engine/core/director.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/files.h"
#include "lab/json.h"
#include "labels/label_timer_candy.h"
#include "level/tools_read_write.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

// The board is a square, and cell indexes run from 0 to kCells - 1.
constexpr int kCells = GameScene::kLines * GameScene::kLines;
constexpr int kLast = GameScene::kLines - 1;
constexpr float kFrameWidth = 480;
constexpr float kFrameHeight = 800;

// The sheets the preloading scene loads, in its order.
constexpr const char* kSheets[] = {
    "glimmora1-kivo-yuansu.plist",  "glimmora1-kivo-border.plist", "glimmora1-num-kivo.plist",
    "glimmora1-kivo-barrier.plist", "glimmora1-kivo-chp.plist",    "glimmora1-kivo-chp2.plist",
    "csb_effect1/effect.plist",
};

// Like the two lookups below, this indexes by row first, then col, and gives null where the cell
// holds nothing, so callers test the result.
Candy* candyOf(const Cube* cube) { return GameScene::array_candy[cube->row][cube->col]; }

const engine::Sprite* barrierOf(const Cube* cube) { return GameScene::array_barrier[cube->row][cube->col]; }

const engine::Sprite* bottomOf(const Cube* cube) { return GameScene::array_bottom[cube->row][cube->col]; }

// --- The board as JSON ---

bool hasStickTo(const Cube* cube, int other) {
    // Stick ends are stored as floats; cell indexes are small whole numbers, which a float holds
    // exactly, so comparing with == is sound.
    const float own = static_cast<float>(cube->getCubeIndex());
    const float theirs = static_cast<float>(other);
    return std::any_of(cube->stickList.begin(), cube->stickList.end(), [&](const Cube::Stick& stick) {
        // A stick may name its two cells in either order: one joining 4 and 5 matches whether it
        // is stored as (4, 5) or (5, 4).
        return (stick.x == own && stick.y == theirs) || (stick.x == theirs && stick.y == own);
    });
}

void writeNameOrNull(JsonWriter& json, const engine::Sprite* node) {
    if (node) json.string(node->getName());
    else json.null();
}

void writeCandy(JsonWriter& json, const Candy* candy) {
    if (!candy) {
        json.null();
        return;
    }
    json.beginObject();
    json.key("type").number(candy->type);
    json.key("color").number(candy->color);
    // The timer key is left out altogether, not written as null, unless the candy is a timer bomb
    // that has its label.
    if (candy->type == Candy::kTimerBomb && candy->timerLabel) json.key("timer").number(candy->timerLabel->getCountdown());
    json.endObject();
}

void writeCell(JsonWriter& json, const Cube* cube) {
    const int k = cube->getCubeIndex();
    json.beginObject();
    json.key("k").number(k);
    json.key("row").number(cube->row);
    json.key("col").number(cube->col);
    json.key("visible").boolean(cube->isExist());
    json.key("hasWhat").number(cube->hasWhat);
    json.key("candy");
    writeCandy(json, candyOf(cube));
    json.key("barrier");
    writeNameOrNull(json, barrierOf(cube));
    json.key("bottom");
    writeNameOrNull(json, bottomOf(cube));
    json.key("door_in").boolean(cube->isDoorIn);
    json.key("door_out").boolean(cube->isDoorOut);
    json.key("door_pair").number(static_cast<int>(cube->doorPair));
    // Here row counts across and col counts upwards, so the right neighbour is k + 1 and the one
    // below is k + kLines. Without the guard, a cell at row kLast would be compared with the first
    // cell of the next line down, and one at col 0 with an index past the board.
    json.key("stick_right").boolean(cube->row < kLast && hasStickTo(cube, k + 1));
    json.key("stick_bottom").boolean(cube->col > 0 && hasStickTo(cube, k + GameScene::kLines));
    json.key("spawn").boolean(cube->spawnEnabled);
    json.key("top").boolean(cube->isTop);
    json.key("straight").boolean(cube->_isStraightCube);
    json.key("fruit_exit").boolean(cube->isFruitExit);
    json.endObject();
}

}  // namespace

// --- LevelSession ---

LevelSession::LevelSession(const LevelRequest& request, std::ostream& err)
    : request_(request),
      searchPaths_(engine::Files::instance().searchPaths()),
      chapter_(GameScene::GAME_CHARPTER),
      level_(GameScene::GAME_LEVEL) {
    // The initializers above have already saved the old values, so overwriting the globals starts
    // only here. The new folders must be in place before open looks the level file up.
    engine::Files::instance().setSearchPaths(host::levelAssetFolders(request.assets));
    GameScene::GAME_CHARPTER = request.chapter;
    GameScene::GAME_LEVEL = request.level;
    previousSink_ = engine::setLogSink(gameLogSink(err));
}

// The board and the director go first, while the session's sink, level and search paths still
// hold; the saved globals then return in the reverse of the order they were set.
LevelSession::~LevelSession() {
    GameScene::clearBoard();
    engine::Director::instance().reset();
    engine::setLogSink(std::move(previousSink_));
    GameScene::GAME_LEVEL = level_;
    GameScene::GAME_CHARPTER = chapter_;
    engine::Files::instance().setSearchPaths(searchPaths_);
}

// The game would play such a file as a level of defaults (no moves, no goals),
// which no lab result may pass off as the level.
std::optional<std::string> levelFileFault(const int level) {
    // The log is silenced while the readers run, since the fault goes back to the caller as text;
    // the previous sink returns on the way out, fault or not.
    engine::LogSink listening = engine::setLogSink(engine::discardLogLine);
    const std::function<void()> readers[] = {
        [level] { Tools_ReadWrite::getData_Target(level); },    [level] { Tools_ReadWrite::getData_Barrier(level); },
        [level] { Tools_ReadWrite::getData_Invisible(level); }, [level] { Tools_ReadWrite::getData_Door(level); },
        [level] { Tools_ReadWrite::getData_Stick(level, 1); },  [level] { Tools_ReadWrite::getData_Stick(level, 2); },
        [level] { Tools_ReadWrite::getData_Distop(level); },    [level] { Tools_ReadWrite::getData_Timer(level); }};
    std::optional<std::string> fault;
    for (const auto& read : readers) {
        read();
        // The error is looked at after each reader, so the first fault in this order is the one
        // reported and later readers don't run.
        if (!Tools_ReadWrite::lastError().empty()) {
            fault = Tools_ReadWrite::lastError();
            break;
        }
    }
    engine::setLogSink(std::move(listening));
    return fault;
}

bool LevelSession::open(std::string& error) {
    // The check and the set-up read the file once between them.
    const Tools_ReadWrite::OneReading levelFile;
    const std::string file = Tools_ReadWrite::levelFileName(request_.level);
    if (!engine::Files::instance().exists(file)) {
        error = "no level file " + file + " in " + request_.assets;
        return false;
    }
    // A faulty file is turned away before the director is reset or the app launched, with the
    // reader's own message as the error.
    if (const std::optional<std::string> fault = levelFileFault(request_.level)) {
        error = *fault;
        return false;
    }
    engine::Director& director = engine::Director::instance();
    director.reset();
    director.setFrameSize(kFrameWidth, kFrameHeight);
    AppDelegate(nullptr).applicationDidFinishLaunching();
    for (const char* sheet : kSheets) engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    // Seeding comes after the launch and the sheets and right before the scene is created, so
    // random draws made earlier can't shift the sequence the board is built from.
    std::srand(request_.seed);
    director.runWithScene(GameScene::createScene());
    director.step(1);
    // writeBoardFields walks all kCells indexes, so a board with fewer or more cells counts as a
    // failure.
    if (GameScene::list_Cube.size() != static_cast<std::size_t>(kCells)) {
        error = "the play scene did not set the level up";
        return false;
    }
    return true;
}

// --- Output ---

void writeBoardFields(JsonWriter& json, const LevelRequest& request) {
    json.key("chapter").number(request.chapter);
    json.key("level").number(request.level);
    json.key("score_goal").number(Flag::num_target_score);
    json.key("moves").number(Flag::num_usr_movetime);
    json.key("colors").number(Flag::XX_SIZE);
    json.key("cells").beginArray();
    for (int k = 0; k < kCells; ++k) writeCell(json, GameScene::getCube(k));
    json.endArray();
}

// The request's own fields are handed over, so parsed values land where LevelSession reads them.
// The seed may be any unsigned value, zero included, matching what std::srand takes.
void addLevelOptions(host::OptionTable& table, LevelRequest& request, const char* seedHelp) {
    table
        .text("--assets", "DIR", request.assets,
              "the folder of the level files (dataC/dataL.txt); art not in it\n"
              "comes from the build's")
        .number("--chapter", "C", request.chapter, 1, host::kMaxChapter, "the chapter, 1..99")
        .number("--level", "L", request.level, 1, host::kMaxLevel, "the level of the chapter, 1..999")
        .number("--seed", "S", request.seed, 0u, std::numeric_limits<unsigned>::max(), seedHelp);
}

}  // namespace lab
