/*
 * Checks how level records, best scores and switches are stored, read back and changed by a win.
 * Most tests put values in through DataLevel or the raw settings, or set the Flag and GameScene
 * statics and book a win through win(), then compare what the getters, the settings keys or the
 * recording activity show. In a level record 0 means open, 1 to 3 are the stars earned and 4 means
 * locked. Several tests reopen the store between writing and reading, so that the values have to
 * survive it. The last test kills a child process while it books wins and checks that the file
 * holds only complete ones.
 */
#include "services/data_level.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/recording_activity.h"
#include "engine/services/bridge.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "progress_store.h"
#include "state/flag.h"

namespace {

constexpr const char* kActivity = "com/plumvex/glimmora2/MainActivity";

engine::Settings& settings() { return engine::Settings::instance(); }

// The score bar at a height that earns `stars` with no moves left over.
void earnStars(const int stars) {
    // The booking gets no star count; it works the stars out from the bar, so 2 stars go in as
    // 0.65 and have to come back as a record of 2. The index is not checked, so `stars` must be 0
    // to 3.
    constexpr float kBarForStars[] = {0.0f, 0.35f, 0.65f, 0.95f};
    Flag::userprog = kBarForStars[stars];
    Flag::step_left = 0;
}

// setDataForSuccess takes no arguments and picks up the level, the bar and the score from these
// statics, so they must be set before the call.
void win(const int chapter, const int level, const int stars, const int score) {
    GameScene::GAME_CHARPTER = chapter;
    GameScene::GAME_LEVEL = level;
    earnStars(stars);
    Flag::num_usr_score = score;
    DataLevel::setDataForSuccess();
}

// gtest builds a new fixture for each test, but Flag, GameScene, MoveBonus and the Bridge are
// process-wide, which is why SetUp and TearDown put them into a known state by hand.
class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        activity_ = std::make_shared<engine::RecordingActivity>(kActivity);
        // The signature takes an int and returns nothing, hence the empty answer; the calls
        // themselves are read back by submittedTotals().
        activity_->answer("submitScore", "(I)V", {});
        engine::Bridge::instance().setActivity(activity_);
        MoveBonus::flag_movebonus = false;
    }
    void TearDown() override {
        // Detached first, so that the bridge no longer refers to this test's activity when the
        // next test starts.
        engine::Bridge::instance().setActivity(nullptr);
        Flag::flag_en_music = Flag::flag_en_sound = true;
        Flag::userprog = Flag::step_left = 0;
        Flag::num_usr_score = 0;
        GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
    }

    // One entry per submitScore call in the order made, so a test can check both the totals and
    // how often a total was sent.
    std::vector<int> submittedTotals() const {
        std::vector<int> totals;
        for (const engine::BridgeCall& call : activity_->callsTo("submitScore")) totals.push_back(call.args.at(0));
        return totals;
    }

    ProgressStore store_;
    std::shared_ptr<engine::RecordingActivity> activity_;
};

TEST_F(Progress, AFirstInstallHasOnlyTheFirstLevelOpenWithSoundOnAndNothingRatedOrImported) {
    // Both mirrors start out wrong, so they can only be true below if reading the switches wrote
    // them.
    Flag::flag_en_music = Flag::flag_en_sound = false;
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 48; ++level) {
            // With a fallback of 4 a missing record reads as locked; 1-1 has to answer 0 even
            // though nothing is stored for it.
            const int expected = chapter == 1 && level == 1 ? 0 : 4;
            EXPECT_EQ(DataLevel::getLevelData(chapter, level, 4), expected) << chapter << "-" << level;
            EXPECT_EQ(DataLevel::getBestScore(chapter, level), 0) << chapter << "-" << level;
        }
    }
    EXPECT_TRUE(DataLevel::getEnMusic());
    EXPECT_TRUE(DataLevel::getEnSound());
    EXPECT_TRUE(Flag::flag_en_music) << "reading a switch mirrors it in Flag";
    EXPECT_TRUE(Flag::flag_en_sound);
    EXPECT_FALSE(DataLevel::getRateState());
    EXPECT_FALSE(Flag::getResumeFlag());
    EXPECT_EQ(DataLevel::getAllScore(), 0);
}

TEST_F(Progress, TheFallbackOfAMissingRecordIsTheCallersExceptForTheFirstLevel) {
    EXPECT_EQ(DataLevel::getLevelData(2, 7, 4), 4);
    EXPECT_EQ(DataLevel::getLevelData(2, 7, -1), -1);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, 4), 0);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, -1), 0);
}

