#pragma once

#include <string>

// The player's progress and switches in the game's settings store: each level's
// star record and best score, music and sound, whether the game was rated. Every
// read goes to the store; only the two sound switches are mirrored in Flag.
//
// Level records: 4 locked (or no record yet), 0 open and not won, 1..3 stars.
class DataLevel {
public:
    DataLevel() = delete;

    static constexpr int kChapters = 8;
    static constexpr int kLevelsPerChapter = 48;
    static constexpr int kLocked = 4;
    static constexpr int kOpen = 0;

    // "charpter<c>_level<l>" and "charpter<c>_level_best<l>".
    static std::string levelKey(int chapter, int level);
    static std::string bestScoreKey(int chapter, int level);

    // --- Switches ---
    static void setEnMusic(bool on);
    static void setEnSound(bool on);
    // Read the switch (on when never stored), mirror it in Flag and return it.
    static bool getEnMusic();
    static bool getEnSound();
    static void setRateState(bool rated);
    static bool getRateState();

    // --- Levels ---
    // The record, or `fallback` when there is none. Chapter 1 level 1 is never
    // locked, whatever is stored, so the game can always be played.
    static int getLevelData(int chapter, int level, int fallback);
    static void setLevelData(int chapter, int level, int value);
    static int getBestScore(int chapter, int level);
    static void setBestScore(int chapter, int level, int score);
    // Both of a level's values in one write, as the import copies them: half the
    // store's commits, and a level is never left with one value of the pair.
    static void setLevelRecord(int chapter, int level, int value, int score);
    // Sum of the best scores of every level of the eight chapters.
    static int getAllScore();
    // Hands a total to the activity's leaderboard.
    static void submitScore(int total);

    // Books the level just won (PlayState::GAME_CHARPTER/GAME_LEVEL): a better
    // star record, a better best score and the next level's unlocking go to the
    // store in one write, so a crash keeps all of the win or none of it. Then the
    // new total goes to the leaderboard.
    static void setDataForSuccess();
};
