/*
 * Keeps level records, best scores and switches in the settings store and books a win.
 * setDataForSuccess collects the changes a win brings in a list, each helper adding an entry only
 * when it improves on what is stored, and then writes the list at once. The leaderboard total is
 * summed from the store afterwards, so it already counts the new score.
 */
#include "services/data_level.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "services/ad_util.h"
#include "state/flag.h"
#include "state/play_state.h"

namespace {

// These names find values already stored on the player's device; with another name the old value
// would no longer be read.
constexpr const char* kMusicKey = "datamusic";
constexpr const char* kSoundKey = "datasound";
constexpr const char* kRateKey = "datarate";

using Writes = std::vector<std::pair<std::string, int>>;

engine::Settings& store() { return engine::Settings::instance(); }

bool isFirstLevel(const int chapter, const int level) { return chapter == 1 && level == 1; }

struct LevelId {
    int chapter;
    int level;
};

// The level a win unlocks; none after the last level of the last chapter.
std::optional<LevelId> nextLevel(const int chapter, const int level) {
    // Level 3-47 leads to 3-48, 3-48 to 4-1, and 8-48 to nothing.
    if (level < DataLevel::kLevelsPerChapter) return LevelId{chapter, level + 1};
    if (chapter < DataLevel::kChapters) return LevelId{chapter + 1, 1};
    return std::nullopt;
}

void logRecord(const int chapter, const int level, const int value) {
    engine::log("LevelData,%d-%d:%d", chapter, level, value);
}

void addRecordIfBetter(Writes& writes, const int chapter, const int level, const int stars) {
    const int old = DataLevel::getLevelData(chapter, level, DataLevel::kLocked);
    // kLocked is 4, above any star count, so it must be set apart before comparing: otherwise 4 >=
    // 3 would throw away the first win of a level without a record. With 2 stars stored, a win
    // with 3 is written and one with 2 is not.
    if (old != DataLevel::kLocked && old >= stars) return;
    writes.emplace_back(DataLevel::levelKey(chapter, level), stars);
    logRecord(chapter, level, stars);
}

void addBestScoreIfBetter(Writes& writes, const int chapter, const int level, const int score) {
    if (score <= DataLevel::getBestScore(chapter, level)) return;
    writes.emplace_back(DataLevel::bestScoreKey(chapter, level), score);
}

void addUnlockOfNext(Writes& writes, const int chapter, const int level) {
    const std::optional<LevelId> next = nextLevel(chapter, level);
    if (!next) return;
    // Only a locked level is opened. Writing kOpen over a level already won would wipe its stars.
    if (DataLevel::getLevelData(next->chapter, next->level, DataLevel::kLocked) != DataLevel::kLocked) return;
    writes.emplace_back(DataLevel::levelKey(next->chapter, next->level), DataLevel::kOpen);
    logRecord(next->chapter, next->level, DataLevel::kOpen);
}

}  // namespace

std::string DataLevel::levelKey(const int chapter, const int level) {
    // The spelling is part of the stored key and must stay. Chapter 2 level 7 gives
    // "charpter2_level7", and its best score is under "charpter2_level_best7".
    return "charpter" + std::to_string(chapter) + "_level" + std::to_string(level);
}

std::string DataLevel::bestScoreKey(const int chapter, const int level) {
    return "charpter" + std::to_string(chapter) + "_level_best" + std::to_string(level);
}

void DataLevel::setEnMusic(const bool on) {
    store().setBool(kMusicKey, on);
    Flag::flag_en_music = on;
}

void DataLevel::setEnSound(const bool on) {
    store().setBool(kSoundKey, on);
    Flag::flag_en_sound = on;
}

// The single = is an assignment: the stored value refreshes the mirror in Flag and is returned as
// well.
bool DataLevel::getEnMusic() { return Flag::flag_en_music = store().getBool(kMusicKey, true); }

bool DataLevel::getEnSound() { return Flag::flag_en_sound = store().getBool(kSoundKey, true); }

void DataLevel::setRateState(const bool rated) { store().setBool(kRateKey, rated); }

bool DataLevel::getRateState() { return store().getBool(kRateKey, false); }

int DataLevel::getLevelData(const int chapter, const int level, const int fallback) {
    // The first level ignores the caller's fallback: a missing record and a stored 4 both read as
    // 0, while stars are returned as stored.
    if (!isFirstLevel(chapter, level)) return store().getInt(levelKey(chapter, level), fallback);
    const int record = store().getInt(levelKey(chapter, level), kOpen);
    return record == kLocked ? kOpen : record;
}

void DataLevel::setLevelData(const int chapter, const int level, const int value) {
    // Written without comparing, so this can also lower a record; the check for a better result
    // belongs to the win path.
    store().setInt(levelKey(chapter, level), value);
    logRecord(chapter, level, value);
}

void DataLevel::setLevelRecord(const int chapter, const int level, const int value, const int score) {
    store().setInts({{levelKey(chapter, level), value}, {bestScoreKey(chapter, level), score}});
    logRecord(chapter, level, value);
}

int DataLevel::getBestScore(const int chapter, const int level) { return store().getInt(bestScoreKey(chapter, level), 0); }

void DataLevel::setBestScore(const int chapter, const int level, const int score) {
    store().setInt(bestScoreKey(chapter, level), score);
}

// Summed wide and capped, so absurd imported scores cannot wrap the total around.
int DataLevel::getAllScore() {
    // 384 levels of at most INT_MAX each add up to about 8.2e11, far inside long long. The clamp
    // must come before the cast to int.
    long long total = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter)
        for (int level = 1; level <= kLevelsPerChapter; ++level) total += getBestScore(chapter, level);
    return static_cast<int>(std::clamp<long long>(total, INT_MIN, INT_MAX));
}

void DataLevel::submitScore(const int total) { ADUtil::submitScore(total); }

void DataLevel::setDataForSuccess() {
    const int chapter = PlayState::GAME_CHARPTER;
    const int level = PlayState::GAME_LEVEL;
    Writes writes;
    addRecordIfBetter(writes, chapter, level, Flag::getStarRate());
    addBestScoreIfBetter(writes, chapter, level, Flag::num_usr_score);
    addUnlockOfNext(writes, chapter, level);
    if (!writes.empty()) store().setInts(writes);
    // Must follow the write, since getAllScore reads the store. It runs even when the win improved
    // nothing.
    submitScore(getAllScore());
}
