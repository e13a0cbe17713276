// levelgen: writes the 384 level files of the game.
//
//   levelgen write DIR    writes DIR/data<chapter>/data<level>.txt
//   levelgen check DIR    exit status 1 when a file in DIR differs from what would be written
//   levelgen summary      one line per level: outline size, colours, goals, blockers, budget
//   levelgen features     a table of how many levels of each chapter use each feature
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "budget.h"
#include "designer.h"
#include "syllabus.h"

namespace {

namespace fs = std::filesystem;
using levelgen::kChapters;
using levelgen::kLevelsPerChapter;

fs::path fileOf(const fs::path& dir, const int chapter, const int level) {
    return dir / ("data" + std::to_string(chapter)) / ("data" + std::to_string(level) + ".txt");
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int writeAll(const fs::path& dir) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        fs::create_directories(dir / ("data" + std::to_string(chapter)));
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            std::ofstream out(fileOf(dir, chapter, level), std::ios::binary);
            out << levelgen::levelFileText(chapter, level);
            if (!out) {
                std::cerr << "levelgen: cannot write " << fileOf(dir, chapter, level) << "\n";
                return 1;
            }
        }
    }
    return 0;
}

constexpr int kStaleNamed = 10;  // files named before the count

int checkAll(const fs::path& dir) {
    int stale = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const fs::path path = fileOf(dir, chapter, level);
            if (readFile(path) == levelgen::levelFileText(chapter, level)) continue;
            if (++stale <= kStaleNamed) std::cerr << "levelgen: " << path.string() << " is not what the generator writes\n";
        }
    }
    if (stale > 0) std::cerr << "levelgen: " << stale << " stale level files; run levelgen write " << dir.string() << "\n";
    return stale > 0 ? 1 : 0;
}

std::string goalsOf(const levelgen::Level& level) {
    std::string goals;
    const auto add = [&](const std::string& name, const int count) {
        if (count > 0) goals += " " + name + std::to_string(count);
    };
    for (int slot = 0; slot < 4; ++slot) add("c" + std::to_string(slot) + ":", level.candyGoals[static_cast<std::size_t>(slot)]);
    add("brick:", static_cast<int>(level.list(levelgen::Blocker::Brick2Layers).size() +
                                   level.list(levelgen::Blocker::Brick1Layer).size()));
    add("cream:", level.creamGoal);
    add("fruit:", level.fruit0 + level.fruit1);
    add("king:", level.kingGoal);
    return goals;
}

// The estimate's parts, rounded, for the goals the level sets.
std::string estimateText(const levelgen::MoveEstimate& e) {
    std::string text = " (";
    const auto add = [&](const char* name, const double moves) {
        if (moves > 0) text += std::string(text.size() > 2 ? " " : "") + name + std::to_string(static_cast<int>(std::lround(moves)));
    };
    add("score", e.score);
    add("candy", e.candy);
    add("brick", e.brick);
    add("cream", e.cream);
    add("fruit", e.fruit);
    add("king", e.king);
    add("virus", e.viruses);
    return text + ")";
}

int summary() {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const levelgen::Recipe recipe = levelgen::recipeFor(chapter, level);
            std::cout << chapter << "-" << level << " d=" << static_cast<int>(recipe.difficulty * 100);
            const std::optional<levelgen::Level> drawn = levelgen::drawnLevel(chapter, level);
            if (!drawn) {
                std::cout << " written by hand\n";
                continue;
            }
            const int cells = levelgen::kCellCount - static_cast<int>(drawn->hidden.count());
            std::cout << " cells=" << cells << " colours=" << drawn->colours << (drawn->moveMode ? " moves=" : " seconds=")
                      << drawn->budget << " needs=" << static_cast<int>(std::lround(levelgen::movesNeeded(*drawn)))
                      << estimateText(levelgen::estimateMoves(*drawn)) << " |";
            for (const levelgen::Feature feature : recipe.features) std::cout << " " << levelgen::featureName(feature);
            std::cout << " |" << goalsOf(*drawn) << "\n";
        }
    }
    return 0;
}

// Counted from the drawn boards, so a blocker that found no room is not counted.
int featureTable() {
    using levelgen::Feature;
    constexpr Feature kAll[] = {Feature::Ice,   Feature::Lock,    Feature::Brick,      Feature::Fruit, Feature::Cream,
                                Feature::Cat,   Feature::Wx,      Feature::Virus,      Feature::Shooter,
                                Feature::ThickCream, Feature::Door, Feature::Stick,    Feature::Timer, Feature::SpawnStop};
    std::cout << "| chapter |";
    for (const Feature f : kAll) std::cout << " " << levelgen::featureName(f) << " |";
    std::cout << " timed | timed with timer bombs | fruit with other blockers |\n|---|";
    for (std::size_t i = 0; i < std::size(kAll) + 3; ++i) std::cout << "---|";
    std::cout << "\n";
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        std::map<Feature, int> uses;
        int timed = 0, timedBombs = 0, fruitMixed = 0;
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const std::optional<levelgen::Level> drawn = levelgen::drawnLevel(chapter, level);
            if (!drawn) continue;
            const std::set<Feature> features = levelgen::featuresOf(*drawn);
            for (const Feature f : features) ++uses[f];
            timed += !drawn->moveMode;
            timedBombs += !drawn->moveMode && features.count(Feature::Timer);
            const std::size_t creams = features.count(Feature::ThickCream);  // thick cream counts as cream as well
            fruitMixed += features.count(Feature::Fruit) && features.size() - creams > 1;
        }
        std::cout << "| " << chapter << " |";
        for (const Feature f : kAll) std::cout << " " << uses[f] << " |";
        std::cout << " " << timed << " | " << timedBombs << " | " << fruitMixed << " |\n";
    }
    std::cout << "\nLevels kept as written by hand (1-1, 1-2, 1-3, 3-12) are not counted; thick cream counts as cream too.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "write" && argc == 3) return writeAll(argv[2]);
        if (command == "check" && argc == 3) return checkAll(argv[2]);
        if (command == "summary" && argc == 2) return summary();
        if (command == "features" && argc == 2) return featureTable();
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: levelgen write DIR | levelgen check DIR | levelgen summary | levelgen features\n";
    return 2;
}
