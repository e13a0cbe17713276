#include "lab/bot_command.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "lab/bot.h"
#include "lab/bot_statistics.h"
#include "lab/json.h"
#include "lab/level_session.h"

namespace lab {

namespace {

struct BotOptions {
    LevelRequest level;
    int runs = 1;
    int jobs = 1;
    bool json = false;
};

bool takesValue(const std::string& name) {
    for (const char* known : {"--assets", "--chapter", "--level", "--runs", "--seed", "--jobs"}) {
        if (name == known) return true;
    }
    return false;
}

std::string setOption(const std::string& name, const std::string& value, BotOptions& parsed) {
    if (name == "--assets") {
        parsed.level.assets = value;
        return {};
    }
    if (name == "--seed") {
        const std::optional<unsigned> seed = parseUnsigned(value);
        if (!seed) return "--seed needs a whole number from 0, not \"" + value + "\"";
        parsed.level.seed = *seed;
        return {};
    }
    const std::optional<int> number = parseInt(value);
    if (!number) return name + " needs a whole number, not \"" + value + "\"";
    if ((name == "--runs" || name == "--jobs") && *number < 1) return name + " needs at least 1";
    const std::map<std::string, int*> targets = {{"--chapter", &parsed.level.chapter},
                                                 {"--level", &parsed.level.level},
                                                 {"--runs", &parsed.runs},
                                                 {"--jobs", &parsed.jobs}};
    *targets.at(name) = *number;
    return {};
}

std::string parseOptions(const std::vector<std::string>& options, BotOptions& parsed) {
    bool haveChapter = false, haveLevel = false;
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string& name = options[i];
        if (name == "--json") {
            parsed.json = true;
            continue;
        }
        if (!takesValue(name)) return "unknown option " + name;
        if (i + 1 >= options.size()) return name + " needs a value";
        if (std::string fault = setOption(name, options[++i], parsed); !fault.empty()) return fault;
        haveChapter |= name == "--chapter";
        haveLevel |= name == "--level";
    }
    // Without --assets the build's art and the source tree's levels are used.
    if (!haveChapter || !haveLevel) return "--chapter and --level are both needed";
    return {};
}

// --- runs as lines, for the pipe from a worker ---

std::string flattened(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\x1f'; }, ' ');
    return text;
}

std::string encode(const BotRun& run) {
    std::ostringstream line;
    line << run.seed << '\t' << static_cast<int>(run.outcome) << '\t' << run.stars << '\t' << run.score << '\t'
         << run.movesLeft << '\t' << run.frames << '\t' << flattened(run.error);
    for (const std::string& log : run.lastLog) line << '\x1f' << flattened(log);
    return line.str();
}

std::optional<BotRun> decode(const std::string& line) {
    std::istringstream in(line);
    BotRun run;
    int outcome = 0;
    if (!(in >> run.seed >> outcome >> run.stars >> run.score >> run.movesLeft >> run.frames)) return std::nullopt;
    run.outcome = static_cast<BotRun::Outcome>(outcome);
    std::string rest;
    std::getline(in, rest);
    if (!rest.empty() && rest.front() == '\t') rest.erase(0, 1);
    std::istringstream pieces(rest);
    std::getline(pieces, run.error, '\x1f');
    for (std::string log; std::getline(pieces, log, '\x1f');) run.lastLog.push_back(log);
    return run;
}

// --- progress ---

class Progress {
public:
    Progress(int total, std::ostream& err) : total_(total), err_(err), start_(std::chrono::steady_clock::now()) {}
    ~Progress() {
        if (shown_) err_ << '\n';
    }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void done(int count) {
        if (seconds() < 1.0) return;
        constexpr int kWidth = 30;
        const int filled = kWidth * count / std::max(1, total_);
        err_ << "\r[" << std::string(static_cast<size_t>(filled), '#') << std::string(static_cast<size_t>(kWidth - filled), ' ')
             << "] " << count << '/' << total_ << std::flush;
        shown_ = true;
    }
    double seconds() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    const int total_;
    std::ostream& err_;
    const std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

// --- playing ---

BotRun playOne(const BotOptions& options, unsigned seed, std::ostream& log) {
    LevelRequest request = options.level;
    request.seed = seed;
    return Bot(seed).play(request, log);
}

std::vector<BotRun> playHere(const BotOptions& options, Progress& progress) {
    std::ostringstream quiet;
    std::vector<BotRun> runs;
    for (int i = 0; i < options.runs; ++i) {
        runs.push_back(playOne(options, options.level.seed + static_cast<unsigned>(i), quiet));
        quiet.str("");
        progress.done(i + 1);
    }
    return runs;
}

// A worker process plays every J-th seed and writes one line per run.
[[noreturn]] void work(const BotOptions& options, int worker, int fd) {
    std::ostringstream quiet;
    for (int i = worker; i < options.runs; i += options.jobs) {
        const std::string line = encode(playOne(options, options.level.seed + static_cast<unsigned>(i), quiet)) + "\n";
        quiet.str("");
        for (size_t written = 0; written < line.size();) {
            const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
            if (n <= 0) _exit(1);
            written += static_cast<size_t>(n);
        }
    }
    _exit(0);
}

std::vector<BotRun> playInWorkers(const BotOptions& options, Progress& progress, std::string& error) {
    int fds[2];
    if (::pipe(fds) != 0) {
        error = "cannot open a pipe to the workers";
        return {};
    }
    std::vector<pid_t> workers;
    for (int w = 0; w < options.jobs; ++w) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            work(options, w, fds[1]);
        }
        if (pid > 0) workers.push_back(pid);
    }
    ::close(fds[1]);
    std::vector<BotRun> runs;
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;) {
        pending.append(buffer, static_cast<size_t>(n));
        for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            if (const std::optional<BotRun> run = decode(pending.substr(0, end))) runs.push_back(*run);
            progress.done(static_cast<int>(runs.size()));
        }
    }
    ::close(fds[0]);
    for (const pid_t pid : workers) ::waitpid(pid, nullptr, 0);
    if (static_cast<int>(runs.size()) != options.runs) {
        error = "the workers reported " + std::to_string(runs.size()) + " of " + std::to_string(options.runs) + " runs";
    }
    std::sort(runs.begin(), runs.end(), [](const BotRun& a, const BotRun& b) { return a.seed < b.seed; });
    return runs;
}

