// Level files that break the format: one clear log line, the defaults, no crash.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "level/tools_read_write.h"
#include "level_files.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

using gametest::joinLines;
using gametest::plainLevelLines;

// Pointers to the static lists, so leaveAPreviousLevel() and barrierIsDefault() walk the same
// seventeen. A list missing here would be neither dirtied nor checked, and a reader that forgot to
// clear it would go unnoticed.
const std::vector<std::vector<int>*> kBarrierLists = {
    &GameScene::list_brick1,        &GameScene::list_brick2, &GameScene::list_lock1,
    &GameScene::list_lock2,         &GameScene::list_ice1,   &GameScene::list_ice2,
    &GameScene::list_cream1,        &GameScene::list_cream2, &GameScene::list_cream3,
    &GameScene::list_cream4,        &GameScene::list_cream5, &GameScene::list_virus,
    &GameScene::list_virus_shooter, &GameScene::list_cat1,   &GameScene::list_cat2,
    &GameScene::list_wx1,           &GameScene::list_wx2};

// What a level left in the game-wide state before the bad file is read.
void leaveAPreviousLevel() {
    // Each value set here differs from the one targetIsDefault() asks for, 7000 points against 0
    // or 3 colours against 5, so a reader that fails without resetting a field is caught. A new
    // goal field needs a line here and a term there.
    Flag::flag_mode_move = false;
    Flag::num_usr_movetime = 40;
    Flag::num_target_score = 7000;
    Flag::XX_SIZE = 3;
    Flag::flag_brick_y = true;
    Flag::num_target_fruit0 = 2;
    Flag::num_target_fruit1 = 2;
    Flag::list_fruit_points = {76};
    Flag::num_target_candy0 = Flag::num_target_candy1 = Flag::num_target_candy2 = Flag::num_target_candy3 = 9;
    Flag::num_target_cream = 4;
    Flag::num_target_king = 1;
    for (std::vector<int>* list : kBarrierLists) *list = {5};
}

bool targetIsDefault() {
    // The defaults are not all zero: move mode is on and there are five colours. They also differ
    // from the plain test level with its 30 moves and 5000 points, so a read that succeeded cannot
    // pass for a fallback.
    return Flag::flag_mode_move && Flag::num_usr_movetime == 0 && Flag::num_target_score == 0 && Flag::XX_SIZE == 5 &&
           !Flag::flag_brick_y && Flag::num_target_fruit0 == 0 && Flag::num_target_fruit1 == 0 &&
           Flag::list_fruit_points.empty() && Flag::num_target_candy0 == 0 && Flag::num_target_candy1 == 0 &&
           Flag::num_target_candy2 == 0 && Flag::num_target_candy3 == 0 && Flag::num_target_cream == 0 &&
           Flag::num_target_king == 0;
}

bool barrierIsDefault() {
    for (const std::vector<int>* list : kBarrierLists) {
        if (!list->empty()) return false;
    }
    return true;
}

// One reader, run on level `level`; true when it delivered the defaults.
struct Reader {
    const char* name;
    // Both stick readers have 5 here, because their two groups share one line of the file. Tests
    // that write a line subtract 1, since writeLevelWithLine() counts from 0.
    int line;  // counted from 1, as the message gives it
    // Hides where a reader puts its result: target and barrier fill static members that are
    // inspected after the call, the others return a list that must be empty.
    std::function<bool(int level)> readsDefaults;
};

const std::vector<Reader> kReaders = {
    {"target", 1,
     [](int level) {
         Tools_ReadWrite::getData_Target(level);
         return targetIsDefault();
     }},
    {"barrier", 2,
     [](int level) {
         Tools_ReadWrite::getData_Barrier(level);
         return barrierIsDefault();
     }},
    {"invisible", 3, [](int level) { return Tools_ReadWrite::getData_Invisible(level).empty(); }},
    {"door", 4, [](int level) { return Tools_ReadWrite::getData_Door(level).empty(); }},
    {"stick 1", 5, [](int level) { return Tools_ReadWrite::getData_Stick(level, 1).empty(); }},
    {"stick 2", 5, [](int level) { return Tools_ReadWrite::getData_Stick(level, 2).empty(); }},
    {"distop", 6, [](int level) { return Tools_ReadWrite::getData_Distop(level).empty(); }},
    {"timer", 7, [](int level) { return Tools_ReadWrite::getData_Timer(level).empty(); }},
};

// Compares the text of the names, not the pointers. An unknown name throws, which fails the test
// instead of letting it run with the wrong reader.
const Reader& reader(const std::string& name) {
    for (const Reader& r : kReaders) {
        if (name == r.name) return r;
    }
    throw std::invalid_argument(name);
}

