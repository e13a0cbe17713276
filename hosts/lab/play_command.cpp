/*
 * Plays a list of swaps on one level without a window and prints the outcome as JSON. The options
 * are parsed into PlayOptions, the level is opened in a LevelSession, an optional fixture replaces
 * its pieces, and a LevelPlayer closes the goal dialog and makes the swaps, settling the board
 * after each. Progress store, log sink and audio backend are process-wide, so they are held by
 * local objects whose order of declaration decides the order in which they are set up and
 * released.
 */
#include "lab/play_command.h"

#include <array>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "board/cube.h"
#include "common/board_fixture.h"
#include "common/command_line.h"
#include "common/level_player.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "lab/lab.h"
#include "lab/level_session.h"
#include "lab/play_result.h"
#include "lab/replay_recording.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

// The position in this array is the direction number kept in Swap and handed to
// LevelPlayer::swipe, so the order must not change.
constexpr std::array<const char*, 4> kDirections = {"right", "up", "left", "down"};

struct Swap {
    int row = 0;
    int col = 0;
    int direction = 0;  // 0 right, 1 up, 2 left, 3 down
};

struct PlayOptions {
    LevelRequest level;
    std::string boardFile;
    std::vector<Swap> swaps;
    std::string recordFile;
    std::string dataDir;  // "": the progress lives in memory for this play only
    bool log = false;
};

std::optional<int> directionNamed(const std::string& name) {
    for (std::size_t d = 0; d < kDirections.size(); ++d) {
        if (name == kDirections[d]) return static_cast<int>(d);
    }
    return std::nullopt;
}

// Accepts exactly ROW,COL,DIR: "3,4,left" has its commas at 1 and 3 and gives row 3, col 4,
// direction 2. A third comma would end up in the direction text, which then matches no name.
std::optional<Swap> parseSwap(const std::string& text) {
    const std::size_t first = text.find(',');
    // Without a first comma the second is npos too, so the one test below covers both cases;
    // searching from npos + 1 would start again at 0.
    const std::size_t second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos) return std::nullopt;
    const std::optional<int> row = host::parseWholeNumber(text.substr(0, first));
    const std::optional<int> col = host::parseWholeNumber(text.substr(first + 1, second - first - 1));
    const std::optional<int> direction = directionNamed(text.substr(second + 1));
    // The empty optional is tested before it is read, so text that is no number is refused like a
    // number off the grid.
    const auto onGrid = [](const std::optional<int>& v) { return v && *v >= 0 && *v < GameScene::kLines; };
    if (!onGrid(row) || !onGrid(col) || !direction) return std::nullopt;
    return Swap{*row, *col, *direction};
}

host::OptionTable optionTable(PlayOptions& parsed) {
    host::OptionTable table;
    addLevelOptions(table, parsed.level, "the C generator's seed, from 0 (default 0)");
    table.text("--board", "FILE", parsed.boardFile, "a board fixture whose pieces replace the candies")
        .custom(
            "--swap", "ROW,COL,DIR",
            [&parsed](const std::string& value) {
                // The callback answers with the fault, or an empty string when the value is
                // accepted. Each accepted swap is appended, so the order on the command line is
                // the order of play.
                const std::optional<Swap> swap = parseSwap(value);
                if (!swap)
                    return "--swap needs ROW,COL,DIR with ROW and COL 0..8 and DIR right, up, left or down, not \"" +
                           value + "\"";
                parsed.swaps.push_back(*swap);
                return std::string();
            },
            "a swap to play, again and again in order")
        .flag("--log", parsed.log, "the game's log lines in the JSON and on standard error")
        .text("--record", "FILE", parsed.recordFile, "write the play as a replay (not with --board)")
        .text("--data-dir", "DIR", parsed.dataDir,
              "play on the progress kept in DIR/settings.db and book a win\n"
              "into it (in memory otherwise)");
    return table;
}

// Parses the options in any order; "" when fine, else the fault.
std::string parseOptions(const std::vector<std::string>& options, PlayOptions& parsed) {
    host::OptionTable table = optionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    if (std::string fault = table.needs({"--assets", "--chapter", "--level"}); !fault.empty()) return fault;
    if (!parsed.recordFile.empty() && !parsed.boardFile.empty()) {
        return "--record cannot go with --board: a replay starts from the level as its file sets it up";
    }
    return {};
}

std::optional<host::BoardFixture> readFixture(const std::string& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the board file " + file;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(text.str(), error);
    // The parser's message does not know the file, so its name is put in front.
    if (!fixture) error = file + ": " + error;
    return fixture;
}

std::string cellName(const Swap& swap) {
    // Cells are counted along the rows, starting from the highest col. With 9 lines, row 2, col 8
    // is cell 2 and row 2, col 0 is cell 74.
    const int k = GameScene::kLines * (GameScene::kLines - 1 - swap.col) + swap.row;
    return "row " + std::to_string(swap.row) + ", col " + std::to_string(swap.col) + " (cell " + std::to_string(k) + ")";
}

