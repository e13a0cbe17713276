#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class Candy;

// Static helpers shared across the game: the verdict on a settled board, the
// candy-list operations match finding rests on, the random source, and sprites.
class Tools {
public:
    Tools() = delete;

    // A Verdict (pieces/verdict.h): keep playing, level lost, or level won (or
    // the move bonus has started).
    static int Checker_GameState();

    // A goal of the level: its name in the verdict's log line, its name for the
    // player, and its counter and target.
    struct LevelGoal {
        const char* logName;
        const char* name;
        const int& reached;
        const int& target;
    };
    // The first goal not yet met, in the order the verdict tests them (the
    // score first); null when every goal is met.
    static const LevelGoal* firstUnmetGoal();

    // `first` followed by every candy of `second` it does not hold yet, in `second`'s order.
    static std::vector<Candy*> addAll(std::vector<Candy*> first, const std::vector<Candy*>& second);
    // The same candies without repeats, each at its first occurrence.
    static std::vector<Candy*> fliterList(const std::vector<Candy*>& list);

    // A fresh pseudo-random number: the raw value for n = 0, else its remainder by n.
    // Reseeds from the game clock on every call, so a run replays from its seed.
    static int getRandom(int n);

    // The cell indices 0..80 that `hidden` does not name, ascending.
    static std::vector<int> getVisibleList(const std::vector<int>& hidden);
    // Index of the first `value` in `list`, or -1.
    static int getIndexOfList(const std::vector<int>& list, int value);
    // "<prefix>0.png" .. "<prefix>9.png": the pictures of a digit font made of sprites.
    static std::vector<std::string> getArray(const std::string& prefix);

    // A sprite from a picture file (`fromTexture`) or a sheet frame, added to
    // `parent` at `position`, anchored at its middle; null when there is no picture.
    static engine::Sprite* makeSprite(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                      bool fromTexture);
    // The same, stretched vertically by the screen's height factor when `stretchY`.
    static engine::Sprite* makeSprite(engine::Node* parent, const std::string& name, engine::Vec2 position,
                                      bool fromTexture, bool stretchY);

    // Diagnostics: the elements to the log, framed by a header and a closing line.
    static void printArray(const std::vector<std::string>& list);
    static void printArray(const std::vector<int>& list);
    static void printArray(const std::vector<engine::Vec2>& list);
};