std::vector<std::string> faultLines(const engine::LogCapture& log) {
    std::vector<std::string> faults;
    for (const std::string& line : log.lines()) {
        // With start position 0, rfind can match only at the very beginning, which makes this a
        // prefix test. Ordinary lines such as "filename : data1/data1.txt" are left out.
        if (line.rfind("bad level file", 0) == 0) faults.push_back(line);
    }
    return faults;
}

// Runs `r` on `level` and checks the one report and the defaults.
void expectOneReportAndDefaults(const Reader& r, const int level, const std::string& file, const std::string& fault) {
    SCOPED_TRACE(std::string(r.name) + " reader");
    // Dirty state comes first, otherwise defaults left by the reader before would let a reader
    // that resets nothing pass.
    leaveAPreviousLevel();
    const engine::LogCapture log;
    EXPECT_TRUE(r.readsDefaults(level));
    const std::string expected = "bad level file " + file + ", line " + std::to_string(r.line) +
                                 " (counted from 1): " + fault;
    // Comparing the whole list fails on a missing report and also on a second one.
    EXPECT_EQ(faultLines(log), std::vector<std::string>{expected});
    EXPECT_EQ(Tools_ReadWrite::lastError(), expected);
}

// --- The committed bad files ---

class BadLevelFixtures : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = engine::Files::instance().searchPaths();
        engine::Files::instance().setSearchPaths({GLIMMORA_FIXTURES "/levels"});
        // The chapter number picks the folder: level 2 is now read from data9/data2.txt.
        GameScene::GAME_CHARPTER = 9;
    }
    void TearDown() override {
        engine::Files::instance().setSearchPaths(savedPaths_);
        GameScene::GAME_CHARPTER = 1;
    }

private:
    std::vector<std::string> savedPaths_;
};

TEST_F(BadLevelFixtures, AMissingFileFailsEveryReader) {
    for (const Reader& r : kReaders) expectOneReportAndDefaults(r, 48, "data9/data48.txt", "the file is missing");
}

// A set-up reads its file once for all its readers: each still meets the
// fault, and a reading of one file is never taken for another.
TEST_F(BadLevelFixtures, WithinOneReadingEveryReaderStillMeetsItsFilesFault) {
    // Must live through the whole loop. Switching between levels 48 and 1 under one held reading
    // shows that a fault is reported again to the next reader and that one level's file does not
    // answer for the other.
    const Tools_ReadWrite::OneReading held;
    for (const Reader& r : kReaders) {
        expectOneReportAndDefaults(r, 48, "data9/data48.txt", "the file is missing");
        expectOneReportAndDefaults(r, 1, "data9/data1.txt", "the file has 6 lines; a level needs 7");
    }
}

TEST_F(BadLevelFixtures, AFileOfSixLinesFailsEveryReader) {
    // The line count is tested before a line is picked, so the target reader fails too, though its
    // own line is the first of the six.
    for (const Reader& r : kReaders) {
        expectOneReportAndDefaults(r, 1, "data9/data1.txt", "the file has 6 lines; a level needs 7");
    }
}

TEST_F(BadLevelFixtures, AShortLineFailsItsReaderOnly) {
    // A 13-character tag and the bracket make the 14 that a reader drops from the front, so 11
    // characters leave no body to read.
    expectOneReportAndDefaults(reader("door"), 2, "data9/data2.txt",
                               "the line is 11 characters long; its tag and bracket need 14");
    Tools_ReadWrite::getData_Target(2);
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
    EXPECT_EQ(Flag::num_target_score, 5000);
}

TEST_F(BadLevelFixtures, UnbalancedGroupsFailTheirReader) {
    // The second group opens but never closes, so it does not count. The door fault quotes the
    // line's whole body, the barrier fault only the item concerned.
    expectOneReportAndDefaults(reader("door"), 3, "data9/data3.txt", "\"(12,3)(40,49\" has no group 2");
    expectOneReportAndDefaults(reader("barrier"), 4, "data9/data4.txt", "\"brick:(30~32)(\" has no group 2");
}

TEST_F(BadLevelFixtures, ATargetLineOfEightItemsFails) {
    expectOneReportAndDefaults(reader("target"), 5, "data9/data5.txt", "the target line has 8 items; it needs 9");
}

// --- Faults written by the tests ---

struct BadLineCase {
    const char* name;
    const char* reader;
    std::string line;
    std::string fault;
};

class BadLevelLines : public gametest::LevelFilesTest {};

