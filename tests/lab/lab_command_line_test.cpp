#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <sstream>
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
        {{"shot", "--help"}, "  shot --scene NAME"},
        {{"bot", "--runs", "3", "--help"}, "  bot --assets DIR"},
        {{"play", "--help"}, "  play --assets DIR"},
        {{"board", "--help"}, "  board --assets DIR"},
        {{"replay", "--help"}, "  replay FILE"},
        {{"demo", "--help"}, "  demo [--out DIR"},
        {{"soak", "--help"}, "  soak --chapters"},
        {{"level", "check", "--help"}, "  level check PATH"},
        {{"level", "show", "--help"}, "  level show --assets"},
        {{"report", "--help"}, "  report merge DIR"},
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

// A command's usage and its option list come from two places, its usage line
// and its option table: every option the table reads is named in the usage,
// and the usage names no option the table does not read.
TEST(LabCommandLine, EveryCommandsUsageNamesTheOptionsItsTableReads) {
    const auto optionsIn = [](const std::string& text) {
        std::set<std::string> names;
        std::istringstream words(text);
        for (std::string word; words >> word;) {
            const std::size_t start = word.find("--");
            if (start == std::string::npos) continue;
            std::size_t end = start + 2;
            while (end < word.size() && (std::islower(static_cast<unsigned char>(word[end])) || word[end] == '-')) ++end;
            names.insert(word.substr(start, end - start));
        }
        return names;
    };
    for (const std::vector<std::string>& words : std::vector<std::vector<std::string>>{
             {"level", "show"}, {"board"}, {"play"}, {"bot"}, {"report"}, {"soak"}, {"replay"}, {"demo"}, {"shot"}}) {
        std::vector<std::string> args = words;
        args.push_back("--help");
        const LabRun help = runLab(args);
        ASSERT_EQ(help.status, 0) << words[0];
        std::string usage, listed;
        std::istringstream lines(help.out);
        for (std::string line; std::getline(lines, line);) {
            // Usage lines and what they do start at two spaces or seven; options at four.
            const bool option = line.rfind("    --", 0) == 0;
            (option ? listed : usage) += (option ? line.substr(0, line.find("  ", 4)) : line) + '\n';
        }
        std::set<std::string> named = optionsIn(usage);
        named.erase("--help");
        EXPECT_FALSE(listed.empty()) << words[0];
        EXPECT_EQ(named, optionsIn(listed)) << words[0] << ":\n" << help.out;
    }
}

}  // namespace
