// The measurement loop: the difficulty bands and where hard levels fall, the
// budget a set of bot plays gives, the record of plays, and which draft a
// level settles on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bands.h"
#include "measurement.h"
#include "syllabus.h"

namespace levelgen {
namespace {

// --- Bands ---

TEST(Bands, HardLevelsComeSixToEightAChapterNeverTwoInARowEachFollowedByRelief) {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        int hard = 0;
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const std::string name = std::to_string(chapter) + "-" + std::to_string(level);
            const Band band = bandOf(chapter, level);
            const bool isHardOne = band.role == Role::Hard || band.role == Role::Finale;
            hard += isHardOne;
            if (isHardOne && level > 1) {
                const Role before = bandOf(chapter, level - 1).role;
                EXPECT_NE(before, Role::Hard) << name;
            }
            if (band.role == Role::Hard) {
                ASSERT_LT(level, kLevelsPerChapter) << name;
                EXPECT_GE(bandOf(chapter, level + 1).low, 0.90) << name << " has no relief after it";
                EXPECT_LE(band.leftHigh, 0.10) << name;
            }
            if (recipeFor(chapter, level).firstOfItsKind) {
                EXPECT_GE(band.low, 0.90) << name << " brings a blocker in";
            }
            EXPECT_GE(band.low, 0.10) << name;
            EXPECT_LT(band.low, band.high) << name;
            EXPECT_TRUE(band.target >= band.low && band.target <= band.high) << name;
        }
        EXPECT_GE(hard, 6) << "chapter " << chapter;
        EXPECT_LE(hard, 8) << "chapter " << chapter;
    }
}

TEST(Bands, EachChapterHasTheRatesOfItsPlaceInTheGame) {
    struct Case {
        int chapter;
        double typicalLow, typicalHigh, hardLow, hardHigh;
    };
    const Case cases[] = {{1, 0.85, 0.95, 0.60, 0.70}, {2, 0.75, 0.90, 0.45, 0.60}, {3, 0.75, 0.90, 0.45, 0.60},
                          {4, 0.65, 0.85, 0.35, 0.50}, {5, 0.65, 0.85, 0.35, 0.50}, {6, 0.55, 0.80, 0.25, 0.45},
                          {7, 0.55, 0.80, 0.25, 0.45}, {8, 0.50, 0.75, 0.20, 0.35}};
    for (const Case& c : cases) {
        bool sawTypical = false, sawHard = false;
        for (int level = 1; level <= kLevelsPerChapter; ++level) {
            const Band band = bandOf(c.chapter, level);
            if (band.role == Role::Typical) {
                sawTypical = true;
                EXPECT_DOUBLE_EQ(band.low, c.typicalLow) << c.chapter << "-" << level;
                EXPECT_DOUBLE_EQ(band.high, c.typicalHigh) << c.chapter << "-" << level;
            } else if (band.role == Role::Hard) {
                sawHard = true;
                EXPECT_DOUBLE_EQ(band.low, c.hardLow) << c.chapter << "-" << level;
                EXPECT_DOUBLE_EQ(band.high, c.hardHigh) << c.chapter << "-" << level;
            }
        }
        EXPECT_TRUE(sawTypical && sawHard) << c.chapter;
    }
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(bandOf(1, level).role, Role::Gentle) << level;
    int firstHard = 0;
    for (int level = kLevelsPerChapter; level >= 1; --level) {
        if (bandOf(1, level).role == Role::Hard) firstHard = level;
    }
    EXPECT_GE(firstHard, 10);
    EXPECT_LE(firstHard, 15);
    EXPECT_EQ(bandOf(kChapters, kLevelsPerChapter).role, Role::Finale);
    EXPECT_DOUBLE_EQ(bandOf(kChapters, kLevelsPerChapter).target, 0.25);
}

// --- Budget from the plays ---

// `n` plays each of the moves in `moves`, then `lost` plays not won.
std::vector<int> plays(const std::vector<std::pair<int, int>>& moves, const int lost = 0) {
    std::vector<int> used;
    for (const auto& [m, n] : moves) used.insert(used.end(), static_cast<std::size_t>(n), m);
    used.insert(used.end(), static_cast<std::size_t>(lost), -1);
    return used;
}

Band bandFrom(const double low, const double high, const double leftLow, const double leftHigh) {
    Band b;
    b.low = low;
    b.high = high;
    b.target = (low + high) / 2;
    b.leftLow = leftLow;
    b.leftHigh = leftHigh;
    return b;
}

