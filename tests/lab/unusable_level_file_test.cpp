// Every lab command that sets a level up refuses a level file the game's
// reader cannot use, with the reader's own message, instead of playing the
// empty level of defaults the game would fall back to.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lab_run.h"

namespace {

namespace fs = std::filesystem;
using labtest::LabRun;
using labtest::runLab;

struct BadFile {
    const char* name;
    std::string text;     // written as data1/data1.txt; unused for the unreadable file
    const char* message;  // what the reader says of it
};

std::vector<BadFile> badFiles() {
    return {
        {"empty", "", "the file has 0 lines; a level needs 7"},
        {"short", "target       [(mode:M)__(num:25)]\nbarrier      {}\n", "the file has 2 lines; a level needs 7"},
        {"garbage",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\n\n\n\n\n\n\n\n",
                     18),
         "the line is 10 characters long; its tag and bracket need 14"},
        {"unreadable", "", "the file cannot be read"},
    };
}

class UnusableLevelFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("glimmora-unusable-level-" + std::to_string(getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "data1");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const BadFile& file) const {
        const fs::path path = folder_ / "data1" / "data1.txt";
        fs::remove(path);
        // A file that opens but fails on the first read, whoever runs the test (root reads any file).
        if (std::string(file.name) == "unreadable") {
            fs::create_symlink("/proc/self/mem", path);
            return;
        }
        std::ofstream(path, std::ios::binary) << file.text;
    }

    std::vector<std::string> level() const { return {"--assets", folder_.string(), "--chapter", "1", "--level", "1"}; }

    fs::path folder_;
};

TEST_F(UnusableLevelFile, EveryCommandThatSetsALevelUpExitsOneWithTheReadersMessage) {
    struct Command {
        std::vector<std::string> words;
    };
    const std::vector<Command> commands = {{{"board", "--seed", "0"}},
                                           {{"play"}},
                                           {{"bot", "--runs", "2", "--seed", "1"}},
                                           {{"bot", "--runs", "1", "--seed", "1", "--json"}},
                                           {{"level", "show"}}};
    for (const BadFile& file : badFiles()) {
        write(file);
        for (const Command& command : commands) {
            std::vector<std::string> args = command.words;
            const std::vector<std::string> where = level();
            args.insert(args.end(), where.begin(), where.end());
            SCOPED_TRACE(std::string(file.name) + " file, " + args[0] + (args.back() == "--json" ? " --json" : ""));
            const LabRun run = runLab(args);
            EXPECT_EQ(run.status, 1) << run.out;
            EXPECT_NE(
                run.err.find("bad level file data1/data1.txt, line 1 (counted from 1): " + std::string(file.message)),
                std::string::npos)
                << run.err.substr(run.err.size() > 600 ? run.err.size() - 600 : 0);
            EXPECT_EQ(run.out.find("won"), std::string::npos) << "no result of a level of defaults";
        }
    }
}

// One JSON document even when no run could be played: each run marked failed
// with its seed and the reader's message.
TEST_F(UnusableLevelFile, TheBotsJsonStillListsEveryRunAsFailedWithItsSeed) {
    write(badFiles().front());
    std::vector<std::string> args = {"bot", "--runs", "2", "--seed", "7", "--json", "--jobs", "2"};
    const std::vector<std::string> where = level();
    args.insert(args.end(), where.begin(), where.end());
    const LabRun run = runLab(args);
    EXPECT_EQ(run.status, 1);
    const std::string error = "\"error\": \"bad level file data1/data1.txt, line 1 (counted from 1): the file has 0 lines";
    EXPECT_EQ(run.out.rfind("{\"chapter\": 1, \"level\": 1, \"runs\": [{\"seed\": 7, \"outcome\": \"failed\"", 0), 0u)
        << run.out;
    EXPECT_NE(run.out.find("{\"seed\": 8, \"outcome\": \"failed\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(error), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"wins\": 0, \"stuck\": 0, \"failed\": 2"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "}\n");
    EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
}

}  // namespace
