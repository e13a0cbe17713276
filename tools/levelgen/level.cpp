/*
 * Writes a level as the text of its file. Each line is a padded tag followed by a bracketed body,
 * and the cell lists in the bodies go through one helper that shortens runs. Lists are told apart
 * by their place in the line, so the order of groups and lines is part of the format. Nothing is
 * checked or sorted here; the text shows the level as it is given.
 */
#include "level.h"

#include <string>

namespace levelgen {

namespace {

// Every line starts with a tag of this width.
std::string tagged(std::string tag, const std::string& rest) {
    // Pads "target" with seven spaces; a tag longer than 13 characters would be cut.
    tag.resize(13, ' ');
    return tag + rest + "\n";
}

std::string item(const std::string& label, const std::string& value) { return "(" + label + ":" + value + ")"; }

// Pairs stand side by side with no comma between them: (3,12)(5,20).
std::string pairsText(const std::vector<std::pair<int, int>>& pairs) {
    if (pairs.empty()) return "null";
    std::string text;
    for (const auto& [a, b] : pairs) text += "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    return text;
}

std::string orNull(const std::string& text) { return text.empty() ? "null" : text; }

std::string targetLine(const Level& level) {
    const std::array<int, 4>& c = level.candyGoals;
    // An empty exit list leaves bare parentheses here, not "null": (f0:0,f1:0,()).
    const std::string fruit = "(f0:" + std::to_string(level.fruit0) + ",f1:" + std::to_string(level.fruit1) + ",(" +
                              cellListText(level.fruitExits) + "))";
    const std::string candy = "(c0:" + std::to_string(c[0]) + ",c1:" + std::to_string(c[1]) +
                              ",c2:" + std::to_string(c[2]) + ",c3:" + std::to_string(c[3]) + ")";
    // The brick item is only y or n, read from the brick lists, while the other goals are written
    // as numbers.
    const std::string body = item("mode", level.moveMode ? "M" : "T") + "__" + item("num", std::to_string(level.budget)) +
                             "__" + item("score", std::to_string(level.scoreGoal)) + "__" +
                             item("color", std::to_string(level.colours)) + "__" +
                             item("brick", level.hasBricks() ? "y" : "n") + "__" + fruit + "__" + candy + "__" +
                             item("cream", std::to_string(level.creamGoal)) + "__" +
                             item("king", std::to_string(level.kingGoal));
    return tagged("target", "[" + body + "]");
}

// An empty list still writes "()", so that the groups after it keep their places.
std::string groups(const Level& level, std::initializer_list<Blocker> kinds) {
    std::string text;
    for (const Blocker kind : kinds) text += "(" + cellListText(level.list(kind)) + ")";
    return text;
}

std::string barrierLine(const Level& level) {
    using B = Blocker;
    // The groups of one blocker go from most layers to fewest. The two unused lists are written as
    // well, to hold their places.
    const std::string body =
        "brick:" + groups(level, {B::Brick2Layers, B::Brick1Layer}) + "__lock:" + groups(level, {B::Lock, B::LockUnused}) +
        "__ice:" + groups(level, {B::Ice2Layers, B::Ice1Layer}) +
        "__cream:" + groups(level, {B::Cream5Layers, B::Cream4Layers, B::Cream3Layers, B::Cream2Layers, B::Cream1Layer}) +
        "__virus:" + groups(level, {B::Virus, B::VirusShooter}) + "__cat:" + groups(level, {B::SmallCat, B::BigCat}) +
        "__wx:" + groups(level, {B::Wx, B::WxUnused});
    return tagged("barrier", "{" + body + "}");
}

std::string stickLine(const Level& level) {
    // "null" stands for no sticks at all. With sticks on one side only, the other group stays
    // empty, as in [(3,4)()].
    if (level.rightSticks.empty() && level.bottomSticks.empty()) return tagged("stick", "[null]");
    return tagged("stick", "[(" + cellListText(level.rightSticks) + ")(" + cellListText(level.bottomSticks) + ")]");
}

}  // namespace

// Only neighbours in the list are compared, so the cells should come in rising order for runs to
// be found. 3,4,5,9,10 becomes "3~5,9,10": the first run spans three cells and is shortened, the
// second has two and is written out.
std::string cellListText(const std::vector<int>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size();) {
        std::size_t end = i;
        while (end + 1 < cells.size() && cells[end + 1] == cells[end] + 1) ++end;
        if (!text.empty()) text += ",";
        if (end - i >= 2) {
            text += std::to_string(cells[i]) + "~" + std::to_string(cells[end]);
        } else {
            text += std::to_string(cells[i]);
            if (end > i) text += "," + std::to_string(cells[end]);
        }
        // Goes on after the run; the loop header has no step of its own.
        i = end + 1;
    }
    return text;
}

// The seven lines in file order, each ending in a newline, the last one included.
std::string levelText(const Level& level) {
    return targetLine(level) + barrierLine(level) +
           tagged("invisible", "[" + orNull(cellListText(cellsOf(level.hidden))) + "]") +
           tagged("door", "[" + pairsText(level.doors) + "]") + stickLine(level) +
           tagged("distop", "[" + orNull(cellListText(level.spawnStops)) + "]") +
           tagged("timer", "[" + pairsText(level.timers) + "]");
}

}  // namespace levelgen