TEST(ChooseBudget, TakesTheBudgetWhoseWinRateAndMovesLeftFitTheBand) {
    struct Case {
        const char* what;
        std::vector<int> used;
        Band band;
        int budget;
        bool inBand;
        bool leftInRange;
    };
    // Twenty plays each of 16 … 25 moves: a budget of b wins (b − 15) tenths of them.
    std::vector<std::pair<int, int>> spread;
    for (int m = 16; m <= 25; ++m) spread.push_back({m, 20});
    // Ten plays each of 5 … 24 moves: too wide for 90 % to leave at most a quarter.
    std::vector<std::pair<int, int>> wide;
    for (int m = 5; m <= 24; ++m) wide.push_back({m, 10});
    const Case cases[] = {
        // 80 % at 23 moves, between 75 and 90 %; won plays leave a median of 3.5 of 23.
        {"typical", plays(spread), bandFrom(0.75, 0.90, 0.10, 0.25), 23, true, true},
        // 50 % at 20; a median of 2 of 20 left, within the hard level's 10 %.
        {"hard", plays(spread), bandFrom(0.45, 0.60, 0.0, 0.10), 20, true, true},
        // Every play won: the fewest moves that win them all.
        {"all won", plays(spread), bandFrom(0.98, 1.0, 0.0, 1.0), 25, true, true},
        // Half the plays never win: 90 % is out of reach, the most that wins is taken.
        {"out of reach", plays(spread, 200), bandFrom(0.90, 1.0, 0.10, 0.25), 25, false, true},
        // In the band at 22 or 23 moves, leaving too much either way: 23, whose
        // 95 % stays clear of the band's edge on other plays.
        {"wide", plays(wide), bandFrom(0.90, 1.0, 0.10, 0.25), 23, true, false},
        // All plays alike: every budget wins all or none; the one that leaves
        // a share of moves in range is the nearest miss.
        {"no spread", plays({{10, 200}}), bandFrom(0.75, 0.90, 0.10, 0.25), 12, false, true},
    };
    for (const Case& c : cases) {
        const BudgetChoice choice = chooseBudget(c.used, c.band, 60);
        EXPECT_EQ(choice.budget, c.budget) << c.what;
        EXPECT_EQ(choice.inBand, c.inBand) << c.what;
        EXPECT_EQ(choice.leftInRange, c.leftInRange) << c.what;
        EXPECT_EQ(choice.miss == 0, c.inBand && c.leftInRange) << c.what;
    }
    const BudgetChoice typical = chooseBudget(plays(spread), bandFrom(0.75, 0.90, 0.10, 0.25), 60);
    EXPECT_DOUBLE_EQ(typical.winRate, 0.8);
    EXPECT_NEAR(typical.leftMedian, 3.5 / 23, 1e-9);
    EXPECT_FALSE(chooseBudget({}, bandFrom(0.5, 0.6, 0, 1), 60).inBand);
}

// --- The record ---

TEST(MeasurementBook, WritesAndReadsBackAndKnowsAChangedDraft) {
    const std::optional<Proposal> p = proposalFor(2, 7, 0);
    ASSERT_TRUE(p);
    Measurement m;
    m.chapter = 2;
    m.level = 7;
    m.hash = textHash(p->text);
    m.used = plays({{14, 60}, {15, 70}, {17, 1}}, kMeasuredPlays - 131);
    MeasurementBook book;
    book.add(m);
    const std::string text = book.write();
    EXPECT_NE(text.find("2-7 draw 0 hash "), std::string::npos) << text;
    EXPECT_NE(text.find(" used 14x60 15x70 17 -x69\n"), std::string::npos) << text;

    MeasurementBook again;
    std::string error;
    ASSERT_TRUE(again.read(text, error)) << error;
    EXPECT_EQ(again.write(), text);
    const Measurement* found = again.find(*p);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->used.size(), static_cast<std::size_t>(kMeasuredPlays));

    Proposal changed = *p;
    changed.text = withBudget(changed.text, changed.measuringBudget + 1);
    EXPECT_EQ(again.find(changed), nullptr) << "a draft that is not the one measured";
    EXPECT_FALSE(again.read("2-7 draw zero hash 0 seed 1 used 3\n", error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

TEST(WithBudget, ChangesTheBudgetItemAlone) {
    const std::string line = "target       [(mode:M)__(num:25)__(score:1000)__(color:5)__(brick:y)]\nbarrier      {}\n";
    EXPECT_EQ(withBudget(line, 140),
              "target       [(mode:M)__(num:140)__(score:1000)__(color:5)__(brick:y)]\nbarrier      {}\n");
}

// --- Settling on a draft ---

TEST(LoopStep, TakesTheFirstDraftInItsBandAndAsksForTheNextWhenOutside) {
    const int chapter = 2, level = 7;
    ASSERT_EQ(bandOf(chapter, level).role, Role::Typical);
    const auto measured = [&](const int draw, const std::vector<int>& used) {
        Measurement m;
        m.chapter = chapter;
        m.level = level;
        m.draw = draw;
        m.hash = textHash(proposalFor(chapter, level, draw)->text);
        m.used = used;
        return m;
    };
    std::vector<std::pair<int, int>> spread;
    for (int m = 16; m <= 25; ++m) spread.push_back({m, 20});

    MeasurementBook book;
    LoopStep step = loopStep(chapter, level, book);
    ASSERT_TRUE(step.needs);
    EXPECT_EQ(step.needs->draw, 0);

    book.add(measured(0, plays({{10, kMeasuredPlays}})));  // no spread: outside
    step = loopStep(chapter, level, book);
    ASSERT_TRUE(step.needs);
    EXPECT_EQ(step.needs->draw, 1);
    EXPECT_NE(step.needs->text, proposalFor(chapter, level, 0)->text);

    book.add(measured(1, plays(spread)));
    step = loopStep(chapter, level, book);
    ASSERT_TRUE(step.settled);
    EXPECT_EQ(step.settled->proposal.draw, 1);
    EXPECT_EQ(step.settled->choice.budget, 23);
    EXPECT_EQ(step.settled->drawsMeasured, (std::vector<int>{0, 1}));

    // A lesson has its one board: it settles on it, in its band or not.
    MeasurementBook lesson;
    Measurement m;
    m.chapter = 1;
    m.level = 4;
    m.hash = textHash(proposalFor(1, 4, 0)->text);
    m.used = plays({{10, kMeasuredPlays}});
    lesson.add(m);
    step = loopStep(1, 4, lesson);
    ASSERT_TRUE(step.settled);
    EXPECT_EQ(step.settled->proposal.draw, 0);
    EXPECT_FALSE(proposalFor(1, 4, 1));
}

}  // namespace
}  // namespace levelgen
