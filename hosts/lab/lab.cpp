#include "lab/lab.h"

#include <algorithm>
#include <sstream>

#include "common/scene_catalog.h"
#include "lab/board_command.h"
#include "lab/bot_command.h"
#include "lab/demo_command.h"
#include "lab/level_check.h"
#include "lab/level_show.h"
#include "lab/play_command.h"
#include "lab/replay_command.h"
#include "lab/report_command.h"
#include "lab/report_options.h"
#include "lab/shot_command.h"
#include "lab/soak_command.h"
#include "lab/soak_options.h"

namespace lab {

namespace {

using Command = int (*)(const std::vector<std::string>& options, std::ostream& out, std::ostream& err);

// One command as the usage lists it: its usage line (the one a bad option
// prints), what it does, and the help of its options from its option table.
struct LabCommand {
    std::vector<std::string> words;  // "level", "show"
    const char* usage;
    const char* summary;  // after the usage line: "   ..." on it, "\n       ..." under it
    Command run;
    std::string (*optionHelp)();
};

std::string noOptions() { return {}; }

const std::vector<LabCommand>& commands() {
    static const std::vector<LabCommand> all = {
        {{"level", "check"}, kLevelCheckUsage, "   lint level files or folders of them", levelCheck, noOptions},
        {{"level", "show"}, kLevelShowUsage, "   print a level as JSON", levelShow, levelShowOptionHelp},
        {{"board"}, kBoardUsage, "   set a level up, print its board", boardCommand, boardOptionHelp},
        {{"play"},
         kPlayUsage,
         "\n       play swaps on a level as a player would and print the board and the outcome",
         playCommand,
         playOptionHelp},
        {{"bot"},
         kBotUsage,
         "\n       the bot plays a level N times and sums up its wins, stars and moves left",
         botCommand,
         botOptionHelp},
        {{"report"},
         kReportUsage,
         "\n       the bot plays every level of the chapters; a table (report.md) and a plot (win_rate.png) go to DIR"
         "\n       --shard K/N plays only the K-th of N slices of the runs and writes a partial result to DIR;"
         "\n       report merge joins the partial results of all N shards into report.md and win_rate.png",
         reportCommand,
         reportOptionHelp},
        {{"soak"},
         kSoakUsage,
         "\n       the bot plays every level N times with the board checked every frame; failures keep a replay",
         soakCommand,
         soakOptionHelp},
        {{"replay"}, kReplayUsage, "   play a recorded game again headless", replayCommand, replayOptionHelp},
        {{"demo"},
         kDemoUsage,
         "   the bot plays 1-1 headless; screenshots and a summary go to DIR",
         demoCommand,
         demoOptionHelp},
        {{"shot"},
         kShotUsage,
         "\n       draw a screen to a PNG (--native-ad: the dialogs laid out round a native advertisement); NAME is one "
         "of:",
         shotCommand,
         shotOptionHelp},
    };
    return all;
}

// The command's lines of the usage: its usage line(s) without "usage: glimmora-lab",
// then what it does.
std::string usageLines(const LabCommand& command) {
    std::istringstream lines(command.usage);
    std::string text;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t program = line.find("glimmora-lab ");
        text += (text.empty() ? "" : "\n") + ("  " + line.substr(program + std::string("glimmora-lab ").size()));
    }
    text += command.summary;
    text += '\n';
    if (command.words[0] == "shot") text += host::sceneHelp();
    return text;
}

void printUsage(std::ostream& err) {
    err << "usage: glimmora-lab <command> [options]   (--log: the game's log lines on standard error)\n";
    for (const LabCommand& command : commands()) err << usageLines(command);
    err << "Every command's --help lists its options.\n";
}

// The usage of the commands that start with `words` ("report" for both of its
// forms, "level" for check and show), each with its options; the whole usage
// for words no command starts with.
std::string commandHelp(const std::vector<std::string>& words) {
    std::string found;
    for (const LabCommand& command : commands()) {
        const std::size_t shared = std::min(words.size(), command.words.size());
        if (!std::equal(command.words.begin(), command.words.begin() + static_cast<long>(shared), words.begin())) {
            continue;
        }
        found += usageLines(command);
        std::istringstream options(command.optionHelp());
        for (std::string line; std::getline(options, line);) found += "  " + line + '\n';
    }
    if (!found.empty()) return "usage: glimmora-lab\n" + found;
    std::ostringstream whole;
    printUsage(whole);
    return whole.str();
}

const LabCommand* commandOf(const std::vector<std::string>& args) {
    for (const LabCommand& command : commands()) {
        if (args.size() >= command.words.size() && std::equal(command.words.begin(), command.words.end(), args.begin()))
            return &command;
    }
    return nullptr;
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), "--help") != args.end();
}

bool logToErr = false;

// --log anywhere on the line asks for the game's log on standard error; play
// also keeps it as its own option, which puts the log into its JSON too.
std::vector<std::string> takeLogSwitch(const std::vector<std::string>& args) {
    logToErr = std::find(args.begin(), args.end(), "--log") != args.end();
    if (!args.empty() && args[0] == "play") return args;
    std::vector<std::string> rest;
    for (const std::string& arg : args) {
        if (arg != "--log") rest.push_back(arg);
    }
    return rest;
}

}  // namespace

engine::LogSink gameLogSink(std::ostream& err) {
    if (!logToErr) return engine::discardLogLine;
    return [&err](const std::string& line) { err << line << '\n'; };
}

int badOptions(const std::string& fault, const char* usage, std::ostream& err) {
    err << "glimmora-lab: " << fault << '\n' << usage << '\n';
    return 2;
}

int run(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> args = takeLogSwitch(commandLine);
    // Every command answers --help with its own lines of the usage.
    if (args.size() >= 2 && asksForHelp(args)) {
        const bool sub = (args[0] == "level" || args[0] == "report") && args[1].rfind("--", 0) != 0;
        out << commandHelp(sub ? std::vector<std::string>{args[0], args[1]} : std::vector<std::string>{args[0]});
        return 0;
    }
    if (const LabCommand* command = commandOf(args)) {
        return command->run({args.begin() + static_cast<long>(command->words.size()), args.end()}, out, err);
    }
    if (!args.empty() && (args[0] == "--help" || args[0] == "help" || args[0] == "-h")) {
        printUsage(out);
        return 0;
    }
    if (!args.empty()) err << "unknown command: " << args[0] << '\n';
    printUsage(err);
    return 2;
}

}  // namespace lab
