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
#include "lab/shot_command.h"
#include "lab/soak_command.h"

namespace lab {

namespace {

void printUsage(std::ostream& err) {
    err << "usage: glimmora-lab <command> [options]   (--log: the game's log lines on standard error)\n"
           "  level check PATH...   lint level files or folders of them\n"
           "  level show --assets DIR --chapter C --level L   print a level as JSON\n"
           "  board --assets DIR --chapter C --level L --seed S [--grid]   set a level up, print its board\n"
           "  play --assets DIR --chapter C --level L [--seed S --board FILE --swap ROW,COL,DIR... --log --record FILE --data-dir DIR]\n"
           "       play swaps on a level as a player would and print the board and the outcome\n"
           "  bot --assets DIR --chapter C --level L --runs N --seed S [--jobs J] [--json] [--record FILE]\n"
           "       the bot plays a level N times and sums up its wins, stars and moves left\n"
           "  report --chapters A[-B] --runs N [--assets DIR --seed S --jobs J --levels A[-B] --out DIR]\n"
           "       the bot plays every level of the chapters; a table (report.md) and a plot (win_rate.png) go to DIR\n"
           "       --shard K/N plays only the K-th of N slices of the runs and writes a partial result to DIR\n"
           "  report merge DIR... [--out DIR]   join the partial results of all N shards into report.md and win_rate.png\n"
           "  soak --chapters A[-B] --runs N --seed S [--jobs J --levels A[-B] --assets DIR --out DIR --frames F]\n"
           "       the bot plays every level N times with the board checked every frame; failures keep a replay\n"
           "  replay FILE [--assets DIR --shot-every N --out DIR]   play a recorded game again headless\n"
           "  demo [--out DIR --seed S]   the bot plays 1-1 headless; screenshots and a summary go to DIR\n"
           "  shot --scene NAME [--chapter C --level L --frame WxH --frames N --assets DIR --data-dir DIR --native-ad]\n"
           "       --out FILE.png\n"
           "       draw a screen to a PNG (--native-ad: the dialogs laid out round a native advertisement); NAME is one of:\n"
        << host::sceneHelp();
}

// The usage's lines for one command (its first line starts "  WORD "), with
// the lines that carry on under it; the whole usage for a word it lacks.
std::string commandUsage(const std::string& word) {
    std::ostringstream whole;
    printUsage(whole);
    std::istringstream lines(whole.str());
    std::string line, found;
    bool inside = false;
    while (std::getline(lines, line)) {
        const bool commandLine = line.size() > 2 && line.compare(0, 2, "  ") == 0 && line[2] != ' ';
        if (commandLine) inside = line.compare(2, word.size() + 1, word + " ") == 0;
        if (inside) found += line + "\n";
    }
    return found.empty() ? whole.str() : "usage: glimmora-lab\n" + found;
}

bool asksForHelp(const std::vector<std::string>& args) {
    return std::find(args.begin() + (args.empty() ? 0 : 1), args.end(), "--help") != args.end();
}

bool isCommand(const std::vector<std::string>& args, const char* word, const char* subcommand) {
    return args.size() >= 2 && args[0] == word && args[1] == subcommand;
}

}  // namespace

namespace {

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

int run(const std::vector<std::string>& commandLine, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> args = takeLogSwitch(commandLine);
    // Every command answers --help with its own lines of the usage.
    if (args.size() >= 2 && asksForHelp(args)) {
        const bool sub = (args[0] == "level" || args[0] == "report") && args[1].rfind("--", 0) != 0;
        out << commandUsage(sub ? args[0] + " " + args[1] : args[0]);
        return 0;
    }
    if (isCommand(args, "level", "check")) {
        return levelCheck(std::vector<std::string>(args.begin() + 2, args.end()), out, err);
    }
    if (isCommand(args, "level", "show")) {
        return levelShow(std::vector<std::string>(args.begin() + 2, args.end()), out, err);
    }
    if (!args.empty() && args[0] == "board") return boardCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "bot") return botCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "demo") return demoCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "play") return playCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "report") return reportCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "replay") return replayCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "soak") return soakCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && args[0] == "shot") return shotCommand({args.begin() + 1, args.end()}, out, err);
    if (!args.empty() && (args[0] == "--help" || args[0] == "help" || args[0] == "-h")) {
        printUsage(out);
        return 0;
    }
    if (!args.empty()) err << "unknown command: " << args[0] << '\n';
    printUsage(err);
    return 2;
}

}  // namespace lab