TEST_F(BadLevelLines, AnItemTheReaderCannotCutFailsItsReader) {
    const std::string items = "__(num:30)__(score:5000)__(color:5)__(brick:y)__";
    const std::string tail = "__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]";
    // A fault quotes the piece in hand when reading stopped: an unclosed "(mode:M" is reported as
    // "M", the text after its colon. Where a line has two faults, as in "(12)(40)", the first is
    // the only one reported.
    const BadLineCase cases[] = {
        {"no colon", "target", "target       [(modeM)" + items + "(f0:0,f1:0,())" + tail, "item \"(modeM)\" has no ':'"},
        {"unclosed simple item", "target", "target       [(mode:M" + items + "(f0:0,f1:0,())" + tail,
         "\")\" is missing in \"M\""},
        {"fruit without exit group", "target", "target       [(mode:M)" + items + "(f0:1,f1:2)" + tail,
         "fruit item \"(f0:1,f1:2)\" lacks its counts or its exit group"},
        {"fruit without brackets", "target", "target       [(mode:M)" + items + "f0:1" + tail,
         "fruit item \"f0:1\" is not enclosed in brackets"},
        {"fruit exit group never closed", "target", "target       [(mode:M)" + items + "(f0:1,f1:2,(4)" + tail,
         "\")\" is missing in \"4\""},
        {"count item without bracket", "target",
         "target       [(mode:M)" + items + "(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:3__(king:0)]",
         "item \"(cream:3\" is not of the form (label:number)"},
        {"six barrier items", "barrier",
         "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()}",
         "the barrier line has 6 items; it needs 7"},
        {"cream with four groups", "barrier",
         "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()__virus:()()__cat:()()__wx:()()}",
         "\"cream:()()()()\" has no group 5"},
        {"door of one number", "door", "door         [(12,3)(40)]", "\"40\" is not a pair of numbers"},
        {"first of two faults", "door", "door         [(12)(40)]", "\"12\" is not a pair of numbers"},
        {"door closing first", "door", "door         [)12,3(]", "group 1 of \")12,3(\" closes before it opens"},
        {"one stick group", "stick 2", "stick        [(1,2)]", "\"(1,2)\" has no group 2"},
        {"runaway range", "invisible", "invisible    [0~2000000000]",
         "the range \"0~2000000000\" spans more than 10000 cells"},
        {"ranges that pass one by one but not together", "invisible",
         "invisible    [" +
             [] {
                 // 100000 ranges of 10000 cells each. A single one is just within the limit per
                 // range, so only a running total can stop the list before it grows to a thousand
                 // million cells.
                 std::string ranges = "0~9999";
                 for (int i = 0; i < 99999; ++i) ranges += ",0~9999";
                 return ranges;
             }() +
             "]",
         "the list holds more than 10000 cells"},
        {"single cells past the cap", "distop",
         "distop       [" +
             [] {
                 std::string cells = "1";
                 for (int i = 0; i < 10000; ++i) cells += ",1";
                 return cells;
             }() +
             "]",
         "the list holds more than 10000 cells"},
        {"timer group list too long", "timer",
         "timer        [" +
             [] {
                 // 200 groups of 5 characters make 1000, one more than the 999 allowed.
                 std::string groups;
                 for (int i = 0; i < 200; ++i) groups += "(1,2)";
                 return groups;
             }() +
             "]",
         "a text of 1000 characters is too long for groups (at most 999)"},
    };
    for (const BadLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Reader& r = reader(c.reader);
        writeLevelWithLine(r.line - 1, c.line);
        expectOneReportAndDefaults(r, 1, "data1/data1.txt", c.fault);
    }
}

TEST_F(BadLevelLines, AnEmptyFileHasNoLines) {
    writeLevel(1, "");
    expectOneReportAndDefaults(reader("target"), 1, "data1/data1.txt", "the file has 0 lines; a level needs 7");
}

TEST_F(BadLevelLines, ASoundReadAfterABadOneClearsTheError) {
    writeLevelWithLine(3, "door [null]");
    EXPECT_TRUE(Tools_ReadWrite::getData_Door(1).empty());
    // The list is empty for "[null]" as well as for a fault, so lastError() is what tells the two
    // apart. Here the line has 11 characters instead of 14.
    EXPECT_NE(Tools_ReadWrite::lastError(), "");
    writeLevelWithLine(3, "door         [(12,3)]");
    EXPECT_EQ(Tools_ReadWrite::getData_Door(1), std::vector<engine::Vec2>{engine::Vec2(12, 3)});
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
}

TEST_F(BadLevelLines, AFaultLeftByAnEarlierTextCallDoesNotFailTheNextRead) {
    // There is no "x" in "abc", so the call leaves a fault behind. A reader must clear it at its
    // start or it would throw away a sound level.
    Tools_ReadWrite::delStr("abc", "x");  // outside any read
    writeLevel(1, joinLines(plainLevelLines()));
    Tools_ReadWrite::getData_Target(1);
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
    EXPECT_EQ(Flag::num_target_score, 5000);
}

}  // namespace
