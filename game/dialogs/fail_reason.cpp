#include "dialogs/fail_reason.h"

#include <array>

#include "play/flag.h"
#include "play/label_common.h"

namespace {

struct UnmetGoal {
    const char* name;
    const int& reached;
    const int& target;
};

// The counted goals, after the score, in the verdict's order.
const std::array<UnmetGoal, 9> kCountedGoals = {{
    {"Bricks", Flag::num_usr_brick, Flag::num_target_brick},
    {"Green candies", Flag::num_usr_candy0, Flag::num_target_candy0},
    {"Red candies", Flag::num_usr_candy1, Flag::num_target_candy1},
    {"Yellow candies", Flag::num_usr_candy2, Flag::num_target_candy2},
    {"Purple candies", Flag::num_usr_candy3, Flag::num_target_candy3},
    {"Fruit", Flag::num_usr_fruit0, Flag::num_target_fruit0},
    {"Fruit", Flag::num_usr_fruit1, Flag::num_target_fruit1},
    {"Cream", Flag::num_usr_cream, Flag::num_target_cream},
    {"Colour bombs", Flag::num_usr_king, Flag::num_target_king},
}};

}  // namespace

std::string FailReason::headline(const int chapter, const int level) {
    std::string text = "Level " + LabelCommon::levelText(chapter, level);
    if (Flag::num_usr_movetime > 0) return text;
    return text + (Flag::flag_mode_move ? ": Out of moves" : ": Out of time");
}

std::string FailReason::firstUnmetGoal() {
    if (Flag::num_usr_score < Flag::num_target_score) {
        return "Score: " + LabelCommon::grouped(Flag::num_usr_score) + " of " + LabelCommon::grouped(Flag::num_target_score);
    }
    for (const UnmetGoal& goal : kCountedGoals) {
        if (goal.reached < goal.target) {
            return std::string(goal.name) + ": " + std::to_string(goal.target - goal.reached) + " left";
        }
    }
    return "";
}
