/*
 * Pins down the static helpers of Tools: list filtering and joining, the random source, the level
 * verdict, integer lists, digit picture names, array printing and sprite creation. The verdict
 * tests drive the checker through global counters in Flag and MoveBonus, which outlive a test, so
 * their fixture resets them before and after; the sprite fixture likewise puts back the scale
 * factor it changes. Where the log is part of the result, a LogCapture is opened before the call
 * so that its lines can be compared.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/engine_fixture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "pieces/tools.h"
#include "pieces/verdict.h"
#include "state/flag.h"

namespace {

// ---------------------------------------------------------------- candy lists

class CandyLists : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (Candy*& candy : pool_) candy = Candy::create();
    }
    // Candies named by letters: "abac" is {a, b, a, c}.
    std::vector<Candy*> list(const std::string& letters) const {
        std::vector<Candy*> candies;
        // The letter's distance from 'a' is the pool index, so 'c' picks pool_[2] and a letter
        // past 'd' would run off the four slots. A repeated letter yields the same pointer, which
        // is what a repeated candy means in these tests.
        for (const char letter : letters) candies.push_back(pool_[static_cast<std::size_t>(letter - 'a')]);
        return candies;
    }

private:
    std::array<Candy*, 4> pool_{};
};

struct FilterCase {
    const char* input;
    const char* expected;
};

// The lists are compared pointer by pointer, so the result must hold the very same candies in the
// same order. In "cbcadd" the second c and the second d are dropped and the rest keep their
// places, giving "cbad".
TEST_F(CandyLists, FilterKeepsEachCandyAtItsFirstOccurrence) {
    const std::vector<FilterCase> cases = {
        {"", ""}, {"a", "a"}, {"ababcb", "abc"}, {"abacb", "abc"}, {"aaaa", "a"}, {"dcba", "dcba"}, {"cbcadd", "cbad"},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Tools::fliterList(list(c.input)), list(c.expected)) << c.input;
    }
}

struct AddAllCase {
    const char* first;
    const char* second;
    const char* expected;
};

TEST_F(CandyLists, AddAllAppendsWhatTheFirstListLacksInTheSecondsOrder) {
    const std::vector<AddAllCase> cases = {
        {"ab", "bcad", "abcd"}, {"", "", ""},           {"", "abba", "ab"},  // a candy appended once is held from then on
        {"aa", "b", "aab"},  // the first list is taken as it is, repeats included
        {"abc", "", "abc"},     {"dc", "abcd", "dcab"},
    };
    for (const AddAllCase& c : cases) {
        EXPECT_EQ(Tools::addAll(list(c.first), list(c.second)), list(c.expected)) << c.first << " + " << c.second;
    }
}

// ---------------------------------------------------------------- random source

class RandomSource : public enginetest::EngineTest {
protected:
    static std::vector<int> draws(const unsigned seed, const int n, const int count) {
        std::srand(seed);
        std::vector<int> values;
        for (int i = 0; i < count; ++i) values.push_back(Tools::getRandom(n));
        return values;
    }
    // Advances the game clock to `seconds` (whole frames of 1/60 s).
    static void runClockTo(const double seconds) {
        // Works out the frames still missing, since step() moves on from the present: going to 1.0
        // after 0.5 needs 60 - 30 = 30 frames. Rounding keeps a product just under a whole number
        // from losing a frame. `seconds` must not lie before the present time, or the count turns
        // negative.
        const int frames = static_cast<int>(std::lround(seconds * 60)) - static_cast<int>(director().getTotalFrames());
        director().step(frames);
        ASSERT_NEAR(director().getTotalTime(), seconds, 1e-6);
    }
};

TEST_F(RandomSource, TheSameSeedAndClockGiveTheSameSequence) {
    EXPECT_EQ(draws(1234, 10, 50), draws(1234, 10, 50));
    EXPECT_EQ(draws(99, 0, 20), draws(99, 0, 20));
    EXPECT_NE(draws(1234, 0, 20), draws(4321, 0, 20));
}

TEST_F(RandomSource, ReseedsFromTheGameClockInWholeSeconds) {
    const std::vector<int> atZero = draws(77, 0, 20);
    runClockTo(0.5);
    EXPECT_EQ(draws(77, 0, 20), atZero) << "a part of a second changes nothing";
    runClockTo(1.0);
    const std::vector<int> atOne = draws(77, 0, 20);
    EXPECT_NE(atOne, atZero) << "each whole second moves the seed";
    // At 1.9 the seed still goes by second 1, so the clock is cut down to whole seconds; rounding
    // would have moved on to 2.
    runClockTo(1.9);
    EXPECT_EQ(draws(77, 0, 20), atOne);
}

TEST_F(RandomSource, ARemainderOfTheRawValue) {
    for (const unsigned seed : {1u, 5u, 123456u}) {
        std::srand(seed);
        // The undivided draw serves as the reference. Each later draw must start from the same
        // seed again, because a call to the generator moves it on to its next value.
        const int raw = Tools::getRandom(0);
        EXPECT_GE(raw, 0);
        EXPECT_LE(raw, RAND_MAX);
        for (const int n : {1, 2, 7, 10}) {
            std::srand(seed);
            EXPECT_EQ(Tools::getRandom(n), raw % n) << "seed " << seed << ", n " << n;
        }
    }
}

TEST_F(RandomSource, StaysInRangeAndOneIsAlwaysZero) {
    for (const int value : draws(5, 1, 200)) EXPECT_EQ(value, 0);
    for (const int value : draws(5, 6, 500)) {
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 6);
    }
}

// ---------------------------------------------------------------- verdict

class CheckerVerdict : public ::testing::Test {
protected:
    // Points at the static counters of one goal so that a test can set any goal through the same
    // two lines. `logName` is the label the checker writes when that goal is the one left open.
    struct Counter {
        const char* logName;
        int* reached;
        int* target;
    };

    void SetUp() override {
        // A target of 0 with 0 reached counts as met, so a test has to set just the goals it is
        // about.
        for (const Counter& goal : goals()) *goal.reached = *goal.target = 0;
        MoveBonus::is_movebonus_doing = false;
        MoveBonus::flag_movebonus = false;
        Flag::num_usr_movetime = 5;
    }
    // The same reset after the test keeps leftover goals and bonus flags from reaching later tests
    // that run in the same process.
    void TearDown() override { SetUp(); }

    // The rows stand in the order in which the checker looks at the goals;
    // NamesTheFirstUnmetGoalInTheFixedOrder depends on it.
    static std::vector<Counter> goals() {
        return {
            {"V-score", &Flag::num_usr_score, &Flag::num_target_score},
            {"V-brick", &Flag::num_usr_brick, &Flag::num_target_brick},
            {"V-candy0", &Flag::num_usr_candy0, &Flag::num_target_candy0},
            {"V-candy1", &Flag::num_usr_candy1, &Flag::num_target_candy1},
            {"V-candy2", &Flag::num_usr_candy2, &Flag::num_target_candy2},
            {"V-candy3", &Flag::num_usr_candy3, &Flag::num_target_candy3},
            {"V-f0", &Flag::num_usr_fruit0, &Flag::num_target_fruit0},
            {"V-f1", &Flag::num_usr_fruit1, &Flag::num_target_fruit1},
            {"V-cream", &Flag::num_usr_cream, &Flag::num_target_cream},
            {"V-king", &Flag::num_usr_king, &Flag::num_target_king},
        };
    }
};

TEST_F(CheckerVerdict, EachUnmetGoalKeepsPlayWhileMovesAreLeftAndLosesWithout) {
    for (const Counter& goal : goals()) {
        SetUp();
        *goal.target = 3;
        *goal.reached = 2;
        for (const int moves : {4, 0}) {
            Flag::num_usr_movetime = moves;
            const engine::LogCapture log;
            EXPECT_EQ(Tools::Checker_GameState(), moves > 0 ? Verdict::kPlayOn : Verdict::kLost) << goal.logName;
            EXPECT_EQ(log.lines(), std::vector<std::string>{std::string("type:") + goal.logName + "---:2,3"});
        }
        *goal.reached = 3;
        // The inner loop ended with 0 moves, so reaching the target exactly wins even when nothing
        // is left to spend.
        EXPECT_EQ(Tools::Checker_GameState(), Verdict::kWon) << goal.logName << " met exactly";
    }
}

TEST_F(CheckerVerdict, NamesTheFirstUnmetGoalInTheFixedOrder) {
    const std::vector<Counter> all = goals();
    for (std::size_t first = 0; first < all.size(); ++first) {
        SetUp();
        // Goals before `first` stay met at 0 of 0, and all from `first` on are open with targets
        // of their own. With `first` at 2 the targets run from 12 to 19 and the line must read
        // "type:V-candy0---:0,12", so both name and number show which goal was reported.
        for (std::size_t i = first; i < all.size(); ++i) *all[i].target = 10 + static_cast<int>(i);
        const engine::LogCapture log;
        Tools::Checker_GameState();
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "type:" + std::string(all[first].logName) + "---:0," + std::to_string(10 + first));
    }
}

TEST_F(CheckerVerdict, ScoreMetButBricksMissingIsLostOnlyWithoutMoves) {
    Flag::num_target_score = 1000;
    Flag::num_usr_score = 1500;
    Flag::num_target_brick = 4;
    Flag::num_usr_brick = 1;
    Flag::num_usr_movetime = 0;
    EXPECT_EQ(Tools::Checker_GameState(), Verdict::kLost);
    Flag::num_usr_movetime = 1;
    EXPECT_EQ(Tools::Checker_GameState(), Verdict::kPlayOn);
}

TEST_F(CheckerVerdict, AllGoalsMetWinsWithOrWithoutMovesAndLogsNothing) {
    Flag::num_target_score = 500;
    Flag::num_usr_score = 900;
    Flag::num_target_cream = 2;
    Flag::num_usr_cream = 2;
    for (const int moves : {7, 0}) {
        Flag::num_usr_movetime = moves;
        const engine::LogCapture log;
        EXPECT_EQ(Tools::Checker_GameState(), Verdict::kWon);
        EXPECT_TRUE(log.lines().empty());
    }
}

struct BonusCase {
    bool doing;
    bool started;
    bool goalsMet;
    int moves;
    int verdict;
};

// The rows fix the order of precedence. A bonus in progress gives play on, even with an open goal
// and no moves; after that a started bonus gives a win, even with an open goal; with neither flag
// set the goals decide, so king 0 of 1 with 0 moves is lost.
TEST_F(CheckerVerdict, TheMoveBonusOverridesTheGoals) {
    const std::vector<BonusCase> cases = {
        {true, false, true, 3, Verdict::kPlayOn},  // converting moves: keep going
        {true, true, true, 0, Verdict::kPlayOn},   // still converting once started
        {true, true, false, 0, Verdict::kPlayOn},
        {false, true, false, 0, Verdict::kWon},  // started: the level is won after it
        {false, true, true, 2, Verdict::kWon},
        {false, false, false, 0, Verdict::kLost},
    };
    for (const BonusCase& c : cases) {
        SetUp();
        MoveBonus::is_movebonus_doing = c.doing;
        MoveBonus::flag_movebonus = c.started;
        Flag::num_target_king = 1;
        Flag::num_usr_king = c.goalsMet ? 1 : 0;
        Flag::num_usr_movetime = c.moves;
        EXPECT_EQ(Tools::Checker_GameState(), c.verdict)
            << "doing " << c.doing << ", started " << c.started << ", met " << c.goalsMet << ", moves " << c.moves;
    }
}

// ---------------------------------------------------------------- int lists and names

TEST(IntLists, IndexOfTheFirstOccurrenceOrMinusOne) {
    EXPECT_EQ(Tools::getIndexOfList({}, 3), -1);
    EXPECT_EQ(Tools::getIndexOfList({1, 2, 4}, 3), -1);
    EXPECT_EQ(Tools::getIndexOfList({5, 3, 7, 3}, 3), 1);
    EXPECT_EQ(Tools::getIndexOfList({3}, 3), 0);
    EXPECT_EQ(Tools::getIndexOfList({0, 1, -1}, -1), 2);
}

// The board is 81 cells, indices 0 to 80. Of the six hidden entries three cells count, 0, 40 and
// 80, which leaves 78 visible; hiding every cell leaves an empty list.
TEST(IntLists, VisibleCellsAreTheIndicesNotHiddenAscending) {
    std::vector<int> every(81);
    for (int k = 0; k < 81; ++k) every[static_cast<std::size_t>(k)] = k;
    EXPECT_EQ(Tools::getVisibleList({}), every);

    // Order, repeats and indices off the board in the hidden list change nothing.
    const std::vector<int> visible = Tools::getVisibleList({80, 40, 0, 40, 99, -1});
    std::vector<int> expected;
    for (int k = 1; k < 80; ++k) {
        if (k != 40) expected.push_back(k);
    }
    EXPECT_EQ(visible, expected);
    EXPECT_TRUE(Tools::getVisibleList(every).empty());
}

TEST(IntLists, DigitPictureNames) {
    const std::vector<std::string> names = Tools::getArray("sl");
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "sl0.png");
    EXPECT_EQ(names[5], "sl5.png");
    EXPECT_EQ(names.back(), "sl9.png");
    EXPECT_EQ(Tools::getArray("").front(), "0.png");
}

// The three calls write 4, 3 and 2 lines: a header, the elements and the closing line, so an empty
// array still writes two. The headers, at 0, 4 and 7, are compared with one another, which fixes
// that the element type does not change them but not what they say.
TEST(PrintArray, WritesTheElementsBetweenAHeaderAndTheClosingLine) {
    const engine::LogCapture log;
    Tools::printArray(std::vector<int>{4, -2});
    Tools::printArray(std::vector<std::string>{"x.png"});
    Tools::printArray(std::vector<engine::Vec2>{});
    const std::vector<std::string>& lines = log.lines();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[1], "4");
    EXPECT_EQ(lines[2], "-2");
    EXPECT_EQ(lines[3], "===========Print DONE!==============");
    EXPECT_EQ(lines[5], "x.png");
    EXPECT_EQ(lines[6], "===========Print DONE!==============");
    EXPECT_EQ(lines[0], lines[4]);
    EXPECT_EQ(lines[0], lines[7]);
    EXPECT_EQ(lines[8], "===========Print DONE!==============");
}

// ---------------------------------------------------------------- sprites

class MakeSprite : public enginetest::EngineTest {
protected:
    // Prepares both sources a sprite can come from: "star.png" as a frame in the cache and,
    // through the search path, picture files in the fixture directory. The height factor is set to
    // 1.25 because a factor of 1 would hide whether a sprite was stretched.
    void SetUp() override {
        EngineTest::SetUp();
        engine::Texture* sheet = engine::Texture::create("sheet.png", "", 64, 64);
        engine::SpriteFrameCache::instance().addSpriteFrame(engine::SpriteFrame::create(sheet, engine::Rect(0, 0, 30, 20)),
                                                            "star.png");
        engine::Files::instance().setSearchPaths({std::string(GLIMMORA_FIXTURES) + "/engine"});
        parent_ = addNode();
        savedScaleY_ = Flag::scaleY;
        Flag::scaleY = 1.25f;
    }
    void TearDown() override {
        Flag::scaleY = savedScaleY_;
        engine::Files::instance().setSearchPaths({});
        EngineTest::TearDown();
    }
    engine::Node* parent_ = nullptr;

private:
    float savedScaleY_ = 1;
};

TEST_F(MakeSprite, FromAFrameOrAPictureFileAddedCentredAtThePosition) {
    for (const bool fromTexture : {false, true}) {
        const std::string name = fromTexture ? "picture.png" : "star.png";
        engine::Sprite* sprite = Tools::makeSprite(parent_, name, engine::Vec2(12, 34), fromTexture);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_EQ(sprite->getParent(), parent_);
        EXPECT_EQ(sprite->getPosition(), engine::Vec2(12, 34));
        EXPECT_EQ(sprite->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
        // The stretch is off unless asked for, so the factor of 1.25 in Flag leaves no trace here.
        EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.0f);
    }
    EXPECT_EQ(parent_->getChildrenCount(), 2u);
}

TEST_F(MakeSprite, TheStretchedFormTakesTheScreensHeightFactor) {
    EXPECT_FLOAT_EQ(Tools::makeSprite(parent_, "star.png", {}, false, true)->getScaleY(), 1.25f);
    EXPECT_FLOAT_EQ(Tools::makeSprite(parent_, "picture.png", {}, true, true)->getScaleY(), 1.25f);
    engine::Sprite* plain = Tools::makeSprite(parent_, "star.png", {}, false, false);
    EXPECT_FLOAT_EQ(plain->getScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(plain->getScaleX(), 1.0f);
}

TEST_F(MakeSprite, AMissingPictureAddsNothing) {
    const engine::LogCapture log;
    EXPECT_EQ(Tools::makeSprite(parent_, "nowhere.png", {}, false, true), nullptr);
    EXPECT_EQ(Tools::makeSprite(parent_, "nowhere.png", {}, true), nullptr);
    EXPECT_EQ(parent_->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("my-warning : nowhere.png is not exist."));
}

}  // namespace
