// levelgen: writes the 384 level files of the game, each budget set from the
// bot's plays on record (measurements.txt, made by levelgen-measure).
//
//   levelgen write DIR    writes DIR/data<chapter>/data<level>.txt
//   levelgen check DIR    exit status 1 when a file in DIR differs from what would be written,
//                         or a level's draft has no measurement on record
//   levelgen summary      one line per level: outline size, colours, goals, blockers, band, budget
//   levelgen features     a table of how many levels of each chapter use each feature
//
// Each takes --measurements FILE in place of the committed record.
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
#include <vector>

#include "bands.h"
#include "budget.h"
#include "designer.h"
#include "measurement.h"
#include "syllabus.h"

namespace {

namespace fs = std::filesystem;
using levelgen::kChapters;
using levelgen::kLevelsPerChapter;

// Chapter 2, level 17 is DIR/data2/data17.txt.
fs::path fileOf(const fs::path& dir, const int chapter, const int level) {
    return dir / ("data" + std::to_string(chapter)) / ("data" + std::to_string(level) + ".txt");
}

// Binary mode keeps line ends as they are, so the comparison in checkAll() is byte for byte. A
// file that cannot be opened reads as empty text, and so a missing level file counts as stale.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr const char* kRemeasure =
    "run 'make levels' (levelgen-measure lets the bot play every new draft, then levelgen write assets)";

// Stops at the first failure and leaves the files written up to then in place. A level without a
// measurement ends the run too, through the exception main() catches.
int writeAll(const fs::path& dir, const levelgen::MeasurementBook& book) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        fs::create_directories(dir / ("data" + std::to_string(chapter)));
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            // The text is made before the file is opened. Opening empties the file, so a level
            // that throws here leaves its old file untouched.
            const std::string text = levelgen::levelFileText(chapter, level, book);
            std::ofstream out(fileOf(dir, chapter, level), std::ios::binary);
            out << text;
            // Catches a failed opening as well, since writing to such a stream leaves it in error.
            if (!out) {
                std::cerr << "levelgen: cannot write " << fileOf(dir, chapter, level) << "\n";
                return 1;
            }
        }
    }
    return 0;
}

// The limit holds for each kind by itself: up to ten unmeasured levels and ten stale files are
// named.
constexpr int kStaleNamed = 10;  // files named before the count

// Goes through all levels even after a difference, so that one run gives the full counts.
int checkAll(const fs::path& dir, const levelgen::MeasurementBook& book) {
    int stale = 0, unmeasured = 0;
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const fs::path path = fileOf(dir, chapter, level);
            std::string text;
            try {
                text = levelgen::levelFileText(chapter, level, book);
            } catch (const std::runtime_error& e) {
                // Any runtime_error is counted here, also one from a level that could not be
                // drawn. Other exceptions leave the loop and end the run in main().
                if (++unmeasured <= kStaleNamed) std::cerr << "levelgen: " << e.what() << "\n";
                // Without a text there is nothing to compare, so a level is counted as unmeasured
                // or stale, never as both.
                continue;
            }
            if (readFile(path) == text) continue;
            if (++stale <= kStaleNamed)
                std::cerr << "levelgen: " << path.string() << " is not what the generator writes\n";
        }
    }
    if (unmeasured > 0) {
        std::cerr << "levelgen: " << unmeasured << " levels changed since the bot measured them; " << kRemeasure << "\n";
    }
    if (stale > 0) {
        std::cerr << "levelgen: " << stale << " stale level files; run levelgen write " << dir.string() << " (or "
                  << kRemeasure << ")\n";
    }
    return stale + unmeasured > 0 ? 1 : 0;
}

// Each goal brings its own leading space and zeros are left out, as in " c0:80 c2:80 king:1"; a
// level without goals gives an empty string.
std::string goalsOf(const levelgen::Level& level) {
    std::string goals;
    const auto add = [&](const std::string& name, const int count) {
        if (count > 0) goals += " " + name + std::to_string(count);
    };
    for (int slot = 0; slot < 4; ++slot)
        add("c" + std::to_string(slot) + ":", level.candyGoals[static_cast<std::size_t>(slot)]);
    // A level has no number for its brick goal, so the cells of both brick lists are added up.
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
        // The text starts with two characters, " (", so a longer one already holds a part and
        // needs a space first. 11.6 for score and 20.2 for candy give " (score12 candy20)".
        if (moves > 0)
            text += std::string(text.size() > 2 ? " " : "") + name + std::to_string(static_cast<int>(std::lround(moves)));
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

// Shows two budgets for a measured level: the one chosen from the bot's plays, and further on the
// plan's estimate of the same draft.
int summary(const levelgen::MeasurementBook& book) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const levelgen::Recipe recipe = levelgen::recipeFor(chapter, level);
            // Percentages of difficulty and band are cut, not rounded: 0.678 shows as 67.
            std::cout << chapter << "-" << level << " d=" << static_cast<int>(recipe.difficulty * 100);
            const levelgen::Band band = levelgen::bandOf(chapter, level);
            std::cout << " " << levelgen::roleName(band.role) << " " << static_cast<int>(band.low * 100) << "-"
                      << static_cast<int>(band.high * 100) << "%";
            const levelgen::LoopStep step = levelgen::loopStep(chapter, level, book);
            // The settled draft, or else the one waiting to be measured, or else the first. The
            // board shown below is this same draft.
            const int draw = step.settled ? step.settled->proposal.draw : step.needs ? step.needs->draw : 0;
            if (step.settled) {
                const levelgen::BudgetChoice& c = step.settled->choice;
                // Rounding to thousandths before dividing keeps one decimal: a win rate of 0.4567
                // becomes 457, then 45.7%.
                std::cout << " draw=" << step.settled->proposal.draw << " budget=" << c.budget
                          << " bot=" << static_cast<int>(std::lround(c.winRate * 1000)) / 10.0 << "%"
                          << " left=" << static_cast<int>(std::lround(c.leftMedian * 100)) << "%"
                          << (c.inBand ? "" : " OUTSIDE") << (c.leftInRange ? "" : " LEFT");
            } else {
                std::cout << " draw=" << draw << " unmeasured";
            }
            // The board is drawn anew, so its budget is the estimate; that is why the line says
            // "(plan)".
            const std::optional<levelgen::Level> drawn = levelgen::drawnLevel(chapter, level, draw);
            if (!drawn) {
                std::cout << " written by hand\n";
                continue;
            }
            const int cells = levelgen::kCellCount - static_cast<int>(drawn->hidden.count());
            std::cout << " cells=" << cells << " colours=" << drawn->colours << (drawn->moveMode ? " moves=" : " seconds=")
                      << drawn->budget << " (plan) needs=" << static_cast<int>(std::lround(levelgen::movesNeeded(*drawn)))
                      << estimateText(levelgen::estimateMoves(*drawn)) << " |";
            // These are the blockers the recipe asks for, not a reading of the board.
            for (const levelgen::Feature feature : recipe.features) std::cout << " " << levelgen::featureName(feature);
            std::cout << " |" << goalsOf(*drawn) << "\n";
        }
    }
    return 0;
}

