#pragma once

namespace levelgen {

// What a level is for in its chapter's curve.
enum class Role {
    Gentle,   // 1-1 … 1-10: the game is being learnt, nearly always won
    Typical,  // the chapter's ordinary level
    Hard,     // one in six or seven: a real fight, never two in a row
    Relief,   // right after a hard level, and a blocker's first level
    Finale,   // the game's last level
};

// The bot's win rate a level is budgeted for, and what its won plays should
// leave of the budget (as shares of it; their median).
struct Band {
    Role role = Role::Typical;
    double low = 0;  // win rate, 0 … 1
    double high = 1;
    double target = 0;  // what the budget aims at inside [low, high]
    double leftLow = 0;
    double leftHigh = 1;
};

Band bandOf(int chapter, int level);
// About how many moves the bot should need on a level: the chapters grow
// longer, hard levels longer still (a long fight spreads less from play to
// play, so a tight budget stays fair), reliefs and lessons shorter.
double aimedMoves(int chapter, int level);
bool isHard(int chapter, int level);
const char* roleName(Role role);

}  // namespace levelgen
