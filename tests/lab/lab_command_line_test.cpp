#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

// An unknown word is named before the usage and fails; asking for help
// prints the usage on standard output and succeeds.
TEST(LabCommandLine, UnknownCommandsAreNamedAndHelpSucceeds) {
    const LabRun unknown = runLab({"foo"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("unknown command: foo\nusage: glimmora-lab <command>", 0), 0u) << unknown.err;
    EXPECT_TRUE(unknown.out.empty());

    const LabRun nothing = runLab({});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_EQ(nothing.err.rfind("usage: glimmora-lab <command>", 0), 0u) << "no command, no unknown one";

    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"help"}}) {
        const LabRun help = runLab(asked);
        EXPECT_EQ(help.status, 0) << asked[0];
        EXPECT_EQ(help.out.rfind("usage: glimmora-lab <command>", 0), 0u) << asked[0];
        EXPECT_NE(help.out.find("shot --scene NAME"), std::string::npos) << asked[0];
        EXPECT_TRUE(help.err.empty()) << asked[0];
    }
}

// Every command answers --help with its own lines of the usage, on standard
// output, with exit 0, wherever --help stands.
TEST(LabCommandLine, EveryCommandAnswersHelpWithItsOwnUsage) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"shot", "--help"}, "  shot --scene NAME"},          {{"bot", "--runs", "3", "--help"}, "  bot --assets DIR"},
        {{"play", "--help"}, "  play --assets DIR"},          {{"board", "--help"}, "  board --assets DIR"},
        {{"replay", "--help"}, "  replay FILE"},              {{"demo", "--help"}, "  demo [--out DIR"},
        {{"soak", "--help"}, "  soak --chapters"},            {{"level", "check", "--help"}, "  level check PATH"},
        {{"level", "show", "--help"}, "  level show --assets"}, {{"report", "--help"}, "  report merge DIR"},
    };
    for (const auto& [args, line] : cases) {
        const LabRun help = runLab(args);
        EXPECT_EQ(help.status, 0) << args[0];
        EXPECT_NE(help.out.find(line), std::string::npos) << args[0] << ": " << help.out;
        EXPECT_EQ(help.out.find("  demo [--out"), args[0] == "demo" ? help.out.find(line) : std::string::npos)
            << args[0] << ": only its own lines";
        EXPECT_TRUE(help.err.empty()) << args[0];
    }
}

}  // namespace
