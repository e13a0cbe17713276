#include "lab/soak_play.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>

#include "board/board_invariant.h"
#include "common/level_player.h"
#include "common/replay_recorder.h"
#include "engine/core/director.h"
#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/services/settings.h"
#include "lab/bot.h"
#include "lab/replay_recording.h"

namespace lab {

namespace {

long frameNow() { return static_cast<long>(engine::Director::instance().getTotalFrames()); }

std::string counted(const long count, const std::string& noun) {
    if (count == 1) return std::to_string(count) + " " + noun;
    if (noun.back() == 'y') return std::to_string(count) + " " + noun.substr(0, noun.size() - 1) + "ies";
    return std::to_string(count) + " " + noun + "s";
}

// The checker's message names the level, seed and frame, which the soak's
// line gives already: the rule is what follows them.
std::string ruleOf(const std::string& message) {
    const std::size_t frame = message.find(" frame ");
    const std::size_t colon = message.find(": ", frame == std::string::npos ? 0 : frame);
    if (message.rfind("level ", 0) != 0 || frame == std::string::npos || colon == std::string::npos) return message;
    return message.substr(colon + 2);
}

SoakVerdict verdictOf(const BotRun& run, const long haltFrame) {
    SoakVerdict verdict;
    verdict.frames = frameNow();
    if (host::LevelPlayer::halted()) {
        verdict.kind = SoakVerdict::Kind::Broken;
        verdict.frame = haltFrame;
        verdict.what = "broken: " + host::LevelPlayer::haltReason();
    } else if (run.outcome == BotRun::Outcome::Stuck) {
        verdict.kind = SoakVerdict::Kind::Stuck;
        verdict.frame = verdict.frames;
        verdict.what = "stuck: " + run.error;
    } else if (run.outcome == BotRun::Outcome::Failed) {
        verdict.kind = SoakVerdict::Kind::Unplayable;
        verdict.frame = verdict.frames;
        verdict.what = run.error;
    }
    return verdict;
}

}  // namespace

LiveObjects LiveObjects::now() {
    return {engine::LiveCount<engine::Node>::alive(), engine::LiveCount<engine::Texture>::alive(),
            engine::TextureCache::instance().size()};
}

std::string outlived(const LiveObjects& before, const LiveObjects& after) {
    std::string text;
    const auto note = [&](const std::size_t was, const std::size_t is, const char* noun) {
        if (is <= was) return;  // fewer: an earlier play's leftovers went, and that play was blamed
        if (!text.empty()) text += ", ";
        text += counted(static_cast<long>(is - was), noun);
    };
    note(before.nodes, after.nodes, "node");
    note(before.textures, after.textures, "texture");
    note(before.cached, after.cached, "texture cache entry");
    if (text.empty()) return text;
    return text + " outlived the play's scene (before the play: " + counted(static_cast<long>(before.nodes), "node") +
           ", " + counted(static_cast<long>(before.textures), "texture") + ", " +
           counted(static_cast<long>(before.cached), "cache entry") + ")";
}

SoakVerdict soakPlay(const LevelRequest& job, const long frameBound, const std::string& replayFile) {
    // Every play starts from the same empty store, so a failure plays again
    // alone whichever worker met it and whatever it played before.
    engine::Settings::instance().close();
    host::LevelPlayer::resume();
    const LiveObjects before = LiveObjects::now();
    host::Replay beginning = levelBeginning(job);
    // Written before the level opens: a crash in the set-up still leaves a replay.
    host::writeTextFile(replayFile, host::writeReplay(beginning));

    SoakVerdict verdict;
    long haltFrame = 0;
    // The first broken rule stops the play on the frame that broke it, so the
    // board is never played on (or torn down) further than it was found.
    BoardInvariant::setSeed(job.seed);
    BoardInvariant::watch([&haltFrame](const std::string& message) {
        haltFrame = frameNow();
        host::LevelPlayer::halt(ruleOf(message));
    });
    {
        std::ostringstream log;  // the game's log is not needed: the replay tells all
        LevelSession session(job, log);
        std::string error;
        if (!session.open(error)) {
            verdict.kind = SoakVerdict::Kind::Unplayable;
            verdict.what = error;
        } else if (host::LevelPlayer::halted()) {  // broken by the set-up itself
            verdict = verdictOf(BotRun{}, haltFrame);
        } else {
            const std::unique_ptr<host::ReplayRecorder> recorder = recordOpenedLevel(std::move(beginning), replayFile);
            const BotRun run = Bot(job.seed).playOpened(frameBound, LogKeeping::None);
            recorder->finish();
            verdict = verdictOf(run, haltFrame);
        }
    }
    BoardInvariant::stopWatching();
    host::LevelPlayer::resume();
    if (!verdict.failed()) {
        const std::string leak = outlived(before, LiveObjects::now());
        if (!leak.empty()) {
            verdict.kind = SoakVerdict::Kind::Leaked;
            verdict.frame = verdict.frames;
            verdict.what = leak;
        }
    }
    if (!verdict.failed()) std::remove(replayFile.c_str());
    return verdict;
}

std::string encodeVerdict(const SoakVerdict& verdict) {
    std::string what = verdict.what;
    std::replace_if(
        what.begin(), what.end(), [](char c) { return c == '\n' || c == '\t'; }, ' ');
    std::ostringstream line;
    line << static_cast<int>(verdict.kind) << '\t' << verdict.frame << '\t' << verdict.frames << '\t' << what;
    return line.str();
}

bool decodeVerdict(const std::string& line, SoakVerdict& verdict) {
    std::istringstream in(line);
    int kind = -1;
    if (!(in >> kind >> verdict.frame >> verdict.frames)) return false;
    if (kind < 0 || kind > static_cast<int>(SoakVerdict::Kind::Crashed)) return false;
    verdict.kind = static_cast<SoakVerdict::Kind>(kind);
    std::getline(in, verdict.what);
    if (!verdict.what.empty() && verdict.what.front() == '\t') verdict.what.erase(0, 1);
    return true;
}

}  // namespace lab
