/*
 * Turns recorded bot plays into level budgets. proposalFor builds a draft's text with a roomy
 * measuring budget, MeasurementBook keeps the plays of that text and stores them as lines, and
 * chooseBudget replays the arithmetic for each possible budget. loopStep ties these together: it
 * walks a level's drafts in order and returns either a settled choice or the first proposal
 * without a current record. The hash of the proposal's text joins plays to draft, so plays of a
 * changed text count as missing.
 */
#include "measurement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <stdexcept>

#include "designer.h"
#include "special_levels.h"

namespace levelgen {

namespace {

// The bot is given three times the plan's estimate: far more than it needs
// on any level it can win, yet a play it cannot win still ends.
constexpr int kMeasuringFactor = 3;
// The upper limits also cap the final budgets, since chooseBudget tries none above the measuring
// budget.
constexpr int kFewestMeasuringMoves = 30, kMostMeasuringMoves = 150;
constexpr int kFewestMeasuringSeconds = 120, kMostMeasuringSeconds = 900;

// A plan of 25 moves is measured with 75, one of 8 with 30 and one of 60 with 150. On a timed
// level 100 seconds become 300.
int measuringBudgetOf(const bool moveMode, const int planned) {
    return moveMode ? std::clamp(kMeasuringFactor * planned, kFewestMeasuringMoves, kMostMeasuringMoves)
                    : std::clamp(kMeasuringFactor * planned, kFewestMeasuringSeconds, kMostMeasuringSeconds);
}

// The budget item of a file's first line: where its number starts and ends.
std::pair<std::size_t, std::size_t> budgetSpan(const std::string& text) {
    // Returns the span of the digits alone: for "(num:25)" at the start of the text that is 5 to
    // 7. When the item is missing, end takes over npos from start, so one test covers both a
    // missing opening and a missing bracket.
    const std::size_t start = text.find("(num:");
    const std::size_t end = start == std::string::npos ? start : text.find(')', start);
    if (end == std::string::npos) throw std::logic_error("a level text without its budget item");
    return {start + 5, end};
}

int budgetIn(const std::string& text) {
    const auto [start, end] = budgetSpan(text);
    return std::stoi(text.substr(start, end - start));
}

// A share, so 3.5 points, or 7 plays of 200.
constexpr double kRateMargin = 0.035;

// How far `value` lies outside [low, high]; 0 inside.
double outside(const double value, const double low, const double high) {
    // At most one of the two terms is above 0 while low <= high: 0.5 against [0.6, 0.8] gives 0.1.
    return std::max(0.0, low - value) + std::max(0.0, value - high);
}

// Takes its own copy because it sorts. The list must not be empty; chooseBudget tests for that
// before calling.
double medianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

constexpr const char* kHex = "0123456789abcdef";

// Always 16 digits with leading zeros, because read refuses a hash of any other length. The lowest
// four bits go to the last place.
std::string hexOf(const std::uint64_t value) {
    std::string text(16, '0');
    for (int i = 0; i < 16; ++i) text[static_cast<std::size_t>(15 - i)] = kHex[(value >> (4 * i)) & 15];
    return text;
}

}  // namespace

std::optional<Proposal> proposalFor(const int chapter, const int level, const int draw) {
    Proposal p;
    p.chapter = chapter;
    p.level = level;
    p.draw = draw;
    p.redrawable = redrawable(chapter, level);
    if (const auto text = handWrittenLevel(chapter, level)) {
        // A hand-written level has draw 0 only; the nullopt ends loopStep's walk.
        if (draw > 0) return std::nullopt;
        p.moveMode = text->find("(mode:M)") != std::string::npos;
        p.measuringBudget = measuringBudgetOf(p.moveMode, budgetIn(*text));
        // The planned budget leaves the text here, so plans of 8 and 9 moves, both measured with
        // 30, give the same text and keep their plays.
        p.text = withBudget(*text, p.measuringBudget);
        return p;
    }
    std::optional<Level> drawn = drawnLevel(chapter, level, draw);
    if (!drawn) return std::nullopt;
    p.moveMode = drawn->moveMode;
    p.measuringBudget = measuringBudgetOf(p.moveMode, drawn->budget);
    // Must come before levelText, which would otherwise write the planned budget into the text the
    // bot plays.
    drawn->budget = p.measuringBudget;
    p.text = levelText(*drawn);
    return p;
}

std::uint64_t textHash(const std::string& text) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    // Bytes are taken as unsigned so the hash does not depend on the sign of char; the product is
    // meant to wrap at 64 bits. Hashes are kept in the measurements file, so changing this makes
    // the records there stale.
    for (const unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

const Measurement* MeasurementBook::find(const Proposal& p) const {
    const auto it = entries_.find({p.chapter, p.level, p.draw});
    if (it == entries_.end()) return nullptr;
    const Measurement& m = it->second;
    // All three must hold, so raising kMeasuredPlays or changing the seed also sends a level back
    // to the bot. The pointer returned leads into the map and lives as long as its entry.
    const bool current = m.hash == textHash(p.text) && m.seed == kMeasuredSeed &&
                         static_cast<int>(m.used.size()) == kMeasuredPlays;
    return current ? &m : nullptr;
}

// A line: "C-L draw D hash H seed S used U U …", each U a number of moves or
// seconds, "-" for a play not won, and "VxN" for N plays alike.
bool MeasurementBook::read(const std::string& text, std::string& error) {
    // Lines go into the book as they are read, so after a failure the lines before the bad one are
    // already in it. A later line for the same level and draw replaces the earlier one.
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        Measurement m;
        std::string level, drawWord, hashWord, hash, seedWord, usedWord;
        char dash = 0;
        std::istringstream levelIn;
        if (!(in >> level >> drawWord >> m.draw >> hashWord >> hash >> seedWord >> m.seed >> usedWord) ||
            drawWord != "draw" || hashWord != "hash" || seedWord != "seed" || usedWord != "used" || hash.size() != 16) {
            error = "line " + std::to_string(number) + " is not a measurement";
            return false;
        }
        levelIn.str(level);
        if (!(levelIn >> m.chapter >> dash >> m.level) || dash != '-') {
            error = "line " + std::to_string(number) + " does not name a level";
            return false;
        }
        m.hash = std::stoull(hash, nullptr, 16);
        for (std::string play; in >> play;) {
            // "35x4" is four plays of 35, "-x12" twelve plays not won, and "41" a single play. A
            // count that is no number becomes 0 and is refused below.
            const std::size_t x = play.find('x');
            const std::string value = play.substr(0, x);
            const int times = x == std::string::npos ? 1 : std::atoi(play.c_str() + x + 1);
            const int used = value == "-" ? -1 : std::atoi(value.c_str());
            if (times < 1 || (value != "-" && used < 0)) {
                error = "line " + std::to_string(number) + " has a play that cannot be read: " + play;
                return false;
            }
            m.used.insert(m.used.end(), static_cast<std::size_t>(times), used);
        }
        add(m);
    }
    return true;
}

std::string MeasurementBook::write() const {
    std::ostringstream out;
    out << "# The bot's plays of every level's proposals, written by levelgen-measure (make levels).\n"
        << "# Per play the moves (seconds on a timed level) it took to win; - not won; VxN N plays alike.\n";
    for (const auto& [key, m] : entries_) {
        out << m.chapter << "-" << m.level << " draw " << m.draw << " hash " << hexOf(m.hash) << " seed " << m.seed
            << " used";
        // Sorted so equal plays stand together and shorten to one word. The order of the seeds is
        // lost, which does no harm: chooseBudget only counts and takes medians.
        std::vector<int> sorted = m.used;
        // Plays not won last.
        std::sort(sorted.begin(), sorted.end(), [](const int a, const int b) {
            return (a < 0 ? std::numeric_limits<int>::max() : a) < (b < 0 ? std::numeric_limits<int>::max() : b);
        });
        // Each turn writes one group of equal values: 20 20 20 25 -1 -1 becomes "20x3 25 -x2".
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j < sorted.size() && sorted[j] == sorted[i]) ++j;
            out << " " << (sorted[i] < 0 ? std::string("-") : std::to_string(sorted[i]));
            if (j - i > 1) out << "x" << (j - i);
            i = j;
        }
        out << "\n";
    }
    return out.str();
}

