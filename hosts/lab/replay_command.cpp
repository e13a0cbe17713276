/*
 * Plays a recorded game again and checks that it goes the same way. The file is parsed into a
 * Replay, a ReplaySession plays it while FrameShots may save pictures, and the result is printed
 * as JSON. Then the boards of the turns, the outcome and the final board are compared with the
 * recording, and the first difference is shown on `err`. The exit status is 0 when they agree, 1
 * for a divergence or a failure to read or run, and 2 for bad options or a file that does not
 * parse.
 */
#include "lab/replay_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "common/board_grid.h"
#include "common/option_table.h"
#include "common/replay_file.h"
#include "engine/backend/sdl/screenshot.h"
#include "lab/json.h"
#include "lab/lab.h"
#include "lab/play_result.h"
#include "lab/replay_session.h"

namespace lab {

namespace {

struct ReplayOptions {
    std::string file;
    std::string assets;
    // 0 means that no pictures were asked for; the option itself accepts only 1 and up.
    int shotEvery = 0;
    std::string shotFolder;
};

host::OptionTable optionTable(ReplayOptions& parsed) {
    host::OptionTable table;
    table.text("--assets", "DIR", parsed.assets, "the folder of the level files the game was recorded on")
        .number("--shot-every", "N", parsed.shotEvery, 1, std::numeric_limits<int>::max(),
                "write DIR/frame-NNNNNN.png every N frames, with --out")
        .text("--out", "DIR", parsed.shotFolder, "the folder of the frames' pictures");
    return table;
}

// FILE first, then the options in any order; "" when fine, else the fault.
std::string parseOptions(const std::vector<std::string>& options, ReplayOptions& parsed) {
    // rfind with position 0 looks only at the start of the text, so "--out" is refused as a file
    // name while "a--b" is accepted.
    if (options.empty() || options[0].rfind("--", 0) == 0) return "replay needs the FILE first";
    parsed.file = options[0];
    if (std::string fault = optionTable(parsed).read({options.begin() + 1, options.end()}); !fault.empty()) return fault;
    // Compares two yes-or-no answers: 5 frames without a folder is true against false and a fault,
    // and so is a folder without a number. Both or neither pass.
    if ((parsed.shotEvery > 0) != !parsed.shotFolder.empty()) return "--shot-every and --out go together";
    return {};
}

// Writes DIR/frame-NNNNNN.png on every Nth frame.
class FrameShots {
public:
    FrameShots(int every, std::string folder) : every_(every), folder_(std::move(folder)) {}

    bool prepare(std::string& error) const {
        if (every_ == 0) return true;
        std::error_code fault;
        // A folder that exists already is no error, so pictures can be added to one from an
        // earlier run.
        std::filesystem::create_directories(folder_, fault);
        if (fault) error = "cannot make the folder " + folder_;
        return !fault;
    }

