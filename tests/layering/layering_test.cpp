// The project's layers, read from its own sources: the game's folders include
// only their own layer and the layers under it, the game includes no platform
// header, and the engine knows nothing of the game. docs/ARCHITECTURE.md says
// why the layers are as they are.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The game's folders from the bottom up. A file may include its own folder's
// layer and the layers under it; folders of one layer may include each other.
struct Layer {
    std::vector<std::string> folders;
    bool engine;  // may include the engine
};
const std::vector<Layer> kGameLayers = {
    {{"rules"}, false},           // the rules over a plain board model
    {{"state"}, true},            // Flag, PlayState, Art: what every part reads
    {{"labels"}, true},           // bitmap-font labels
    {{"level"}, true},            // the level-file reader
    {{"services"}, true},         // progress store and the activity bridge
    {{"board", "pieces"}, true},  // a cell holds its candy, a candy's crush hits its cell
    {{"dialogs"}, true},          // the layers over the board
    {{"play"}, true},             // the play layer and its pieces
    {{"app"}, true},              // the scenes around a level
};

// Standard headers the game leaves to the engine: files, threads and the clock
// go through it, so a run replays from its seed in every host.
const std::set<std::string> kEngineOnlyStd = {"filesystem",         "fstream", "iostream", "thread", "mutex",
                                              "condition_variable", "future",  "chrono",   "ctime",  "csignal"};

struct Include {
    std::string file;  // from the root
    int line;
    std::string target;
    bool quoted;
};

std::vector<Include> includesUnder(const fs::path& root, const std::string& dir) {
    static const std::regex directive(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    if (!fs::is_directory(root / dir)) return found;
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path);
        std::string text;
        for (int number = 1; std::getline(in, text); ++number) {
            std::smatch match;
            if (std::regex_search(text, match, directive)) {
                found.push_back({fs::relative(path, root).generic_string(), number, match[2], match[1] == "\""});
            }
        }
    }
    return found;
}

std::string firstPart(const std::string& path) { return path.substr(0, path.find('/')); }

// The layer of a game folder, or -1 for a folder no layer names.
int layerOf(const std::string& folder) {
    for (std::size_t i = 0; i < kGameLayers.size(); ++i) {
        const std::vector<std::string>& folders = kGameLayers[i].folders;
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) return static_cast<int>(i);
    }
    return -1;
}

std::string at(const Include& include) { return include.file + ":" + std::to_string(include.line) + ": "; }

bool isPlatformHeader(const std::string& name) {
    return name.rfind("SDL", 0) == 0 || name == "jni.h" || name.rfind("emscripten", 0) == 0;
}

// Every include of game/ that leaves its layer, and every platform header it takes.
std::vector<std::string> gameFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const Include& include : includesUnder(root, "game")) {
        const std::string from = firstPart(include.file.substr(std::string("game/").size()));
        const int own = layerOf(from);
        if (own < 0) {
            faults.push_back(at(include) + "game/" + from + "/ has no layer");
            continue;
        }
        if (!include.quoted) {
            const bool standard = include.target.find_first_of("./") == std::string::npos;
            if (!standard || kEngineOnlyStd.count(include.target)) {
                faults.push_back(at(include) + "<" + include.target + "> is the engine's to use");
            }
            continue;
        }
        const std::string to = firstPart(include.target);
        if (to == "engine") {
            if (!kGameLayers[static_cast<std::size_t>(own)].engine) {
                faults.push_back(at(include) + "game/" + from + "/ takes no engine");
            } else if (include.target.rfind("engine/backend/", 0) == 0) {
                faults.push_back(at(include) + include.target + " is a backend's, for the hosts");
            }
            continue;
        }
        const int theirs = layerOf(to);
        if (theirs < 0) {
            faults.push_back(at(include) + include.target + " is no folder of the game");
        } else if (theirs > own) {
            faults.push_back(at(include) + include.target + " lies above game/" + from + "/");
        }
    }
    return faults;
}

// Every include of engine/ that reaches the game, and every platform header outside the backends.
std::vector<std::string> engineFaults(const fs::path& root) {
    std::vector<std::string> faults;
    for (const Include& include : includesUnder(root, "engine")) {
        if (include.quoted && firstPart(include.target) != "engine") {
            faults.push_back(at(include) + include.target + " is not the engine's");
        }
        const bool backend = include.file.rfind("engine/backend/", 0) == 0;
        if (!include.quoted && isPlatformHeader(include.target) && !backend) {
            faults.push_back(at(include) + "<" + include.target + "> belongs in a backend");
        }
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

const fs::path kSources = GLIMMORA_SOURCES;
const fs::path kBroken = fs::path(GLIMMORA_FIXTURES) / "layering";

TEST(Layering, EveryGameFolderIncludesOnlyItsLayerAndThoseUnderIt) {
    const std::vector<std::string> faults = gameFaults(kSources);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    EXPECT_GT(includesUnder(kSources, "game").size(), 100u) << "the game's sources were not found";
}

TEST(Layering, TheEngineKnowsNoGameAndOnlyItsBackendsTakePlatformHeaders) {
    const std::vector<std::string> faults = engineFaults(kSources);
    EXPECT_TRUE(faults.empty()) << joined(faults);
    EXPECT_GT(includesUnder(kSources, "engine").size(), 100u) << "the engine's sources were not found";
}

// A small tree with one fault of each kind, so the checks above are seen to catch them.
TEST(Layering, ABrokenTreeIsReportedFaultByFault) {
    EXPECT_EQ(joined(gameFaults(kBroken)),
              "game/board/reaches_up.h:2: <SDL.h> is the engine's to use\n"
              "game/board/reaches_up.h:3: <unistd.h> is the engine's to use\n"
              "game/board/reaches_up.h:4: <thread> is the engine's to use\n"
              "game/board/reaches_up.h:7: dialogs/dialog_paused.h lies above game/board/\n"
              "game/board/reaches_up.h:8: engine/backend/sdl/canvas.h is a backend's, for the hosts\n"
              "game/board/reaches_up.h:10: lab/board_fixture.h is no folder of the game\n"
              "game/board/reaches_up.h:12: play/game_scene.h lies above game/board/\n"
              "game/rules/with_engine.h:2: game/rules/ takes no engine\n"
              "game/unplaced/somewhere.h:1: game/unplaced/ has no layer\n");
    EXPECT_EQ(joined(engineFaults(kBroken)),
              "engine/core/knows_the_game.h:2: <SDL.h> belongs in a backend\n"
              "engine/core/knows_the_game.h:3: board/cube.h is not the engine's\n");
}

}  // namespace
