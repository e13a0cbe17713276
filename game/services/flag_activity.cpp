// Flag's questions to the app's activity about the earlier app version's data.
#include "engine/services/bridge.h"
#include "services/ad_util.h"
#include "state/flag.h"

namespace {

constexpr const char* kAsksInt = "()I";
constexpr const char* kAsksIntOfLevel = "(II)I";
// Without an answer the first level is open and unplayed, every other locked.
constexpr int kFirstLevelRecord = 0;
constexpr int kLockedRecord = 4;

int askStatic(const char* method, const char* signature, const std::vector<int>& args, const int fallback) {
    return engine::Bridge::instance().callStaticInt(ADUtil::kActivityClass, method, signature, args, fallback);
}

}  // namespace

int Flag::getData_1_1() { return askStatic("getData_1_1", kAsksInt, {}, 0); }

int Flag::get_Y_Button() { return askStatic("get_Y_Button", kAsksInt, {}, 0); }

int Flag::getData_Level(const int chapter, const int level) {
    const bool firstLevel = chapter == 1 && level == 1;
    const int fallback = firstLevel ? kFirstLevelRecord : kLockedRecord;
    return askStatic("getData_Level", kAsksIntOfLevel, {chapter, level}, fallback);
}

int Flag::getData_BestScore(const int chapter, const int level) {
    return askStatic("getData_BestScore", kAsksIntOfLevel, {chapter, level}, 0);
}