// Plays the swaps in order; "" when every one was played or the level ended
// first (the swaps left are named on `err`).
std::string playSwaps(const std::vector<Swap>& swaps, host::LevelPlayer& player, std::ostream& err) {
    for (const Swap& swap : swaps) {
        if (player.ended() != host::LevelPlayer::Ended::No) {
            err << "glimmora-lab: the level ended before the swap at " << cellName(swap) << "; the rest were not played\n";
            break;
        }
        const Cube* cube = GameScene::getCube(swap.row, swap.col);
        // The null test comes first, as the other tests need a cube. A missing cube, one that does
        // not exist, an empty place and a refused swipe all give the same fault.
        const bool hasCandy = cube && cube->isExist() && GameScene::array_candy[swap.row][swap.col];
        if (!hasCandy || !player.swipe(swap.row, swap.col, swap.direction)) {
            return "no candy to swap at " + cellName(swap);
        }
        // The next swap names a cell of the board at rest, so it may not be looked up before the
        // pieces have settled.
        if (!player.settle()) return "the board did not settle after the swap at " + cellName(swap);
    }
    return {};
}

// Watches the play from the frame after the level opened; null without --record.
std::unique_ptr<host::ReplayRecorder> startRecording(const PlayOptions& options, host::Replay beginning) {
    if (options.recordFile.empty()) return nullptr;
    return recordOpenedLevel(std::move(beginning), options.recordFile);
}

bool finishRecording(host::ReplayRecorder* recorder, std::ostream& err) {
    // No recorder means that nothing was asked for, which counts as success.
    if (!recorder || recorder->finish()) return true;
    err << "glimmora-lab: cannot write the replay " << recorder->path() << '\n';
    return false;
}

// The play's progress kept in DIR/settings.db as the window keeps it, for the
// length of the command; the store goes back to memory afterwards.
class KeptProgress {
public:
    bool open(const std::string& dataDir) {
        if (dataDir.empty()) return true;
        // Set before the attempt, so the destructor closes the store even when opening fails. With
        // no folder given, the settings are not touched at all.
        opened_ = true;
        return engine::Settings::instance().open(dataDir + "/settings.db");
    }
    ~KeptProgress() {
        if (opened_) engine::Settings::instance().close();
    }

private:
    bool opened_ = false;
};

}  // namespace

std::string playOptionHelp() { return optionHelpOf(optionTable); }

int playCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    PlayOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) return badOptions(fault, kPlayUsage, err);
    std::string error;
    std::optional<host::BoardFixture> fixture;
    // The fixture is read only when a file was named, and before any global state is changed, so a
    // bad file ends the command early.
    if (!parsed.boardFile.empty() && !(fixture = readFixture(parsed.boardFile, error))) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    // Declared before the session, so it is destroyed after it and the store is still open while
    // the session shuts down.
    KeptProgress progress;
    if (!progress.open(parsed.dataDir)) {
        err << "glimmora-lab: progress cannot be kept in " << parsed.dataDir << '\n';
        return 1;
    }
    LevelSession session(parsed.level, err);
    // --log keeps the game's log for the JSON and shows it on standard error as it comes.
    std::optional<engine::LogCapture> log;
    if (parsed.log) {
        // LogCapture has put its own sink in place. A throwaway sink is installed just to get that
        // one back from setLogSink, and then a third sink passes each line to both the capture and
        // `err`.
        log.emplace();
        engine::LogSink capture = engine::setLogSink(engine::discardLogLine);
        engine::setLogSink([capture, &err](const std::string& line) {
            capture(line);
            err << line << '\n';
        });
    }
    const SoundLog sounds;
    host::Replay beginning = levelBeginning(parsed.level);
    // The fixture changes the board that open() has set up, so it can only be applied after it; a
    // failed open skips it.
    if (!session.open(error) || (fixture && !fixture->applyToBoard(error))) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    // Started before the player touches anything, so the touch that closes the goal dialog is part
    // of the recording.
    const std::unique_ptr<host::ReplayRecorder> recorder = startRecording(parsed, std::move(beginning));
    host::LevelPlayer player;
    // From here on faults are collected in `error` instead of returned at once, so that the
    // recording is finished for a failed play as well. Each later step runs only while `error` is
    // empty.
    if (!player.closeGoalDialog()) error = "the goal dialog did not start play";
    if (error.empty() && !player.settle()) error = "the board did not settle";
    if (error.empty()) error = playSwaps(parsed.swaps, player, err);
    if (!finishRecording(recorder.get(), err)) return 1;
    if (!error.empty()) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    out << playResultJson(parsed.level, player.ended(), sounds, log ? &*log : nullptr) << '\n';
    return 0;
}

}  // namespace lab
