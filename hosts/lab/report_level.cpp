#include "lab/report_level.h"

#include <algorithm>
#include <array>
#include <map>

#include "board/cube.h"
#include "pieces/candy.h"
#include "play/flag.h"
#include "play/game_scene.h"

namespace lab {

namespace {

constexpr int kCells = GameScene::kLines * GameScene::kLines;

// The kinds in the order the table lists them.
constexpr std::array<const char*, 9> kKinds = {"brick", "ice",  "lock", "cream",     "virus",
                                               "virus shooter", "cat", "wx", "timer bomb"};

std::string kindOfBarrier(const std::string& sprite) {
    static const std::map<std::string, std::string> kKindOf = {
        {"b_ice_shang", "ice"},      {"b_ice_xia", "ice"},     {"b_lock", "lock"},
        {"b_cream1", "cream"},       {"b_cream2", "cream"},    {"b_cream3", "cream"},
        {"b_cream4", "cream"},       {"b_cream5", "cream"},    {"b_virus", "virus"},
        {"b_virus_shooter", "virus shooter"}, {"b_moveable1", "cat"}, {"b_moveable2", "cat"},
    };
    const auto found = kKindOf.find(sprite);
    return found != kKindOf.end() ? found->second : sprite;
}

// The kinds that stand in one cell: a cell may hold a brick under an iced wx piece.
std::vector<std::string> kindsIn(const Cube* cube) {
    std::vector<std::string> kinds;
    if (!cube->isExist()) return kinds;
    if (GameScene::array_bottom[cube->row][cube->col]) kinds.push_back("brick");
    if (const engine::Sprite* barrier = GameScene::array_barrier[cube->row][cube->col]) {
        kinds.push_back(kindOfBarrier(barrier->getName()));
    }
    if (const Candy* candy = GameScene::array_candy[cube->row][cube->col]) {
        if (candy->type == Candy::kWx) kinds.push_back("wx");
        if (candy->type == Candy::kTimerBomb) kinds.push_back("timer bomb");
    }
    return kinds;
}

std::vector<std::pair<std::string, int>> countBlockers() {
    std::map<std::string, int> counts;
    for (int k = 0; k < kCells; ++k) {
        for (const std::string& kind : kindsIn(GameScene::getCube(k))) ++counts[kind];
    }
    std::vector<std::pair<std::string, int>> blockers;
    for (const char* kind : kKinds) {
        if (const auto found = counts.find(kind); found != counts.end()) blockers.emplace_back(kind, found->second);
    }
    // A kind the list above does not know still shows, after the known ones.
    for (const auto& [kind, count] : counts) {
        if (std::find(kKinds.begin(), kKinds.end(), kind) == kKinds.end()) blockers.emplace_back(kind, count);
    }
    return blockers;
}

std::vector<std::pair<std::string, int>> readGoals() {
    const std::vector<std::pair<std::string, int>> all = {
        {"score", Flag::num_target_score},        {"bricks", Flag::num_target_brick},
        {"green", Flag::num_target_candy0},       {"red", Flag::num_target_candy1},
        {"yellow", Flag::num_target_candy2},      {"purple", Flag::num_target_candy3},
        {"fruit A", Flag::num_target_fruit0},     {"fruit B", Flag::num_target_fruit1},
        {"cream", Flag::num_target_cream},        {"colour bombs", Flag::num_target_king},
    };
    std::vector<std::pair<std::string, int>> goals;
    std::copy_if(all.begin(), all.end(), std::back_inserter(goals), [](const auto& goal) { return goal.second > 0; });
    return goals;
}

template <class Pairs>
std::string joined(const Pairs& pairs, const char* separator) {
    std::string text;
    for (const auto& [name, count] : pairs) {
        if (!text.empty()) text += separator;
        text += name + " " + std::to_string(count);
    }
    return text;
}

}  // namespace

LevelFacts readLevelFacts(const LevelRequest& request, std::ostream& log) {
    LevelFacts facts;
    facts.chapter = request.chapter;
    facts.level = request.level;
    LevelSession session(request, log);
    if (!session.open(facts.error)) return facts;
    facts.moveMode = Flag::flag_mode_move;
    facts.budget = Flag::num_target_movetime;
    facts.goals = readGoals();
    facts.blockers = countBlockers();
    return facts;
}

std::string modeName(const LevelFacts& facts) { return facts.moveMode ? "moves" : "time"; }

std::string budgetText(const LevelFacts& facts) {
    return std::to_string(facts.budget) + (facts.moveMode ? " moves" : " s");
}

std::string goalsText(const LevelFacts& facts) { return facts.goals.empty() ? "none" : joined(facts.goals, "; "); }

std::string blockersText(const LevelFacts& facts) {
    return facts.blockers.empty() ? "none" : joined(facts.blockers, ", ");
}

}  // namespace lab
