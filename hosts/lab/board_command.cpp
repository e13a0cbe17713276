/*
 * Reads the options, opens the level in a session and prints the resulting board as text or JSON.
 * Only the board goes to `out`; faults and the session's messages go to `err`, so the output can
 * be piped.
 */
#include "lab/board_command.h"

#include <optional>

#include "lab/json.h"
#include "lab/level_session.h"

namespace lab {

namespace {

struct BoardOptions {
    LevelRequest level;
    bool grid = false;
};

// Parses the options in any order; "" when fine, else the fault.
std::string parseOptions(const std::vector<std::string>& options, BoardOptions& parsed) {
    LevelOptionsSeen seen;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const std::string& name = options[i];
        if (name == "--grid") {
            parsed.grid = true;
            continue;
        }
        if (i + 1 >= options.size()) return name + " needs a value";
        // The result has three cases: no value means the option is unknown, an empty string means
        // it was accepted, and other text is the fault.
        const std::optional<std::string> fault = readLevelOption(name, options[++i], parsed.level, seen);
        if (!fault) return "unknown option " + name;
        if (!fault->empty()) return *fault;
    }
    // `seen` records what was actually given, so a default value cannot pass for a missing option.
    if (!seen.assets || !seen.chapter || !seen.level || !seen.seed) {
        return "--assets, --chapter, --level and --seed are all needed";
    }
    return {};
}

}  // namespace

int boardCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    BoardOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) {
        err << "glimmora-lab: " << fault << '\n' << kBoardUsage << '\n';
        return 2;
    }
    // The board writers take no session, so this one stays in scope until they are done.
    LevelSession session(parsed.level, err);
    if (std::string error; !session.open(error)) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    if (parsed.grid) {
        out << boardGrid();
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