TEST_F(Progress, TheFirstLevelNeverReadsAsLockedWhateverIsStored) {
    // Only a stored 4 is overridden for 1-1: it reads as 0, while a stored 2 comes back as 2.
    settings().setInt("charpter1_level1", 4);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, 4), 0);
    settings().setInt("charpter1_level1", 2);
    EXPECT_EQ(DataLevel::getLevelData(1, 1, 4), 2);
    settings().setInt("charpter1_level2", 4);
    EXPECT_EQ(DataLevel::getLevelData(1, 2, 0), 4) << "only the first level is kept open";
}

struct KeyCase {
    int chapter;
    int level;
    const char* recordKey;
    const char* bestKey;
};

TEST_F(Progress, LevelKeysJoinChapterAndLevelWithoutSeparatorAndSurviveAReopen) {
    const KeyCase cases[] = {
        {1, 1, "charpter1_level1", "charpter1_level_best1"},
        {2, 15, "charpter2_level15", "charpter2_level_best15"},
        {8, 48, "charpter8_level48", "charpter8_level_best48"},
        {4, 10, "charpter4_level10", "charpter4_level_best10"},
    };
    int value = 1;
    for (const KeyCase& c : cases) {
        EXPECT_EQ(DataLevel::levelKey(c.chapter, c.level), c.recordKey);
        EXPECT_EQ(DataLevel::bestScoreKey(c.chapter, c.level), c.bestKey);
        // The four cases store 1, 2, 3 and 0, because 4 % 4 is 0; so 4-10 ends up with a stored 0,
        // which the check after the loop relies on. The best scores run from 1000 to 4000.
        DataLevel::setLevelData(c.chapter, c.level, value % 4);
        DataLevel::setBestScore(c.chapter, c.level, 1000 * value);
        ++value;
    }
    store_.reopen();
    // Restarted so that the second loop recomputes the same value for each case as the first one
    // wrote.
    value = 1;
    for (const KeyCase& c : cases) {
        // The fallback of -1 is never written by a case, so a missing key cannot pass for a stored
        // 0.
        EXPECT_EQ(settings().getInt(c.recordKey, -1), value % 4) << c.recordKey;
        EXPECT_EQ(settings().getInt(c.bestKey, -1), 1000 * value) << c.bestKey;
        EXPECT_EQ(DataLevel::getBestScore(c.chapter, c.level), 1000 * value);
        ++value;
    }
    EXPECT_EQ(DataLevel::getLevelData(4, 10, 4), 0) << "a stored 0 is an open level, not a missing one";
    EXPECT_FALSE(settings().has("charpter4_level1")) << "charpter4_level10 must not be read as level 1 and 0";
}

// One row per switch, with plain function pointers, so that switches owned by DataLevel and by
// Flag run through the same steps.
struct SwitchCase {
    const char* key;
    void (*set)(bool);
    bool (*get)();
    bool* mirror;  // the Flag member the switch is copied to, if any
};

TEST_F(Progress, SwitchesAreStoredUnderTheirKeysAndMirroredInFlag) {
    const SwitchCase cases[] = {
        {"datamusic", DataLevel::setEnMusic, DataLevel::getEnMusic, &Flag::flag_en_music},
        {"datasound", DataLevel::setEnSound, DataLevel::getEnSound, &Flag::flag_en_sound},
        {"datarate", DataLevel::setRateState, DataLevel::getRateState, nullptr},
        {"ok", Flag::setResumeFlag, Flag::getResumeFlag, nullptr},
    };
    for (const SwitchCase& c : cases) {
        // Going to true and back to false makes each switch change in both directions, so a getter
        // that just returned a constant would fail.
        for (const bool on : {false, true, false}) {
            c.set(on);
            if (c.mirror) {
                EXPECT_EQ(*c.mirror, on) << c.key << " is copied on writing";
            }
            store_.reopen();
            // The fallback is the opposite of what was written, so a key that is missing fails the
            // check instead of matching by luck.
            EXPECT_EQ(settings().getBool(c.key, !on), on) << c.key;
            // Spoiled on purpose: the check after the getter passes only if reading copies the
            // stored value back into Flag.
            if (c.mirror) *c.mirror = !on;
            EXPECT_EQ(c.get(), on) << c.key;
            if (c.mirror) {
                EXPECT_EQ(*c.mirror, on) << c.key << " is copied on reading";
            }
        }
    }
}