// Tries each budget from 1 up and keeps the lowest score; on a tie the smaller budget stays. With
// no plays the result has budget 0, an infinite miss and is out of band.
BudgetChoice chooseBudget(const std::vector<int>& used, const Band& band, const int measuringBudget) {
    BudgetChoice best;
    best.miss = std::numeric_limits<double>::infinity();
    double bestScore = best.miss;
    if (used.empty()) return best;
    const double n = static_cast<double>(used.size());
    for (int budget = 1; budget <= measuringBudget; ++budget) {
        std::vector<double> left;
        for (const int u : used) {
            // A play won in 20 moves leaves 0.2 of a budget of 25. Plays not won stay out of this
            // list but count in n.
            if (u >= 0 && u <= budget) left.push_back(static_cast<double>(budget - u) / budget);
        }
        BudgetChoice c;
        c.budget = budget;
        c.winRate = static_cast<double>(left.size()) / n;
        c.leftMedian = left.empty() ? 0 : medianOf(left);
        const double rateMiss = outside(c.winRate, band.low, band.high);
        // 200 plays tell a win rate to a few points: a rate kept that far
        // inside the band stays in it on other seeds.
        const double margin = std::min(kRateMargin, (band.high - band.low) / 4);
        // The margin is at most a quarter of the band, so the inner band keeps at least half its
        // width: 0.60 to 0.70 shrinks to 0.625 to 0.675.
        const double edgeMiss = outside(c.winRate, band.low + margin, band.high - margin);
        const double leftMiss = left.empty() ? 1.0 : outside(c.leftMedian, band.leftLow, band.leftHigh);
        // The win rate matters most, clear of the band's edges; the share left
        // comes next; then the target.
        c.miss = 10 * rateMiss + leftMiss;
        c.inBand = rateMiss == 0;
        c.leftInRange = leftMiss == 0;
        // In a band of 0.60 to 0.80 with target 0.70, a rate of 0.55 scores 0.5 for the band,
        // 0.255 for the edge and 0.0015 for the target. Only c.miss, without the last two, is
        // compared between drafts.
        const double score = c.miss + 3 * edgeMiss + 0.01 * std::fabs(c.winRate - band.target);
        if (score < bestScore) {
            bestScore = score;
            best = c;
        }
    }
    return best;
}

