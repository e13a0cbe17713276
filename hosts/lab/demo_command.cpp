/*
 * Has the bot play one fixed level and leaves pictures of its first turns and a text summary in a
 * folder. The options are read first and the folder is made before play, because the pictures are
 * saved while the game runs. A callback on the bot takes them, and the finished run and the list
 * of saved names then make up the summary, which goes both to a file and to the output.
 */
#include "lab/demo_command.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/option_table.h"
#include "engine/backend/sdl/screenshot.h"
#include "lab/bot.h"
#include "lab/lab.h"
#include "lab/level_session.h"

namespace lab {

namespace {

constexpr int kChapter = 1;
constexpr int kLevel = 1;
// Turns numbered below this get a picture, so the names go no further than turn-07.png.
constexpr int kMostShots = 8;

struct DemoOptions {
    std::string out = "glimmora-demo";
    std::string assets;
    unsigned seed = 1;
};

host::OptionTable optionTable(DemoOptions& parsed) {
    host::OptionTable table;
    table.text("--out", "DIR", parsed.out, "where the screenshots and summary.txt go (default glimmora-demo)")
        .number("--seed", "S", parsed.seed, 0u, std::numeric_limits<unsigned>::max(), "the bot's seed, from 0 (default 1)")
        .text("--assets", "DIR", parsed.assets, "the folder of the level files (default: the source tree's)");
    return table;
}

std::string parseOptions(const std::vector<std::string>& options, DemoOptions& parsed) {
    return optionTable(parsed).read(options);
}

// Draws the running scene into DIR/NAME; the names written are kept for the summary.
class ShotTaker {
public:
    explicit ShotTaker(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // A picture that could not be drawn and one that could not be saved are both noted as failed;
    // play goes on and demoCommand names them at its end.
    void take(const std::string& name) {
        const auto picture = engine::renderRunningScene();
        const std::string path = (folder_ / name).string();
        if (picture && engine::savePng(*picture, path)) written_.push_back(name);
        else failed_.push_back(name);
    }
    const std::vector<std::string>& written() const { return written_; }
    const std::vector<std::string>& failed() const { return failed_; }

private:
    const std::filesystem::path folder_;
    std::vector<std::string> written_;
    std::vector<std::string> failed_;
};

// The leading zero keeps the names in playing order when sorted as text: 7 gives turn-07.png.
std::string turnShotName(int turn) {
    std::ostringstream name;
    name << "turn-" << (turn < 10 ? "0" : "") << turn << ".png";
    return name.str();
}

std::string summary(const BotRun& run, const ShotTaker& shots, int turns) {
    std::ostringstream text;
    text << "Glimmora 2 lab demo: the bot played level " << kChapter << "-" << kLevel << " headless (seed " << run.seed
         << ").\n"
         << "outcome: " << outcomeName(run.outcome) << "\nstars: " << run.stars << "\nscore: " << run.score
         << "\nmoves left: " << run.movesLeft << "\nturns: " << turns << "\nframes: " << run.frames << '\n';
    if (!run.error.empty()) text << "problem: " << run.error << '\n';
    text << "screenshots:\n";
    for (const std::string& name : shots.written()) text << "  " << name << '\n';
    return text.str();
}

}  // namespace

std::string demoOptionHelp() { return optionHelpOf(optionTable); }

int demoCommand(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    DemoOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty()) return badOptions(fault, kDemoUsage, err);
    std::error_code made;
    std::filesystem::create_directories(parsed.out, made);
    // A folder that already exists sets no error here, so the demo can be run into the same folder
    // again.
    if (made) {
        err << "glimmora-lab: cannot make the folder " << parsed.out << '\n';
        return 1;
    }
    ShotTaker shots(parsed.out);
    int turns = 0;
    Bot bot(parsed.seed);
    // Set before play(), which calls it as the game goes on. The turn number is kept for the
    // summary even after the last picture.
    bot.watchTurns([&](int turn) {
        turns = turn;
        if (turn < kMostShots) shots.take(turnShotName(turn));
    });
    // Takes what play() writes to its stream, so the command's output holds just the summary.
    std::ostringstream quiet;
    const BotRun run = bot.play({parsed.assets, kChapter, kLevel, parsed.seed}, quiet);
    if (run.outcome == BotRun::Outcome::Failed) {
        err << "glimmora-lab: " << run.error << '\n';
        return 1;
    }
    const std::string text = summary(run, shots, turns);
    std::ofstream((std::filesystem::path(parsed.out) / "summary.txt").string()) << text;
    out << text << "written to " << parsed.out << '\n';
    for (const std::string& name : shots.failed()) err << "glimmora-lab: could not write the screenshot " << name << '\n';
    // Success needs at least one picture saved and none failed.
    return shots.failed().empty() && !shots.written().empty() ? 0 : 1;
}

}  // namespace lab
