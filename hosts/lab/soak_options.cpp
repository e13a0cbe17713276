#include "lab/soak_options.h"

#include <algorithm>

#include "lab/bot.h"
#include "lab/level_session.h"

namespace lab {

std::string parseSoakOptions(const std::vector<std::string>& options, SoakOptions& parsed) {
    // The levels, runs, seeds, workers and folders are read as `report` reads
    // them; only the frame bound is the soak's own, and the seed is not optional.
    std::vector<std::string> shared;
    bool seedGiven = false;
    parsed.plays.out = kSoakReplayFolder;
    parsed.frameBound = Bot::kFrameBound;
    for (std::size_t i = 0; i < options.size(); i += 2) {
        const std::string& name = options[i];
        if (i + 1 >= options.size()) return name + " needs a value";
        const std::string& value = options[i + 1];
        if (name == "--frames") {
            const std::optional<int> frames = parseInt(value);
            if (!frames || *frames < 1) return "--frames needs a whole number from 1, not \"" + value + "\"";
            parsed.frameBound = *frames;
            continue;
        }
        seedGiven |= name == "--seed";
        shared.push_back(name);
        shared.push_back(value);
    }
    if (std::string fault = parseReportOptions(shared, parsed.plays); !fault.empty()) return fault;
    if (!seedGiven) return "--seed is needed";
    return {};
}

}  // namespace lab
