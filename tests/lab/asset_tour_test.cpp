#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "lab/lab.h"

namespace {

namespace fs = std::filesystem;

// Every screen of the game and levels that between them show every blocker,
// door, stick, timer bomb, fruit and the timed plate, drawn with the generated
// art: nothing the game names may be missing.
struct Stop {
    std::string scene;
    int chapter;
    int level;
};

const Stop kTour[] = {
    {"title", 1, 1}, {"map", 1, 1},    {"grid", 1, 1},   {"level", 1, 1},  {"success", 1, 1},
    {"fail", 1, 1},  {"pause", 1, 1},  {"level", 7, 27}, {"level", 4, 44}, {"level", 8, 30},
    {"level", 5, 7}, {"level", 6, 17}, {"level", 7, 13}, {"level", 1, 5},  {"success", 8, 48},
};

bool namesSomethingMissing(const std::string& line) {
    return line.find("is not exist") != std::string::npos || line.find("missing") != std::string::npos ||
           line.find("malformed") != std::string::npos;
}

TEST(AssetTour, EveryScreenAndBlockerFindsItsPictures) {
    const fs::path out = fs::path(::testing::TempDir()) / "asset_tour.png";
    for (const Stop& stop : kTour) {
        SCOPED_TRACE(stop.scene + " " + std::to_string(stop.chapter) + "-" + std::to_string(stop.level));
        std::ostringstream stdoutText, log;
        const int status = lab::run({"shot", "--scene", stop.scene, "--chapter", std::to_string(stop.chapter), "--level",
                                     std::to_string(stop.level), "--frames", "120", "--out", out.string()},
                                    stdoutText, log);
        ASSERT_EQ(status, 0) << log.str();
        std::istringstream lines(log.str());
        for (std::string line; std::getline(lines, line);) EXPECT_FALSE(namesSomethingMissing(line)) << line;
    }
    fs::remove(out);
}

}  // namespace