// --- reporting ---

std::string percent(double fraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", fraction * 100);
    return text;
}

std::string fixed(double value, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

void writeText(const std::vector<BotRun>& runs, const BotStatistics& s, double seconds, std::ostream& out) {
    for (const BotRun& run : runs) {
        out << "seed " << run.seed << ": " << outcomeName(run.outcome) << ", " << run.stars << " stars, score "
            << run.score << ", " << run.movesLeft << " moves left, " << run.frames << " frames";
        if (!run.error.empty()) out << " (" << run.error << ")";
        out << '\n';
        for (const std::string& line : run.lastLog) out << "    " << line << '\n';
    }
    out << "win rate " << percent(s.winRate) << " (95 % interval " << percent(s.winRateLow) << " to "
        << percent(s.winRateHigh) << ") over " << s.runs << " runs";
    if (s.stuck > 0) out << ", " << s.stuck << " stuck";
    out << "\nstars: 0: " << s.starCounts[0] << ", 1: " << s.starCounts[1] << ", 2: " << s.starCounts[2]
        << ", 3: " << s.starCounts[3] << "\nmean stars " << fixed(s.meanStars, 2) << ", mean score "
        << fixed(s.meanScore, 1) << ", mean moves left " << fixed(s.meanMovesLeft, 2) << '\n'
        << "frames simulated " << s.frames << ", frames per second " << fixed(s.frames / std::max(seconds, 1e-9), 0)
        << '\n';
}

// The JSON holds only what the seeds decide, so equal seeds give equal text;
// the speed goes to standard error.
void writeJson(const BotOptions& options, const std::vector<BotRun>& runs, const BotStatistics& s, std::ostream& out) {
    JsonWriter json;
    json.beginObject();
    json.key("chapter").number(options.level.chapter).key("level").number(options.level.level);
    json.key("runs").beginArray();
    for (const BotRun& run : runs) {
        json.beginObject().key("seed").number(static_cast<long>(run.seed)).key("outcome").string(outcomeName(run.outcome));
        json.key("stars").number(run.stars).key("score").number(run.score).key("moves_left").number(run.movesLeft);
        json.key("frames").number(run.frames);
        if (!run.error.empty()) {
            json.key("error").string(run.error).key("log").beginArray();
            for (const std::string& line : run.lastLog) json.string(line);
            json.endArray();
        }
        json.endObject();
    }
    json.endArray();
    json.key("wins").number(s.wins).key("stuck").number(s.stuck);
    json.key("win_rate").decimal(s.winRate, 4).key("win_rate_low").decimal(s.winRateLow, 4);
    json.key("win_rate_high").decimal(s.winRateHigh, 4);
    json.key("stars").numbers({s.starCounts.begin(), s.starCounts.end()});
    json.key("mean_stars").decimal(s.meanStars, 4).key("mean_score").decimal(s.meanScore, 2);
    json.key("mean_moves_left").decimal(s.meanMovesLeft, 4).key("frames").number(s.frames);
    json.endObject();
    out << json.text() << '\n';
}

}  // namespace

int botCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    BotOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) {
        err << "glimmora-lab: " << fault << '\n' << kBotUsage << '\n';
        return 2;
    }
    std::vector<BotRun> runs;
    std::string error;
    double seconds = 0;
    {
        Progress progress(parsed.runs, err);
        runs = parsed.jobs == 1 ? playHere(parsed, progress) : playInWorkers(parsed, progress, error);
        seconds = progress.seconds();
    }
    if (!error.empty()) {
        err << "glimmora-lab: " << error << '\n';
        return 1;
    }
    for (const BotRun& run : runs) {
        if (run.outcome == BotRun::Outcome::Failed) {
            err << "glimmora-lab: " << run.error << '\n';
            return 1;
        }
    }
    const BotStatistics statistics = BotStatistics::of(runs);
    if (parsed.json) {
        writeJson(parsed, runs, statistics, out);
        err << "frames simulated " << statistics.frames << ", frames per second "
            << fixed(statistics.frames / std::max(seconds, 1e-9), 0) << '\n';
    } else {
        writeText(runs, statistics, seconds, out);
    }
    return 0;
}

}  // namespace lab
