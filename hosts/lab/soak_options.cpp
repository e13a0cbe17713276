#include "lab/soak_options.h"

#include <algorithm>

#include "lab/bot.h"

namespace lab {

host::OptionTable soakOptionTable(SoakOptions& parsed) {
    // The levels, runs, seeds, workers and folders are read as `report` reads
    // them; only the frame bound is the soak's own, and the seed is not optional.
    host::OptionTable table;
    addPlayOptions(table, parsed.plays, "every level's first seed, from 0; run i plays S + i");
    table.text("--out", "DIR", parsed.plays.out, "where the failing plays' replays go (default glimmora-soak)")
        .custom(
            "--frames", "F",
            [&parsed](const std::string& value) {
                int frames = 0;
                std::string fault = host::wholeNumberFault("--frames", value, 1, std::numeric_limits<int>::max(), frames);
                if (fault.empty()) parsed.frameBound = frames;
                return fault;
            },
            "a play that has not ended after F frames fails (default 108000)");
    return table;
}

std::string parseSoakOptions(const std::vector<std::string>& options, SoakOptions& parsed) {
    parsed.plays.out = kSoakReplayFolder;
    parsed.frameBound = Bot::kFrameBound;
    host::OptionTable table = soakOptionTable(parsed);
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    if (std::string fault = checkPlayOptions(table, parsed.plays); !fault.empty()) return fault;
    return table.needs({"--seed"});
}

}  // namespace lab