TEST_F(Progress, AWholeStoreWrittenByOneRunIsReadBackIdenticallyByTheNext) {
    // Gives 0 to 4, so open, starred and locked records all occur; 2-15, for example, is (14 + 45)
    // % 5 = 4.
    auto recordOf = [](int chapter, int level) { return (chapter * 7 + level * 3) % 5; };
    // Level parts reach at most 48 * 37 = 1776, well under the 100000 between chapters, so no two
    // levels share a score and a mixed-up key shows. The sum over the 384 levels is 173148096,
    // which fits an int.
    auto bestOf = [](int chapter, int level) { return chapter * 100000 + level * 37; };
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 48; ++level) {
            DataLevel::setLevelData(chapter, level, recordOf(chapter, level));
            DataLevel::setBestScore(chapter, level, bestOf(chapter, level));
        }
    }
    DataLevel::setEnMusic(false);
    DataLevel::setEnSound(true);
    DataLevel::setRateState(true);
    Flag::setResumeFlag(true);
    const int total = DataLevel::getAllScore();

    store_.reopen();
    for (int chapter = 1; chapter <= 8; ++chapter) {
        for (int level = 1; level <= 48; ++level) {
            // A 4 stored for 1-1 would read as 0, so the expectation allows for it; with the
            // present formula 1-1 stores 10 % 5 = 0 and the exception does not come into play.
            const int expected = chapter == 1 && level == 1 && recordOf(1, 1) == 4 ? 0 : recordOf(chapter, level);
            EXPECT_EQ(DataLevel::getLevelData(chapter, level, 4), expected) << chapter << "-" << level;
            EXPECT_EQ(DataLevel::getBestScore(chapter, level), bestOf(chapter, level)) << chapter << "-" << level;
        }
    }
    EXPECT_FALSE(DataLevel::getEnMusic());
    EXPECT_TRUE(DataLevel::getEnSound());
    EXPECT_TRUE(DataLevel::getRateState());
    EXPECT_TRUE(Flag::getResumeFlag());
    EXPECT_EQ(DataLevel::getAllScore(), total);
}

TEST_F(Progress, TheTotalCountsTheEightChaptersOfFortyEightLevelsOnly) {
    DataLevel::setBestScore(1, 1, 100);
    DataLevel::setBestScore(8, 48, 20);
    DataLevel::setBestScore(4, 30, 3);
    // Each of the three scores outside the grid is far larger than the valid ones, so counting
    // even one would push the total from 100 + 20 + 3 = 123 past a million.
    DataLevel::setBestScore(9, 1, 1000000);   // no such chapter
    DataLevel::setBestScore(1, 49, 1000000);  // no such level
    DataLevel::setBestScore(0, 1, 1000000);
    EXPECT_EQ(DataLevel::getAllScore(), 123);
}

TEST_F(Progress, TheTotalOfAbsurdImportedScoresStaysPositive) {
    // The two scores add up to 4000000000, above the 2147483647 an int holds, so a plain int sum
    // would overflow. Only the sign of the result is pinned, not its value.
    DataLevel::setBestScore(1, 1, 2000000000);
    DataLevel::setBestScore(1, 2, 2000000000);
    EXPECT_GT(DataLevel::getAllScore(), 0);
}

// An empty optional means the key is absent, which differs from a stored 0 (open) or 4 (locked).
// The next level is spelled out in each row instead of computed, so the step from 3-48 to 4-1 is
// checked against a written answer.
struct WinCase {
    const char* what;
    int chapter, level;
    std::optional<int> recordBefore;  // nothing: never stored
    std::optional<int> nextBefore;
    int stars;
    int recordAfter;
    std::optional<int> nextAfter;  // nothing: there is no next level to store
    int nextChapter, nextLevel;
};

