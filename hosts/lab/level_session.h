#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "common/option_table.h"
#include "engine/services/log.h"

namespace lab {

class JsonWriter;

// What a lab command asks to open: a level of a chapter from an asset folder,
// with the C generator seeded and the virtual clock at 0.
struct LevelRequest {
    std::string assets;
    int chapter = 0;
    int level = 0;
    unsigned seed = 0;
};

// One level opened headless as the game opens it, for the length of one lab
// command: the lab's asset folder and its log on `err` while it lives; after
// it the board and the engine are released and the game's chapter, level and
// search paths are put back.
class LevelSession {
public:
    LevelSession(const LevelRequest& request, std::ostream& err);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Start-up as on a 480 x 800 phone, the sheets loaded, then the play scene
    // run until its set-up has been done. False with `error` when the level
    // file is missing or the play scene did not set the level up.
    bool open(std::string& error);

    const LevelRequest& request() const { return request_; }

private:
    const LevelRequest request_;
    const std::vector<std::string> searchPaths_;
    const int chapter_;
    const int level_;
    engine::LogSink previousSink_;
};

// Writes the board's keys ("chapter" … "cells") into the JSON object being written.
void writeBoardFields(JsonWriter& json, const LevelRequest& request);

// Declares --assets, --chapter, --level and --seed, read into `request`;
// `seedHelp` says what the seed does for the command.
void addLevelOptions(host::OptionTable& table, LevelRequest& request, const char* seedHelp);

// Runs the game's readers over every section of level `level` of the chapter
// in GameScene::GAME_CHARPTER, quietly: the first reader's message, or nullopt
// when the file is sound.
std::optional<std::string> levelFileFault(int level);

}  // namespace lab