// Counted from the drawn boards, so a blocker that found no room is not counted.
int featureTable() {
    using levelgen::Feature;
    // Sets the columns and their order. A feature not listed here would be counted but not shown.
    constexpr Feature kAll[] = {Feature::Ice,  Feature::Lock,  Feature::Brick, Feature::Fruit,    Feature::Cream,
                                Feature::Cat,  Feature::Wx,    Feature::Virus, Feature::Shooter,  Feature::ThickCream,
                                Feature::Door, Feature::Stick, Feature::Timer, Feature::SpawnStop};
    std::cout << "| chapter |";
    for (const Feature f : kAll) std::cout << " " << levelgen::featureName(f) << " |";
    std::cout << " timed | timed with timer bombs | fruit with other blockers |\n|---|";
    // One rule for each feature and three for the closing columns; the chapter column has had its
    // own in the line above.
    for (std::size_t i = 0; i < std::size(kAll) + 3; ++i) std::cout << "---|";
    std::cout << "\n";
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        std::map<Feature, int> uses;
        int timed = 0, timedBombs = 0, fruitMixed = 0;
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            // Takes draw 0 and never asks the measurements, so the table can be made without a
            // record. It may therefore describe another draft than the one whose file is written.
            const std::optional<levelgen::Level> drawn = levelgen::drawnLevel(chapter, level);
            if (!drawn) continue;
            const std::set<Feature> features = levelgen::featuresOf(*drawn);
            for (const Feature f : features) ++uses[f];
            timed += !drawn->moveMode;
            timedBombs += !drawn->moveMode && features.count(Feature::Timer);
            const std::size_t creams = features.count(Feature::ThickCream);  // thick cream counts as cream as well
            // The size includes fruit itself, so more than one means company. Fruit with thick
            // cream gives three features, less one for the double count, which leaves two and is
            // mixed; fruit alone leaves one. Doors, sticks and spawn stops count as company too.
            fruitMixed += features.count(Feature::Fruit) && features.size() - creams > 1;
        }
        std::cout << "| " << chapter << " |";
        // A feature no level uses is not in the map yet; looking it up adds it as 0.
        for (const Feature f : kAll) std::cout << " " << uses[f] << " |";
        std::cout << " " << timed << " | " << timedBombs << " | " << fruitMixed << " |\n";
    }
    std::cout
        << "\nLevels kept as written by hand (1-1, 1-2, 1-3, 3-12) are not counted; thick cream counts as cream too.\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    // The default path is a macro that has to be defined when this file is compiled.
    std::string measurements = LEVELGEN_MEASUREMENTS;
    // The option is recognised only as the last two arguments. It is taken off here so that the
    // argument counts below see just the command and its directory.
    if (args.size() >= 2 && args[args.size() - 2] == "--measurements") {
        measurements = args.back();
        args.resize(args.size() - 2);
    }
    const std::string command = args.empty() ? "" : args[0];
    try {
        levelgen::MeasurementBook book;
        std::string error;
        // A record that does not exist is no error: the book stays empty and the commands report
        // levels as unmeasured where it matters. One that exists but cannot be read stops the run
        // before anything is written.
        if (fs::exists(measurements) && !book.read(readFile(measurements), error)) {
            std::cerr << "levelgen: " << measurements << ": " << error << "\n";
            return 1;
        }
        // The number of arguments must match exactly; otherwise control falls through to the usage
        // text.
        if (command == "write" && args.size() == 2) return writeAll(args[1], book);
        if (command == "check" && args.size() == 2) return checkAll(args[1], book);
        if (command == "summary" && args.size() == 1) return summary(book);
        if (command == "features" && args.size() == 1) return featureTable();
    } catch (const std::exception& e) {
        // Takes what the commands let through, such as a level without a measurement during write
        // or a directory that cannot be created.
        std::cerr << "levelgen: " << e.what() << "\n";
        return 1;
    }
    std::cerr << "usage: levelgen write DIR | levelgen check DIR | levelgen summary | levelgen features"
                 "  [--measurements FILE]\n";
    // 2 means a wrong call, which a script can tell from 1, a failed or stale result.
    return 2;
}