LoopStep loopStep(const int chapter, const int level, const MeasurementBook& book) {
    const Band band = bandOf(chapter, level);
    std::optional<Settled> best;
    std::vector<int> measured;
    for (int draw = 0; draw < kMostDraws; ++draw) {
        const std::optional<Proposal> p = proposalFor(chapter, level, draw);
        if (!p) break;
        const Measurement* m = book.find(*p);
        // Stops at the first draft without plays, since whether later drafts are wanted depends on
        // its result.
        if (!m) return {std::nullopt, p};
        const BudgetChoice choice = chooseBudget(m->used, band, p->measuringBudget);
        measured.push_back(draw);
        // A draft in its band beats one outside; between two alike the smaller miss wins, and on a
        // tie the earlier draft stays.
        const bool better = !best || (choice.inBand && !best->choice.inBand) ||
                            (choice.inBand == best->choice.inBand && choice.miss < best->choice.miss);
        if (better) best = Settled{*p, choice, {}};
        if (choice.inBand || !p->redrawable) break;
    }
    if (!best)
        throw std::runtime_error("level " + std::to_string(chapter) + "-" + std::to_string(level) + " has no draft");
    // Rejected draws are listed too, so pruning keeps their plays. Without them the next walk
    // would stop at draw 0 and ask for it again.
    best->drawsMeasured = measured;
    return {best, std::nullopt};
}

std::string withBudget(const std::string& text, const int budget) {
    const auto [start, end] = budgetSpan(text);
    return text.substr(0, start) + std::to_string(budget) + text.substr(end);
}

}  // namespace levelgen
