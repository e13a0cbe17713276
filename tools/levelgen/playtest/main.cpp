// levelgen-playtest: plays levels with a greedy player to see whether their
// budgets can be met. A report for level designers, not a test: the player is
// short-sighted, so a level it wins now and then is within a person's reach.
//
//   levelgen-playtest ASSETS [CHAPTER [LEVEL]] [--seeds N]
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/level_player.h"
#include "greedy_player.h"
#include "lab/level_session.h"
#include "state/flag.h"

namespace {

// A timed level ends on its clock; this bounds a player who could go on forever.
constexpr int kMostMoves = 200;

struct Outcome {
    bool won = false;
    int movesUsed = 0;
    std::string left;  // the goals still open when play stopped
};

// Goals not met, as "name have/want".
std::string openGoals() {
    struct Goal {
        const char* name;
        int have, want;
    };
    const Goal goals[] = {
        {"score", Flag::num_usr_score, Flag::num_target_score}, {"brick", Flag::num_usr_brick, Flag::num_target_brick},
        {"c0", Flag::num_usr_candy0, Flag::num_target_candy0},  {"c1", Flag::num_usr_candy1, Flag::num_target_candy1},
        {"c2", Flag::num_usr_candy2, Flag::num_target_candy2},  {"c3", Flag::num_usr_candy3, Flag::num_target_candy3},
        {"f0", Flag::num_usr_fruit0, Flag::num_target_fruit0},  {"f1", Flag::num_usr_fruit1, Flag::num_target_fruit1},
        {"cream", Flag::num_usr_cream, Flag::num_target_cream}, {"king", Flag::num_usr_king, Flag::num_target_king},
    };
    std::string text;
    for (const Goal& goal : goals) {
        if (goal.have < goal.want)
            text += std::string(" ") + goal.name + " " + std::to_string(goal.have) + "/" + std::to_string(goal.want);
    }
    return text;
}

Outcome playOnce(const std::string& assets, const int chapter, const int level, const unsigned seed) {
    std::ostringstream log;
    lab::LevelSession session({assets, chapter, level, seed}, log);
    std::string error;
    if (!session.open(error)) return {};
    host::LevelPlayer player;
    if (!player.closeGoalDialog() || !player.settle()) return {};
    int moves = 0;
    const playtest::GreedyPlayer greedy;
    std::vector<playtest::Swap> refused;
    while (player.ended() == host::LevelPlayer::Ended::No && moves < kMostMoves) {
        const auto swap = greedy.chooseSwap(refused);
        const int counted = Flag::flag_boom_swaptimes;
        if (!swap || !player.swipe(swap->row, swap->col, swap->direction) || !player.settle()) break;
        if (Flag::flag_boom_swaptimes == counted) {
            refused.push_back(*swap);
            continue;
        }
        refused.clear();
        ++moves;
    }
    // The move bonus spends what is left after a win, so count the swaps made.
    return {player.ended() == host::LevelPlayer::Ended::Won, moves, openGoals()};
}

int budgetOf(const std::string& assets, const int chapter, const int level) {
    std::ostringstream log;
    lab::LevelSession session({assets, chapter, level, 0}, log);
    std::string error;
    return session.open(error) ? Flag::num_usr_movetime : -1;
}

void report(const std::string& assets, const int chapter, const int level, const int seeds) {
    int wins = 0, movesOnWins = 0;
    std::string losses;
    for (int seed = 1; seed <= seeds; ++seed) {
        const Outcome outcome = playOnce(assets, chapter, level, static_cast<unsigned>(seed));
        wins += outcome.won;
        if (outcome.won) movesOnWins += outcome.movesUsed;
        else losses += " |" + outcome.left;
    }
    std::cout << chapter << "-" << level << " budget " << budgetOf(assets, chapter, level) << " won " << wins << "/"
              << seeds;
    if (wins > 0) std::cout << " moves " << movesOnWins / wins;
    std::cout << losses << "\n" << std::flush;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        int seeds = 3;
        if (args.size() >= 2 && args[args.size() - 2] == "--seeds") {
            seeds = std::stoi(args.back());
            args.resize(args.size() - 2);
        }
        if (args.empty() || args.size() > 3 || seeds < 1) throw std::invalid_argument("usage");
        const int firstChapter = args.size() >= 2 ? std::stoi(args[1]) : 1;
        const int lastChapter = args.size() >= 2 ? firstChapter : 8;
        const int firstLevel = args.size() == 3 ? std::stoi(args[2]) : 1;
        const int lastLevel = args.size() == 3 ? firstLevel : 48;
        for (int chapter = firstChapter; chapter <= lastChapter; ++chapter) {
            for (int level = firstLevel; level <= lastLevel; ++level) report(args[0], chapter, level, seeds);
        }
        return 0;
    } catch (const std::logic_error&) {
        std::cerr << "usage: levelgen-playtest ASSETS [CHAPTER [LEVEL]] [--seeds N]\n";
        return 2;
    }
}