TEST_F(Progress, AWinImprovesTheRecordOnlyAndOpensTheNextLevelWhenItIsLocked) {
    // A locked record shows why a simple maximum will not do: 4 is larger than the 1 star just
    // won, yet the record must become 1. For the next level only a missing or locked record turns
    // into 0; stored stars, such as the 3 on 2-4, stay.
    const WinCase cases[] = {
        {"first win of the first level", 1, 1, {}, {}, 2, 2, 0, 1, 2},
        {"fewer stars keep the record", 1, 1, 2, 0, 1, 2, 0, 1, 2},
        {"as many stars keep the record", 1, 1, 2, 0, 2, 2, 0, 1, 2},
        {"more stars raise the record", 1, 1, 2, 0, 3, 3, 0, 1, 2},
        {"an open level gets its stars", 5, 12, 0, {}, 1, 1, 0, 5, 13},
        {"a locked record is replaced", 2, 9, 4, 4, 1, 1, 0, 2, 10},
        {"a won next level keeps its stars", 2, 3, 0, 3, 1, 1, 3, 2, 4},
        {"an open next level stays open", 2, 3, 0, 0, 2, 2, 0, 2, 4},
        {"the chapter's last level opens the next chapter", 3, 48, 0, {}, 3, 3, 0, 4, 1},
        {"the last level of the game opens nothing", 8, 48, 0, {}, 2, 2, {}, 9, 1},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one store and several use the same level, so what an earlier row left
        // would otherwise count as this row's starting state.
        store_.wipe();
        if (c.recordBefore) settings().setInt(DataLevel::levelKey(c.chapter, c.level), *c.recordBefore);
        if (c.nextBefore) settings().setInt(DataLevel::levelKey(c.nextChapter, c.nextLevel), *c.nextBefore);

        win(c.chapter, c.level, c.stars, 10);

        store_.reopen();
        EXPECT_EQ(DataLevel::getLevelData(c.chapter, c.level, 4), c.recordAfter);
        const std::string nextKey = DataLevel::levelKey(c.nextChapter, c.nextLevel);
        if (c.nextAfter) {
            EXPECT_EQ(settings().getInt(nextKey, -1), *c.nextAfter);
        } else {
            // 9-1 is not a level, so finishing 8-48 must not leave a key for it.
            EXPECT_FALSE(settings().has(nextKey));
        }
    }
}

TEST_F(Progress, AWinOpensNothingButTheNextLevel) {
    win(3, 20, 3, 500);
    // Adds the comparison's result, 0 or 1, for each of the 384 levels; a fallback of 4 keeps
    // missing records out of the count.
    int opened = 0;
    for (int chapter = 1; chapter <= 8; ++chapter)
        for (int level = 1; level <= 48; ++level) opened += DataLevel::getLevelData(chapter, level, 4) != 4;
    EXPECT_EQ(opened, 3) << "1-1 by default, 3-20 won, 3-21 opened";
    EXPECT_EQ(DataLevel::getLevelData(3, 21, 4), 0);
}

TEST_F(Progress, AWinKeepsTheBestScoreAndSubmitsTheNewTotal) {
    DataLevel::setBestScore(2, 1, 700);
    DataLevel::setBestScore(1, 5, 5000);

    // The three wins show that a total is submitted even when the best score stays. The 700 of 2-1
    // is part of it: 700 + 5000 = 5700 twice, then 700 + 6500 = 7200.
    win(1, 5, 1, 4000);  // below the best
    EXPECT_EQ(DataLevel::getBestScore(1, 5), 5000);
    win(1, 5, 1, 5000);  // equal
    EXPECT_EQ(DataLevel::getBestScore(1, 5), 5000);
    win(1, 5, 2, 6500);  // better
    store_.reopen();
    EXPECT_EQ(DataLevel::getBestScore(1, 5), 6500);
    EXPECT_EQ(submittedTotals(), (std::vector<int>{5700, 5700, 7200}));
}

TEST_F(Progress, AWinAlreadyBookedByTheSuccessDialogIsBookedOnce) {
    // The second write replaces the first, so the win arrives with a score equal to the stored
    // best; the total must be 1200, not 2400.
    DataLevel::setBestScore(1, 3, 900);
    DataLevel::setBestScore(1, 3, 1200);  // this very score is already stored
    win(1, 3, 2, 1200);
    EXPECT_EQ(DataLevel::getBestScore(1, 3), 1200);
    EXPECT_EQ(submittedTotals(), std::vector<int>{1200});
}

// ---- A crash in the middle of booking wins ----

constexpr int kLevels = 8 * 48;

// The index counts from 0 while chapters and levels count from 1: 47 is 1-48 and 48 is 2-1.
int chapterOf(const int index) { return index / 48 + 1; }
int levelOf(const int index) { return index % 48 + 1; }
// Never 0, so a won level can always be told from one that is merely open.
int starsOf(const int index) { return index % 3 + 1; }
// Never 0 and different for each level, so a missing best score, or one stored under another
// level, is noticed.
int scoreOf(const int index) { return 1000 + index; }

