/*
 * Opens one level from command-line options and prints its board: the options fill a struct, a
 * session sets the level up from it, and the board is written as JSON or as a text grid while that
 * session is still in scope.
 */
#include "lab/board_command.h"

#include "common/board_grid.h"
#include "lab/json.h"
#include "lab/lab.h"
#include "lab/level_session.h"

namespace lab {

namespace {

struct BoardOptions {
    LevelRequest level;
    bool grid = false;
};

// The table writes what it reads into `parsed`, so `parsed` has to outlive it.
host::OptionTable optionTable(BoardOptions& parsed) {
    host::OptionTable table;
    addLevelOptions(table, parsed.level, "the C generator's seed, from 0: the same seed sets the same board up");
    table.flag("--grid", parsed.grid, "nine lines for people in place of the JSON");
    return table;
}

// Reads the options in any order; "" when fine, else the fault.
std::string parseOptions(const std::vector<std::string>& options, BoardOptions& parsed) {
    host::OptionTable table = optionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    return table.needs({"--assets", "--chapter", "--level", "--seed"});
}

}  // namespace

std::string boardOptionHelp() { return optionHelpOf(optionTable); }

int boardCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    BoardOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty())
        return badOptions(fault, kBoardUsage, err);
    LevelSession session(parsed.level, err);
    if (std::string error; !session.open(error)) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    // The grid call takes no argument and draws on the running level, so it has to come after a
    // successful open.
    if (parsed.grid) {
        out << host::boardGrid();
        return 0;
    }
    JsonWriter json;
    json.beginObject();
    writeBoardFields(json, parsed.level);
    json.endObject();
    out << json.text() << '\n';
    return 0;
}

}  // namespace lab