    bool afterFrame(const std::uint64_t frame, std::string& error) const {
        // The test for 0 has to come first, as the remainder by 0 is undefined. With every 30,
        // pictures are taken at frames 30, 60 and so on.
        if (every_ == 0 || frame % std::uint64_t(every_) != 0) return true;
        // Room enough for the longest number: 6 characters of "frame-", up to 20 digits, 4 of
        // ".png" and the closing zero make 31. Six digits is only the least width, so frame
        // 1234567 keeps all seven.
        char name[40];
        std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
        const std::string path = (std::filesystem::path(folder_) / name).string();
        const auto picture = engine::renderRunningScene();
        if (picture && engine::savePng(*picture, path)) return true;
        error = "cannot write " + path;
        return false;
    }

private:
    const int every_;
    const std::string folder_;
};

// Where the replay first parts from the recording: a turn's board, or the end.
struct Divergence {
    std::string where;
    std::string recorded;  // one-line boards; "" for none
    std::string replayed;
};

// A replay without an end was cut (the game crashed, or the file was cut short):
// only the turns it has are checked, and turns the replay plays past them are not its fault.
std::optional<Divergence> firstDivergence(const host::Replay& recorded, const ReplaySession& replayed,
                                          const std::string& finalBoard) {
    const std::vector<host::ReplayTurn>& turns = replayed.turns();
    // With an end, both lists must match in length: 5 recorded and 6 replayed turns diverge at
    // index 5. Without one, only the 5 recorded turns are compared, but a replay that plays fewer
    // still diverges.
    const std::size_t count = recorded.end ? std::max(recorded.turns.size(), turns.size()) : recorded.turns.size();
    for (std::size_t n = 0; n < count; ++n) {
        const std::string want = n < recorded.turns.size() ? recorded.turns[n].board : "";
        const std::string got = n < turns.size() ? turns[n].board : "";
        // The lengths are tested as well as the boards, because a missing turn is held as "" and
        // would otherwise equal a turn whose board is empty.
        if (n >= recorded.turns.size() || n >= turns.size() || want != got) {
            return Divergence{"turn " + std::to_string(n), want, got};
        }
    }
    if (!recorded.end) return std::nullopt;
    const std::string outcome = host::TurnWatcher::outcomeName(replayed.outcome());
    // The outcome is compared before the board, so a replay that ends differently is reported with
    // both outcomes even if the boards match.
    if (outcome != recorded.end->outcome) {
        return Divergence{"the end (recorded " + recorded.end->outcome + ", replayed " + outcome + ")",
                          recorded.end->board, finalBoard};
    }
    if (finalBoard != recorded.end->board) return Divergence{"the end", recorded.end->board, finalBoard};
    return std::nullopt;
}

// The last frame a cut replay holds a line of.
std::uint64_t lastRecordedFrame(const host::Replay& replay) {
    // Relies on inputs and turns being in frame order. With the last input at 310 and the last
    // turn at 290 the answer is 310; with neither it is 0.
    std::uint64_t last = 0;
    if (!replay.inputs.empty()) last = replay.inputs.back().frame;
    if (!replay.turns.empty()) last = std::max(last, replay.turns.back().frame);
    return last;
}

// Called only when no divergence was found, which is what lets it say that the turns agree.
void reportCut(const host::Replay& replay, std::ostream& err) {
    err << "replay has no end: it was cut after frame " << lastRecordedFrame(replay);
    if (replay.turns.empty()) {
        err << ", before its first turn\n";
        return;
    }
    err << ", after turn " << replay.turns.back().number << "; its " << replay.turns.size() << " turns agree\n";
}

void reportDivergence(const Divergence& divergence, std::ostream& err) {
    const auto shown = [](const std::string& board) {
        return board.empty() ? std::string("(no board)\n") : host::boardLines(board);
    };
    err << "replay diverged at " << divergence.where << '\n'
        << "recorded:\n"
        << shown(divergence.recorded) << "replayed:\n"
        << shown(divergence.replayed);
}

std::string resultJson(const ReplaySession& session, const SoundLog& sounds) {
    const std::optional<LevelEnd>& end = session.levelEnd();
    // Without a board the level's fields cannot be written, so a shorter object with a null
    // "board" takes their place.
    if (host::hasBoard()) return playResultJson(session.level(), session.ended(), sounds, nullptr, end ? &*end : nullptr);
    JsonWriter json;
    json.beginObject();
    json.key("board").null();
    json.key("ended");
    if (session.ended() == host::LevelPlayer::Ended::No) json.null();
    else json.string(host::TurnWatcher::outcomeName(session.outcome()));
    json.key("sounds").numbers(sounds.ids());
    json.endObject();
    return json.text();
}

// `status` is set only when nothing is returned: 1 when the file cannot be read, 2 when its text
// is not a valid replay.
std::optional<host::Replay> readReplay(const std::string& file, std::ostream& err, int& status) {
    std::error_code fault;
    // Turns away a folder, for example, before it is opened. A path that does not exist passes
    // this test and is reported by the read below. The overloads with an error code do not throw.
    if (std::filesystem::exists(file, fault) && !std::filesystem::is_regular_file(file, fault)) {
        err << "glimmora-lab: " << file << " is not a file\n";
        status = 1;
        return std::nullopt;
    }
    std::string text;
    if (!host::readTextFile(file, text)) {
        err << "glimmora-lab: cannot read the replay " << file << '\n';
        status = 1;
        return std::nullopt;
    }
    std::string error;
    std::optional<host::Replay> replay = host::parseReplay(text, error);
    if (!replay) {
        err << "glimmora-lab: " << file << ": " << error << '\n';
        status = 2;
    }
    return replay;
}

}  // namespace

std::string replayOptionHelp() { return optionHelpOf(optionTable); }

int replayCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    ReplayOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty())
        return badOptions(fault, kReplayUsage, err);
    int status = 0;
    const std::optional<host::Replay> replay = readReplay(parsed.file, err, status);
    if (!replay) return status;

    const FrameShots shots(parsed.shotEvery, parsed.shotFolder);
    std::string error;
    // The folder is made before the session starts, so an unusable one is reported without playing
    // the game first.
    if (!shots.prepare(error)) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    // Declared before the session, so it records from before the level opens and is released after
    // the session.
    const SoundLog sounds;
    ReplaySession session(*replay, parsed.assets, err);
    const auto afterFrame = [&shots](std::uint64_t frame, std::string& fault) { return shots.afterFrame(frame, fault); };
    if (!session.open(error) || !session.play(afterFrame, error)) {
        err << "glimmora-lab: " << parsed.file << ": " << error << '\n';
        return 1;
    }
    // Printed before the comparison, so a diverged replay still leaves its result on `out`, with
    // the difference on `err`.
    out << resultJson(session, sounds) << '\n';
    // The final board is read from the live game, so this has to happen while the session still
    // exists.
    const std::optional<Divergence> divergence = firstDivergence(*replay, session, host::oneLineBoard(host::boardGrid()));
    // A cut replay that agrees as far as it goes is a success: the note goes to `err` and the
    // status stays 0.
    if (!divergence && !replay->end) reportCut(*replay, err);
    if (!divergence) return 0;
    reportDivergence(*divergence, err);
    return 1;
}

}  // namespace lab
