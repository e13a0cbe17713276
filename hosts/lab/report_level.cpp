/*
 * Opens one level, reads its mode, budget, goals and blockers out of the game's statics, and turns
 * them into text. `encodeFacts` and `decodeFacts` are a pair that carries the facts between
 * processes as one tab-separated line, so the order of the fields must change in both at once. The
 * remaining functions word the same facts for the report. A level that does not open still gives
 * facts: its chapter, its number and the error.
 */
#include "lab/report_level.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <sstream>

#include "board/blocker.h"
#include "board/cube.h"
#include "common/command_line.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

constexpr int kCells = GameScene::kLines * GameScene::kLines;

// The kinds in the order the table lists them.
constexpr std::array<const char*, 9> kKinds = {"brick",         "ice", "lock", "cream",     "virus",
                                               "virus shooter", "cat", "wx",   "timer bomb"};

const char* kindName(const BlockerKind kind) {
    switch (kind) {
        case BlockerKind::kBrick: return "brick";
        case BlockerKind::kLock: return "lock";
        case BlockerKind::kIce: return "ice";
        case BlockerKind::kCream: return "cream";
        case BlockerKind::kVirus: return "virus";
        case BlockerKind::kVirusShooter: return "virus shooter";
        case BlockerKind::kCat: return "cat";
    }
    // Reached by a value without a case above. "?" is not in `kKinds`, so `countBlockers` lists it
    // after the known kinds.
    return "?";
}

// A node in the barrier table that is no blocker still shows, by its name.
std::string kindOfBarrier(const engine::Sprite& barrier) {
    const Blocker* blocker = Blocker::of(&barrier);
    return blocker ? kindName(blocker->kind()) : barrier.getName();
}

// The kinds that stand in one cell: a cell may hold a brick under an iced wx piece.
std::vector<std::string> kindsIn(const Cube* cube) {
    std::vector<std::string> kinds;
    // A place outside the board's shape counts for nothing, whatever the tables hold there.
    if (!cube->isExist()) return kinds;
    // Shares its name with the brick of the barrier table, so both add to one count.
    if (GameScene::array_bottom[cube->row][cube->col]) kinds.push_back("brick");
    if (const engine::Sprite* barrier = GameScene::array_barrier[cube->row][cube->col]) {
        kinds.push_back(kindOfBarrier(*barrier));
    }
    if (const Candy* candy = GameScene::array_candy[cube->row][cube->col]) {
        if (candy->type == Candy::kWx) kinds.push_back("wx");
        if (candy->type == Candy::kTimerBomb) kinds.push_back("timer bomb");
    }
    return kinds;
}

std::vector<std::pair<std::string, int>> countBlockers() {
    // Counts kinds, not cells: four iced cells, one of them over a brick, give ice 4 and brick 1,
    // and the brick is listed first because `kKinds` sets the order.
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
        {"score", Flag::num_target_score},       {"bricks", Flag::num_target_brick},   {"green", Flag::num_target_candy0},
        {"red", Flag::num_target_candy1},        {"yellow", Flag::num_target_candy2},  {"purple", Flag::num_target_candy3},
        {"fruit A", Flag::num_target_fruit0},    {"fruit B", Flag::num_target_fruit1}, {"cream", Flag::num_target_cream},
        {"colour bombs", Flag::num_target_king},
    };
    std::vector<std::pair<std::string, int>> goals;
    // A target of 0 or less is no goal of this level and is left out; the rest keep the order
    // above.
    std::copy_if(all.begin(), all.end(), std::back_inserter(goals), [](const auto& goal) { return goal.second > 0; });
    return goals;
}

template <class Pairs>
std::string joined(const Pairs& pairs, const char* separator) {
    // With ", " as separator, brick 3 and ice 2 become "brick 3, ice 2".
    std::string text;
    for (const auto& [name, count] : pairs) {
        if (!text.empty()) text += separator;
        text += name + " " + std::to_string(count);
    }
    return text;
}

