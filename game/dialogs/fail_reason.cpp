/*
 * Puts a lost level into words: one text names the level and the budget that ran out, the other
 * the first goal that Tools reports as unmet.
 */
#include "dialogs/fail_reason.h"

#include "labels/label_common.h"
#include "pieces/tools.h"
#include "state/flag.h"

std::string FailReason::headline(const int chapter, const int level) {
    std::string text = "Level " + LabelCommon::levelText(chapter, level);
    if (Flag::num_usr_movetime > 0) return text;
    return text + (Flag::flag_mode_move ? ": Out of moves" : ": Out of time");
}

std::string FailReason::firstUnmetGoal() {
    const Tools::LevelGoal* goal = Tools::firstUnmetGoal();
    if (!goal) return "";
    // The score is recognised by the address of its target, not by its name. Other goals show what
    // is missing: target 20 with 17 reached reads "3 left".
    if (&goal->target == &Flag::num_target_score)
        return "Score: " + LabelCommon::grouped(goal->reached) + " of " + LabelCommon::grouped(goal->target);
    return std::string(goal->name) + ": " + std::to_string(goal->target - goal->reached) + " left";
}
