#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bands.h"

namespace levelgen {

// The bot's plays of every level are seeded from here on, level after level
// the same seeds; report and soak default to other seeds, so a level's band is
// checked on plays its budget was not drawn from.
constexpr unsigned kMeasuredSeed = 700001;
constexpr int kMeasuredPlays = 200;
// A level is drawn again (the designer's next draft) at most this many times
// when its budget cannot bring it into its band.
constexpr int kMostDraws = 4;

// A level as the generator proposes it, before the bot has set its budget: its
// file with a budget so large that the bot is never stopped by it.
struct Proposal {
    int chapter = 0;
    int level = 0;
    int draw = 0;  // which of the designer's drafts, 0 the first that passes the checks
    bool moveMode = true;
    bool redrawable = true;  // levels written by hand have only the one draft
    int measuringBudget = 0;
    std::string text;  // the level file, budget = measuringBudget
};

// The proposal of `draw`; nullopt when there is no such draft.
std::optional<Proposal> proposalFor(int chapter, int level, int draw);

// The bot's plays of one proposal: per play the moves (whole seconds on a
// timed level) it took to win, or -1 for a play it did not win within the
// measuring budget. A budget of that many or more wins the play.
struct Measurement {
    int chapter = 0;
    int level = 0;
    int draw = 0;
    std::uint64_t hash = 0;  // of the proposal's text
    unsigned seed = kMeasuredSeed;
    std::vector<int> used;
};

std::uint64_t textHash(const std::string& text);

// Every measurement on record, by level and draw.
class MeasurementBook {
public:
    void add(const Measurement& m) { entries_[{m.chapter, m.level, m.draw}] = m; }
    // The record of this proposal, when its text is the one that was measured.
    const Measurement* find(const Proposal& p) const;
    const std::map<std::tuple<int, int, int>, Measurement>& entries() const { return entries_; }

    // One line per measurement; false with `error` for a line that cannot be read.
    bool read(const std::string& text, std::string& error);
    std::string write() const;

private:
    std::map<std::tuple<int, int, int>, Measurement> entries_;
};

// The budget a level's measured plays give for its band: the budget whose win
// rate over the plays lies in the band, a few points clear of its edges when
// it can, with the median share left by won plays in the band's range if any
// such budget does, nearest the target rate.
struct BudgetChoice {
    int budget = 0;
    double winRate = 0;
    double leftMedian = 0;  // of won plays, as a share of the budget
    bool inBand = false;    // the win rate is in the band
    bool leftInRange = false;
    double miss = 0;  // how far outside the band and range; 0 inside both
};
BudgetChoice chooseBudget(const std::vector<int>& used, const Band& band, int measuringBudget);

// What the measurement loop settled on for one level, or the proposal it
// still needs the bot to play.
struct Settled {
    Proposal proposal;
    BudgetChoice choice;
    std::vector<int> drawsMeasured;  // the draws looked at, the rejected ones too
};
struct LoopStep {
    std::optional<Settled> settled;
    std::optional<Proposal> needs;
};
// Walks the level's drafts from the first: a draft whose win rate a budget
// brings into its band is taken; one that no budget brings there is set aside
// for the next; after kMostDraws the one nearest its band is taken.
LoopStep loopStep(int chapter, int level, const MeasurementBook& book);

// The file text with the budget put in.
std::string withBudget(const std::string& text, int budget);

}  // namespace levelgen
