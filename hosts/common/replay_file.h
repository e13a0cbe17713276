#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/input.h"
#include "engine/services/settings.h"

namespace host {

// Where a recorded game began.
struct ReplayStart {
    enum class Where {
        Play,   // a lab play: the level opened straight into its play scene
        Title,  // the game's own first scene, as the window opens it
        Scene,  // a screen opened by name (the window's --scene)
    };
    Where where = Where::Title;
    std::string scene;  // for Scene
    int chapter = 1;    // for Play and Scene
    int level = 1;
};

// A touch or key as the frame numbered `frame` delivered it.
struct ReplayInput {
    std::uint64_t frame = 0;
    engine::InputDispatcher::QueuedEvent event;
};

// The board each time a turn was over: the player may touch it again, or the
// level's end has been decided. `board` is in one-line form (see `oneLineBoard`).
struct ReplayTurn {
    int number = 0;
    std::uint64_t frame = 0;
    std::string board;
};

struct ReplayEnd {
    std::string outcome = "none";  // won, lost or none: the last level end decided
    std::uint64_t frames = 0;      // the frame the recording stopped after
    std::string board;             // one-line form; "" when no board stood
};

// One recorded game: enough to play it again frame for frame, and what it
// reached. A replay written by a game that crashed has no end.
struct Replay {
    unsigned seed = 0;
    engine::Size frame{480, 800};
    ReplayStart start;
    std::vector<std::pair<std::string, engine::Settings::Value>> store;
    std::vector<ReplayInput> inputs;
    std::vector<ReplayTurn> turns;
    std::optional<ReplayEnd> end;
};

inline constexpr const char* kReplayHeader = "glimmora-replay 1";

// The replay as text, one item a line: the beginning, every input, every turn, the end.
std::string writeReplay(const Replay& replay);
// The pieces a recorder appends as the game runs: the lines up to the store,
// one input's line, one turn's line, and the end with the final board.
std::string replayBeginningText(const Replay& replay);
std::string replayInputLine(const ReplayInput& input);
std::string replayTurnLine(const ReplayTurn& turn);
std::string replayEndText(const ReplayEnd& end);
// The replay in `text`, or nullopt with `error` naming the line and its fault.
std::optional<Replay> parseReplay(const std::string& text, std::string& error);

// A board grid (nine padded lines) as one line: tokens single-spaced, lines
// joined by " / ". "" stays "".
std::string oneLineBoard(const std::string& grid);
// The one-line form back as nine lines, tokens padded to one width.
std::string boardLines(const std::string& oneLine);

// Reads the whole file into `text`; false when it cannot be read.
bool readTextFile(const std::string& path, std::string& text);
// Writes `text` over the file; false when it cannot be written.
bool writeTextFile(const std::string& path, const std::string& text);

}  // namespace host
