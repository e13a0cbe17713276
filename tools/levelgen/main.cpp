// levelgen: writes the 384 level files of the game.
//
//   levelgen write DIR    writes DIR/data<chapter>/data<level>.txt
//   levelgen check DIR    exit status 1 when a file in DIR differs from what would be written
//   levelgen summary      one line per level: outline size, colours, goals, blockers, budget
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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

int checkAll(const fs::path& dir) {
    int stale = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const fs::path path = fileOf(dir, chapter, level);
            if (readFile(path) == levelgen::levelFileText(chapter, level)) continue;
            std::cerr << "levelgen: " << path.string() << " is not what the generator writes\n";
            ++stale;
        }
    }
    if (stale > 0) std::cerr << "levelgen: " << stale << " stale level files; run levelgen write " << dir.string() << "\n";
    return stale > 0 ? 1 : 0;
}

int summary() {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const levelgen::Recipe recipe = levelgen::recipeFor(chapter, level);
            std::string features;
            for (const levelgen::Feature feature : recipe.features) features += " " + levelgen::featureName(feature);
            std::string text = levelgen::levelFileText(chapter, level);
            const std::string target = text.substr(0, text.find('\n'));
            std::cout << chapter << "-" << level << " d=" << static_cast<int>(recipe.difficulty * 100) << features
                      << " | " << target.substr(14) << "\n";
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    try {
        if (command == "write" && argc == 3) return writeAll(argv[2]);
        if (command == "check" && argc == 3) return checkAll(argv[2]);
        if (command == "summary" && argc == 2) return summary();
    } catch (const std::exception& e) {
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: levelgen write DIR | levelgen check DIR | levelgen summary\n";
    return 2;
}
