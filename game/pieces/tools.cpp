/*
 * Judges the level from its goal counters and offers small helpers for candy and cell lists,
 * random numbers, sprites and logging. The verdict looks at the MoveBonus flags first, then walks
 * the goal table for a counter below its target, and weighs the remaining budget only when it
 * finds one. The table holds references into Flag, so a call reads the current counts and no copy
 * can go stale. The helpers keep no state of their own, but getRandom reseeds the C library's
 * generator, which any other user of std::rand shares.
 */
#include "pieces/tools.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "pieces/move_bonus.h"
#include "pieces/verdict.h"
#include "state/flag.h"

namespace {

// The goals in the order the verdict tests them.
const std::array<Tools::LevelGoal, 10> kGoals = {{
    {"V-score", "Score", Flag::num_usr_score, Flag::num_target_score},
    {"V-brick", "Bricks", Flag::num_usr_brick, Flag::num_target_brick},
    {"V-candy0", "Green candies", Flag::num_usr_candy0, Flag::num_target_candy0},
    {"V-candy1", "Red candies", Flag::num_usr_candy1, Flag::num_target_candy1},
    {"V-candy2", "Yellow candies", Flag::num_usr_candy2, Flag::num_target_candy2},
    {"V-candy3", "Purple candies", Flag::num_usr_candy3, Flag::num_target_candy3},
    {"V-f0", "Fruit", Flag::num_usr_fruit0, Flag::num_target_fruit0},
    {"V-f1", "Fruit", Flag::num_usr_fruit1, Flag::num_target_fruit1},
    {"V-cream", "Cream", Flag::num_usr_cream, Flag::num_target_cream},
    {"V-king", "Colour bombs", Flag::num_usr_king, Flag::num_target_king},
}};

constexpr int kCellCount = 81;
constexpr const char* kPrintHeader = "===========Print Array==============";
constexpr const char* kPrintDone = "===========Print DONE!==============";

bool holds(const std::vector<Candy*>& list, const Candy* candy) {
    return std::find(list.begin(), list.end(), candy) != list.end();
}

template <class T, class Print>
void printFramed(const std::vector<T>& list, Print print) {
    engine::log("%s", kPrintHeader);
    for (const T& item : list) print(item);
    engine::log("%s", kPrintDone);
}

}  // namespace

// A goal with target 0 passes at once, since 0 < 0 is false. The pointer leads into the static
// table, so it stays valid and its counts go on changing with play.
const Tools::LevelGoal* Tools::firstUnmetGoal() {
    for (const LevelGoal& goal : kGoals) {
        if (goal.reached < goal.target) return &goal;
    }
    return nullptr;
}

int Tools::Checker_GameState() {
    // The running bonus is tested before flag_movebonus: with both set, the level must play on
    // until the bonus has finished.
    if (MoveBonus::is_movebonus_doing) return Verdict::kPlayOn;
    if (MoveBonus::flag_movebonus) return Verdict::kWon;
    const LevelGoal* unmet = firstUnmetGoal();
    if (!unmet) return Verdict::kWon;
    engine::log("type:%s---:%d,%d", unmet->logName, unmet->reached, unmet->target);
    // The budget is read only after the goals, so a last move that completes the final goal wins
    // with 0 left, while 9 of 10 with 0 left loses.
    return Flag::num_usr_movetime == 0 ? Verdict::kLost : Verdict::kPlayOn;
}

// The test runs against the growing list, so repeats inside `second` are dropped too, while
// repeats already in `first` stay: {A, A} and {B, B} give {A, A, B}. Candies are compared by
// address, not by colour.
std::vector<Candy*> Tools::addAll(std::vector<Candy*> first, const std::vector<Candy*>& second) {
    for (Candy* candy : second) {
        if (!holds(first, candy)) first.push_back(candy);
    }
    return first;
}

std::vector<Candy*> Tools::fliterList(const std::vector<Candy*>& list) { return addAll({}, list); }

int Tools::getRandom(const int n) {
    // Unsigned sum: the generator's value plus the seconds may pass INT_MAX.
    const auto seconds = static_cast<unsigned>(engine::Director::instance().getTotalTime());
    std::srand(static_cast<unsigned>(std::rand()) + seconds);
    const int r = std::rand();
    // Zero is handled apart because a remainder by 0 is undefined. With n = 10 a raw 47 gives 7.
    return n == 0 ? r : r % n;
}

// Repeated or off-board entries of `hidden` change nothing: {0, 0, 95} gives 1..80.
std::vector<int> Tools::getVisibleList(const std::vector<int>& hidden) {
    std::vector<int> visible;
    for (int k = 0; k < kCellCount; ++k) {
        if (getIndexOfList(hidden, k) < 0) visible.push_back(k);
    }
    return visible;
}

int Tools::getIndexOfList(const std::vector<int>& list, const int value) {
    const auto found = std::find(list.begin(), list.end(), value);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

std::vector<std::string> Tools::getArray(const std::string& prefix) {
    std::vector<std::string> names;
    for (int digit = 0; digit <= 9; ++digit) {
        char name[256];
        std::snprintf(name, sizeof name, "%s%d.png", prefix.c_str(), digit);
        names.emplace_back(name);
    }
    return names;
}

engine::Sprite* Tools::makeSprite(engine::Node* parent, const std::string& name, const engine::Vec2 position,
                                  const bool fromTexture) {
    engine::Sprite* sprite = fromTexture ? Flag::getSpriteByTex(name) : Flag::getSprite(name);
    // Leaving here keeps the calls below off a null sprite, and `parent` gains no child.
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    sprite->setPosition(position);
    // Without a parent the sprite comes back unattached, and adding it to a node is left to the
    // caller.
    if (parent) parent->addChild(sprite);
    return sprite;
}

engine::Sprite* Tools::makeSprite(engine::Node* parent, const std::string& name, const engine::Vec2 position,
                                  const bool fromTexture, const bool stretchY) {
    engine::Sprite* sprite = makeSprite(parent, name, position, fromTexture);
    if (sprite && stretchY) sprite->setScaleY(Flag::scaleY);
    return sprite;
}

void Tools::printArray(const std::vector<std::string>& list) {
    printFramed(list, [](const std::string& item) { engine::log("%s", item.c_str()); });
}

void Tools::printArray(const std::vector<int>& list) {
    printFramed(list, [](const int item) { engine::log("%d", item); });
}

void Tools::printArray(const std::vector<engine::Vec2>& list) {
    printFramed(list, [](const engine::Vec2 item) { engine::log("(%f, %f)", item.x, item.y); });
}
