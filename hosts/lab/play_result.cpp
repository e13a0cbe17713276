/*
 * Records which sounds a play makes and writes the outcome of a level as JSON. SoundLog first
 * learns which file belongs to which id, then leaves a recorder in the audio service and
 * translates the recorded files back when asked. The JSON is built from the game's statics at the
 * moment of the call, so it has to be made while the played level is still in place.
 */
#include "lab/play_result.h"

#include <memory>
#include <utility>

#include "engine/backend/headless/recording_audio.h"
#include "engine/services/audio.h"
#include "lab/json.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

const char* endedName(const host::LevelPlayer::Ended ended) {
    switch (ended) {
        case host::LevelPlayer::Ended::Won: return "won";
        case host::LevelPlayer::Ended::Lost: return "lost";
        // Any other state has no name; the caller turns the null pointer into a JSON null.
        default: return nullptr;
    }
}

void writeProgress(JsonWriter& json) {
    const std::pair<const char*, int> counters[] = {
        {"num_usr_score", Flag::num_usr_score},   {"num_usr_score_record", Flag::num_usr_score_record},
        {"num_usr_brick", Flag::num_usr_brick},   {"num_usr_candy0", Flag::num_usr_candy0},
        {"num_usr_candy1", Flag::num_usr_candy1}, {"num_usr_candy2", Flag::num_usr_candy2},
        {"num_usr_candy3", Flag::num_usr_candy3}, {"num_usr_fruit0", Flag::num_usr_fruit0},
        {"num_usr_fruit1", Flag::num_usr_fruit1}, {"num_usr_cream", Flag::num_usr_cream},
        {"num_usr_king", Flag::num_usr_king},     {"num_usr_movetime", Flag::num_usr_movetime},
    };
    json.beginObject();
    for (const auto& [name, value] : counters) json.key(name).number(value);
    json.endObject();
}

}  // namespace

// The ids must be learnt first, because learnIds puts a backend of its own into the audio service.
// The service owns the recorder installed afterwards; recorder_ only points to it and is valid as
// long as it stays installed.
SoundLog::SoundLog() {
    learnIds();
    auto recorder = std::make_unique<engine::RecordingAudio>();
    recorder_ = recorder.get();
    engine::Audio::instance().setBackend(std::move(recorder));
}

SoundLog::~SoundLog() { engine::Audio::instance().setBackend(nullptr); }

std::vector<int> SoundLog::ids() const {
    std::vector<int> played;
    for (const engine::AudioEvent& event : recorder_->events()) {
        if (event.kind != engine::AudioEvent::Kind::PlayEffect) continue;
        const auto found = idOfFile_.find(event.file);
        played.push_back(found == idOfFile_.end() ? -1 : found->second);
    }
    return played;
}

// Tries ids from 0 upwards and stops at the first that makes no event, so ids have to be without
// gaps: if 5 were silent, 6 would not be learnt.
void SoundLog::learnIds() {
    auto probe = std::make_unique<engine::RecordingAudio>();
    // Taken before the move, since `probe` is empty afterwards while the recorder lives on in the
    // service.
    engine::RecordingAudio& recorder = *probe;
    engine::Audio::instance().setBackend(std::move(probe));
    const bool soundOn = Flag::flag_en_sound;
    // Forced on while probing and put back after the loop, so the map does not depend on the sound
    // setting.
    Flag::flag_en_sound = true;
    for (int id = 0;; ++id) {
        recorder.clear();
        Flag::playSound(id);
        if (recorder.events().empty()) break;
        // emplace keeps the first entry: if ids 3 and 7 play the same file, it is reported as 3.
        idOfFile_.emplace(recorder.events().front().file, id);
    }
    Flag::flag_en_sound = soundOn;
}

std::string playResultJson(const LevelRequest& level, const host::LevelPlayer::Ended ended, const SoundLog& sounds,
                           const engine::LogCapture* log, const LevelEnd* end) {
    JsonWriter json;
    json.beginObject();
    writeBoardFields(json, level);
    json.key("state").number(GameScene::STATE_OF_GAME);
    json.key("mode").string(Flag::flag_mode_move ? "move" : "time");
    json.key("moves_left").number(Flag::num_usr_movetime);
    // A timed level counts seconds in the same counter.
    if (!Flag::flag_mode_move) json.key("seconds_left").number(Flag::num_usr_movetime);
    json.key("score").number(Flag::num_usr_score);
    json.key("progress");
    writeProgress(json);
    // A given end brings the stars it was decided with; otherwise they are worked out from the
    // game's present state.
    if (ended == host::LevelPlayer::Ended::Won) json.key("stars").number(end ? end->stars : Flag::getStarRate());
    json.key("ended");
    if (const char* name = endedName(ended)) json.string(name);
    else json.null();
    if (end && (end->chapter != level.chapter || end->level != level.level)) {
        json.key("ended_chapter").number(end->chapter);
        json.key("ended_level").number(end->level);
    }
    json.key("sounds").numbers(sounds.ids());
    if (log) {
        json.key("log").beginArray();
        for (const std::string& line : log->lines()) json.string(line);
        json.endArray();
    }
    json.endObject();
    return json.text();
}

}  // namespace lab