// Tabs, line breaks, ";" and "=" divide the encoded line, so inside a name or an error they become
// spaces. The text comes back readable but not exact: "a=b" returns as "a b".
std::string flattened(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == ';' || c == '='; }, ' ');
    return text;
}

// "name=count;name=count"
std::string encodeCounts(const std::vector<std::pair<std::string, int>>& counts) {
    std::string text;
    for (const auto& [name, count] : counts)
        text += (text.empty() ? "" : ";") + flattened(name) + "=" + std::to_string(count);
    return text;
}

bool decodeCounts(const std::string& text, std::vector<std::pair<std::string, int>>& counts) {
    // Empty text is a valid list with nothing in it, as for a level without blockers. An item
    // without "=" or with a count that is no whole number fails the lot, and the items before it
    // stay in `counts`.
    counts.clear();
    std::istringstream in(text);
    for (std::string item; std::getline(in, item, ';');) {
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) return false;
        const std::optional<int> count = host::parseWholeNumber(item.substr(equals + 1));
        if (!count) return false;
        counts.emplace_back(item.substr(0, equals), *count);
    }
    return true;
}

}  // namespace

LevelFacts readLevelFacts(const LevelRequest& request, std::ostream& log) {
    LevelFacts facts;
    facts.chapter = request.chapter;
    facts.level = request.level;
    LevelSession session(request, log);
    // The statics below describe this level while the session is open, so they are read before it
    // goes out of scope. On failure the error is filled in and the other facts keep their
    // defaults.
    if (!session.open(facts.error)) return facts;
    facts.moveMode = Flag::flag_mode_move;
    facts.budget = Flag::num_target_movetime;
    facts.goals = readGoals();
    facts.blockers = countBlockers();
    return facts;
}

std::string encodeFacts(const LevelFacts& facts) {
    // The fields are chapter, level, mode (1 for moves, 0 for time), budget, goals, blockers and
    // error. The error comes last, so a level that opened ends its line in a tab.
    return std::to_string(facts.chapter) + "\t" + std::to_string(facts.level) + "\t" + (facts.moveMode ? "1" : "0") +
           "\t" + std::to_string(facts.budget) + "\t" + encodeCounts(facts.goals) + "\t" + encodeCounts(facts.blockers) +
           "\t" + flattened(facts.error);
}

bool decodeFacts(const std::string& line, LevelFacts& facts) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    // `getline` gives no empty piece after a final tab, but does give one between two tabs, so a
    // line with neither blockers nor error still counts 6.
    if (fields.size() == 6) fields.emplace_back();  // no error: the line ends in its last tab
    if (fields.size() != 7) return false;
    const std::optional<int> chapter = host::parseWholeNumber(fields[0]), level = host::parseWholeNumber(fields[1]),
                             budget = host::parseWholeNumber(fields[3]);
    // Checked before anything is written, but the two lists are decoded last and can still fail
    // with the other fields set; after false the caller must not use `facts`.
    if (!chapter || !level || !budget || (fields[2] != "0" && fields[2] != "1")) return false;
    facts.chapter = *chapter;
    facts.level = *level;
    facts.moveMode = fields[2] == "1";
    facts.budget = *budget;
    facts.error = fields[6];
    return decodeCounts(fields[4], facts.goals) && decodeCounts(fields[5], facts.blockers);
}

std::string modeName(const LevelFacts& facts) { return facts.moveMode ? "moves" : "time"; }

std::string budgetText(const LevelFacts& facts) {
    return std::to_string(facts.budget) + (facts.moveMode ? " moves" : " s");
}

// An empty list is worded "none", so it does not look like a missing value.
std::string goalsText(const LevelFacts& facts) { return facts.goals.empty() ? "none" : joined(facts.goals, "; "); }

std::string blockersText(const LevelFacts& facts) {
    return facts.blockers.empty() ? "none" : joined(facts.blockers, ", ");
}

}  // namespace lab