// Wins every level in order, telling the parent after each one, until killed.
[[noreturn]] void winEveryLevelUntilKilled(const std::string& path, const int toParent) {
    engine::setLogSink([](const std::string&) {});
    engine::Bridge::instance().setActivity(nullptr);
    // The child inherits the parent's Settings object through fork, so it closes that state and
    // opens the file for itself.
    engine::Settings::instance().close();
    engine::Settings::instance().open(path);
    // Starting over after the last level is harmless: the same stars and scores are booked again,
    // so the store keeps the same contents until the kill comes.
    for (int index = 0;; index = (index + 1) % kLevels) {
        win(chapterOf(index), levelOf(index), starsOf(index), scoreOf(index));
        const char done = 1;
        // The byte goes out only after win() has returned, so a win the parent has heard of must
        // be found in the file.
        if (write(toParent, &done, 1) != 1) break;
    }
    // Ends the child without running the exit handlers or flushing the buffers it copied from the
    // test process.
    _exit(0);
}

// How many levels in order carry their whole win; -1 when the store holds
// anything else: a record without its score or unlock, or a half-booked win.
int wholeWinsInOrder() {
    // After three wins, indices 0 to 2 must hold 1, 2 and 3 stars with scores 1000 to 1002, index
    // 3 must be open, and the rest must be locked with no score. The first loop stops at the first
    // record that does not match its stars.
    int wins = 0;
    while (wins < kLevels && DataLevel::getLevelData(chapterOf(wins), levelOf(wins), 4) == starsOf(wins)) {
        if (DataLevel::getBestScore(chapterOf(wins), levelOf(wins)) != scoreOf(wins)) return -1;
        ++wins;
    }
    for (int index = wins; index < kLevels; ++index) {
        // A record stored without its unlock shows here, as the next level then reads 4 instead of
        // 0. A score stored without its record shows in the check below.
        const int expected = index == wins || index == 0 ? 0 : 4;
        if (DataLevel::getLevelData(chapterOf(index), levelOf(index), 4) != expected) return -1;
        if (DataLevel::getBestScore(chapterOf(index), levelOf(index)) != 0) return -1;
    }
    return wins;
}

// Starts a child booking wins and kills it at `share` of one win's time after
// its second win (the time the first two took, so it adapts to the disk).
// Returns the wins it reported.
int killWhileBooking(const std::string& path, const double share) {
    int pipeEnds[2];
    // Failures return -2, apart from the -1 of wholeWinsInOrder, and the caller's ASSERT_EQ stops
    // on them.
    if (pipe(pipeEnds) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        winEveryLevelUntilKilled(path, pipeEnds[1]);
    }
    // The parent has to drop its copy of the write end; otherwise read() would wait forever if the
    // child died before reporting, instead of returning 0.
    close(pipeEnds[1]);
    using Clock = std::chrono::steady_clock;
    char done = 0;
    const Clock::time_point start = Clock::now();
    // NOLINTNEXTLINE(misc-redundant-expression): two reads, one byte for each win the child booked
    const bool told = read(pipeEnds[0], &done, 1) == 1 && read(pipeEnds[0], &done, 1) == 1;
    // If the two reports took 8 ms, one win counts as 4 ms, and a share of 0.3 delays the kill by
    // 1.2 ms.
    const auto oneWin = (Clock::now() - start) / 2;
    std::this_thread::sleep_for(std::chrono::duration_cast<Clock::duration>(oneWin * share));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so it cannot still be writing when the parent opens
    // the same file.
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    // A child that ended by itself was not interrupted, so that trial does not count even if both
    // bytes arrived.
    return told && WIFSIGNALED(status) ? 2 : -2;
}

TEST_F(Progress, AProcessKilledWhileBookingWinsLeavesEachWinWholeOrAbsent) {
    constexpr int kTrials = 10;
    // The shares run from 0.0 to 0.9, spreading the kill over different moments of booking a win.
    for (int trial = 0; trial < kTrials; ++trial) {
        SCOPED_TRACE(trial);
        // Closed before the fork, and the file removed, so that each child begins with no stored
        // progress and the parent holds nothing open meanwhile.
        engine::Settings::instance().close();
        std::filesystem::remove(store_.path());
        const int told = killWhileBooking(store_.path(), static_cast<double>(trial) / kTrials);
        ASSERT_EQ(told, 2) << "the child did not book its first wins";

        store_.reopen();
        // The child may have finished more wins between its second report and the kill, so the
        // count may exceed 2 but never fall below it.
        EXPECT_GE(wholeWinsInOrder(), told) << "-1: a win was stored in part";
    }
}

}  // namespace
