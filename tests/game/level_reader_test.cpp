// The section readers on whole level files: goals, board sections, line frames.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/log.h"
#include "level/tools_read_write.h"
#include "level_files.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace {

using gametest::joinLines;
using gametest::plainLevelLines;
using Ints = std::vector<int>;
using Pairs = std::vector<engine::Vec2>;

// Everything the target line sets, as one comparable value.
struct Goals {
    // The member defaults are the goals of the plain level, so Goals{} is what an unchanged line
    // gives and a case names only what differs. They are not the reader's fallback values, where
    // the score is 0.
    bool modeMove = true;
    int budget = 30;
    int score = 5000;
    int colors = 5;
    bool brickY = true;
    int fruit0 = 0;
    int fruit1 = 0;
    Ints exits;
    std::array<int, 4> candy{};
    int cream = 0;
    int king = 0;
    bool operator==(const Goals&) const = default;
};

// GoogleTest prints the values of a failed EXPECT_EQ through this operator; without it the output
// would be raw bytes.
std::ostream& operator<<(std::ostream& out, const Goals& g) {
    out << "{mode_move " << g.modeMove << ", budget " << g.budget << ", score " << g.score << ", colors " << g.colors
        << ", brick_y " << g.brickY << ", fruit " << g.fruit0 << "/" << g.fruit1 << " exits [";
    for (const int e : g.exits) out << e << " ";
    out << "], candy " << g.candy[0] << " " << g.candy[1] << " " << g.candy[2] << " " << g.candy[3] << ", cream "
        << g.cream << ", king " << g.king << "}";
    return out;
}

Goals goalsInFlag() {
    // Filled by position, so the order must follow the members of Goals. Two swapped int fields
    // would still compile.
    return {Flag::flag_mode_move,
            Flag::num_usr_movetime,
            Flag::num_target_score,
            Flag::XX_SIZE,
            Flag::flag_brick_y,
            Flag::num_target_fruit0,
            Flag::num_target_fruit1,
            Flag::list_fruit_points,
            {Flag::num_target_candy0, Flag::num_target_candy1, Flag::num_target_candy2, Flag::num_target_candy3},
            Flag::num_target_cream,
            Flag::num_target_king};
}

// In file order; TargetCase::item is an index into this, 5 for fruit and 6 for candy.
const std::array<std::string, 9> kPlainItems = {"(mode:M)",  "(num:30)",       "(score:5000)",          "(color:5)",
                                                "(brick:y)", "(f0:0,f1:0,())", "(c0:0,c1:0,c2:0,c3:0)", "(cream:0)",
                                                "(king:0)"};

std::string targetLine(const std::array<std::string, 9>& items, const std::string& after = "") {
    std::string body;
    for (const std::string& item : items) body += (body.empty() ? "" : "__") + item;
    // Six letters and seven spaces make the 13-character tag, which puts the bracket in 14th
    // place, where the reader drops it. The text in after goes inside the closing bracket.
    return "target       [" + body + after + "]";
}

class LevelReader : public gametest::LevelFilesTest {
protected:
    void SetUp() override {
        LevelFilesTest::SetUp();
        // The plain cases expect no exits, so a reader that added to the list or left it alone
        // would show the 99.
        Flag::list_fruit_points = {99};  // whatever the previous level left
    }

    Goals readTarget(const std::string& line) {
        writeLevelWithLine(0, line);
        Tools_ReadWrite::getData_Target(1);
        EXPECT_EQ(Tools_ReadWrite::lastError(), "");
        return goalsInFlag();
    }
};

struct TargetCase {
    const char* name;
    int item;
    std::string text;
    Goals expected;
};

// Takes a plain function pointer, which a lambda without captures converts to; it starts from the
// plain level and applies the changes to that.
Goals with(void (*change)(Goals&)) {
    Goals goals;
    change(goals);
    return goals;
}

TEST_F(LevelReader, TargetItemsAreReadAsTheFormatSays) {
    const TargetCase cases[] = {
        {"plain level", 0, "(mode:M)", Goals{}},
        {"lower-case m is timed", 0, "(mode:m)", with([](Goals& g) { g.modeMove = false; })},
        {"MM is timed", 0, "(mode:MM)", with([](Goals& g) { g.modeMove = false; })},
        {"spaced M is M", 0, "( mode : M )", Goals{}},
        {"spaces inside a number", 1, "( num : 3 0 )", Goals{}},
        {"budget", 1, "(num:90)", with([](Goals& g) { g.budget = 90; })},
        {"score as written", 2, "(score:12345)", with([](Goals& g) { g.score = 12345; })},
        {"colours", 3, "(color:6)", with([](Goals& g) { g.colors = 6; })},
        {"brick other than y", 4, "(brick:n)", with([](Goals& g) { g.brickY = false; })},
        {"fruit counts are one character", 5, "(f0:12,f1:3,(4~6))", with([](Goals& g) {
             // Only the first character counts, so 12 gives 1. The range 4~6 includes both ends; a
             // backward one such as 7~5 in the next case gives no cells and no fault.
             g.fruit0 = 1;
             g.fruit1 = 3;
             g.exits = {4, 5, 6};
         })},
        {"backward exit range", 5, "(f0:1,f1:0,(7~5))", with([](Goals& g) { g.fruit0 = 1; })},
        {"empty exit entry", 5, "(f0:0,f1:0,(3,,5))", with([](Goals& g) {
             // The empty entry between the commas is read as 0 and keeps its place.
             g.exits = {3, 0, 5};
         })},
        {"trailing exit comma", 5, "(f0:0,f1:0,(3,5,))", with([](Goals& g) {
             g.exits = {3, 5, 0};
         })},
        {"non-digit fruit count", 5, "(f0:x,f1:2,(75))", with([](Goals& g) {
             // A count that is not a digit reads as 0 without a fault, so x leaves fruit0 at 0.
             g.fruit1 = 2;
             g.exits = {75};
         })},
        {"candy digit limit", 6, "(c0:123,c1:4)", with([](Goals& g) {
             // The first count keeps two digits of 123, yet the fourth in the next case keeps all
             // three of 200. Counts absent from the item, here c2 and c3, are 0.
             g.candy = {12, 4, 0, 0};
         })},
        {"four candy goals", 6, "(c0:10,c1:15,c2:0,c3:200)", with([](Goals& g) {
             g.candy = {10, 15, 0, 200};
         })},
        {"cream", 7, "(cream:7)", with([](Goals& g) { g.cream = 7; })},
        {"king", 8, "( king : 2 )", with([](Goals& g) { g.king = 2; })},
    };
    for (const TargetCase& c : cases) {
        std::array<std::string, 9> items = kPlainItems;
        items[static_cast<std::size_t>(c.item)] = c.text;
        EXPECT_EQ(readTarget(targetLine(items)), c.expected) << c.name;
    }
}

TEST_F(LevelReader, ItemsAfterTheNinthAreIgnored) {
    // More than nine items are accepted, whereas eight are a fault.
    EXPECT_EQ(readTarget(targetLine(kPlainItems, "__(extra:1)__junk")), Goals{});
}

TEST_F(LevelReader, TargetLogsEachGoalAsItIsRead) {
    const engine::LogCapture log;
    std::array<std::string, 9> items = kPlainItems;
    items[5] = "(f0:2,f1:1,(4,5))";
    readTarget(targetLine(items));
    // The whole log is compared in order: file name, line body without its frame, then the goals
    // in file order. A log line added to or dropped from the target reader has to be changed here
    // too.
    const std::vector<std::string> expected = {
        "filename : data1/data1.txt",
        ("(mode:M)__(num:30)__(score:5000)__(color:5)__(brick:y)__(f0:2,f1:1,(4,5))__(c0:0,c1:0,c2:0,c3:0)__"
         "(cream:0)__(king:0)"),
        "mode:M",
        "num:30",
        "score:5000",
        "color:5",
        "brick:y",
        "_str:f0:2,f1:1,(4,5)",
        "f0:2",
        "f1:1",
        "----------Print vector<int> below:----------",
        "4",
        "5",
        "===========Print DONE!==============",
        "(c0:0,c1:0,c2:0,c3:0)",
        "0",
        "0",
        "0",
        "0",
        "(cream:0)",
        "num_target_cream:0",
        "(king:0)",
        "0",
    };
    EXPECT_EQ(log.lines(), expected);
}

TEST_F(LevelReader, CarriageReturnsBeforeLineFeedsChangeNothing) {
    std::vector<std::string> lines = plainLevelLines();
    // Neighbouring goals have different numbers, so a value that lands in the next field shows up.
    lines[0] = targetLine({"(mode:M)", "(num:25)", "(score:100)", "(color:4)", "(brick:y)", "(f0:1,f1:2,(76,78))",
                           "(c0:3,c1:4,c2:5,c3:6)", "(cream:7)", "(king:8)"});
    lines[3] = "door         [(12,3)(40,49)]";
    lines[6] = "timer        [(20,5)]";
    const Goals expected{true, 25, 100, 4, true, 1, 2, {76, 78}, {3, 4, 5, 6}, 7, 8};

    writeLevel(1, joinLines(lines, "\r\n"));
    Tools_ReadWrite::getData_Target(1);
    EXPECT_EQ(goalsInFlag(), expected);
    EXPECT_EQ(Tools_ReadWrite::getData_Door(1), (Pairs{{12, 3}, {40, 49}}));
    EXPECT_EQ(Tools_ReadWrite::getData_Timer(1), (Pairs{{20, 5}}));
    // The plain line has the body null, which must match exactly. A carriage return left on it
    // would turn the empty list into a single 0.
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), Ints{});
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
}

TEST_F(LevelReader, TheFourteenthCharacterIsAlwaysTheDroppedBracket) {
    // A tag one short eats the bracket and the first digit; one long keeps the
    // bracket, which then reads as a non-number.
    writeLevelWithLine(2, "invisible   [5,6]");
    // The tag, the bracket and the 5 fill the 14 dropped characters, so ",6" remains: an empty
    // entry, read as 0, and 6.
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), (Ints{0, 6}));
    writeLevelWithLine(2, "invisible     [5,6]");
    // Here the 14 characters end just before the bracket, and "[5" reads as 0.
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), (Ints{0, 6}));
    writeLevelWithLine(2, "anything at a[5,6]");
    // The tag has 13 characters and its wording is not checked, so both numbers survive.
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), (Ints{5, 6}));
}

TEST_F(LevelReader, ALineWithoutItsClosingBracketRunsToItsEnd) {
    writeLevelWithLine(2, "invisible    [1,2");
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), (Ints{1, 2}));
    writeLevelWithLine(5, "distop       [1]2,3]");  // cut before the last one only
    // The body is "1]2,3"; reading "1]2" stops at the bracket and gives 1.
    EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), (Ints{1, 3}));
}

struct BarrierExpectation {
    const char* name;
    const std::vector<int>* list;
    Ints values;
};

TEST_F(LevelReader, BarrierGroupsFillTheSeventeenListsInCodeOrder) {
    GameScene::list_virus = {77};  // the previous level's list is replaced
    // Shows several rules at once: 0~8 gives nine cells, spaces are dropped, the repeated 44 is
    // kept, and the second group of virus goes to list_virus_shooter. The carriage return after
    // the closing brace must not count as part of the last group.
    writeLevelWithLine(1,
                       "barrier      {brick:(0~8)(31)__lock:(10,12)(11)__ice:( 20 , 21 )()__"
                       "cream:(40)(41)(42)(43)(44,44)__virus:()(51)__cat:(60)(61)__wx:(70)(71)}\r");
    Tools_ReadWrite::getData_Barrier(1);
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
    const BarrierExpectation expected[] = {
        {"brick1", &GameScene::list_brick1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"brick2", &GameScene::list_brick2, {31}},
        {"lock1", &GameScene::list_lock1, {10, 12}},
        {"lock2", &GameScene::list_lock2, {11}},
        {"ice1", &GameScene::list_ice1, {20, 21}},
        {"ice2", &GameScene::list_ice2, {}},
        {"cream1", &GameScene::list_cream1, {40}},
        {"cream2", &GameScene::list_cream2, {41}},
        {"cream3", &GameScene::list_cream3, {42}},
        {"cream4", &GameScene::list_cream4, {43}},
        {"cream5", &GameScene::list_cream5, {44, 44}},
        {"virus", &GameScene::list_virus, {}},
        {"virus_shooter", &GameScene::list_virus_shooter, {51}},
        {"cat1", &GameScene::list_cat1, {60}},
        {"cat2", &GameScene::list_cat2, {61}},
        {"wx1", &GameScene::list_wx1, {70}},
        {"wx2", &GameScene::list_wx2, {71}},
    };
    for (const BarrierExpectation& e : expected) EXPECT_EQ(*e.list, e.values) << e.name;
}

TEST_F(LevelReader, NullBodiesHoldNoEntriesButOnlyExactlyNull) {
    writeLevelWithLine(2, "invisible    [ null]");
    // The leading space keeps the body from being exactly null, so it counts as one entry that is
    // not a number, read as 0. An empty body, in contrast, has no entries.
    EXPECT_EQ(Tools_ReadWrite::getData_Invisible(1), Ints{0});
    writeLevelWithLine(5, "distop       []");
    EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{});
    writeLevelWithLine(5, "distop       [Null]");
    EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{0});
    writeLevelWithLine(3, "door         [ null]");  // spaces go before the test here
    EXPECT_EQ(Tools_ReadWrite::getData_Door(1), Pairs{});
    writeLevelWithLine(4, "stick        [null]");
    EXPECT_EQ(Tools_ReadWrite::getData_Stick(1, 1), Ints{});
    writeLevelWithLine(6, "timer        []");
    EXPECT_EQ(Tools_ReadWrite::getData_Timer(1), Pairs{});
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
}

TEST_F(LevelReader, PairsComeInFileOrderWithSpacesIgnored) {
    writeLevelWithLine(3, "door         [(12,3)( 40 , 49 )]");
    EXPECT_EQ(Tools_ReadWrite::getData_Door(1), (Pairs{{12, 3}, {40, 49}}));
    writeLevelWithLine(6, "timer        [(20,5)()(33,12)]");
    // An empty group is kept as (-1,-1), so later pairs keep their position. A group with a single
    // number such as (40) is a fault instead.
    EXPECT_EQ(Tools_ReadWrite::getData_Timer(1), (Pairs{{20, 5}, {-1, -1}, {33, 12}}));
    EXPECT_EQ(Tools_ReadWrite::lastError(), "");
}

TEST_F(LevelReader, StickGroupsAreRightEdgesThenBottomEdges) {
    writeLevelWithLine(4, "stick        [(1, 2~4)(5)]");
    // The second argument picks the group; single cells and ranges may mix, so "1, 2~4" gives 1 to
    // 4.
    EXPECT_EQ(Tools_ReadWrite::getData_Stick(1, 1), (Ints{1, 2, 3, 4}));
    EXPECT_EQ(Tools_ReadWrite::getData_Stick(1, 2), Ints{5});
}

TEST_F(LevelReader, BoardReadersLogWhatTheyRead) {
    writeLevelWithLine(5, "distop       [0,8]");
    const engine::LogCapture log;
    Tools_ReadWrite::getData_Distop(1);
    const std::vector<std::string> expected = {
        "filename : data1/data1.txt",
        "getData_Distop :0,8",
        "distop:",
        "----------Print vector<int> below:----------",
        "0",
        "8",
        "===========Print DONE!==============",
    };
    EXPECT_EQ(log.lines(), expected);
}

// The lab and the level generator rewrite a level between two plays of it:
// a set-up reads the file once, as the set-up starts, and never a reading
// older than that.
TEST_F(LevelReader, EachSetUpReadsTheFileAsItIsWhenTheSetUpStarts) {
    // Writes a whole plain level with a new sixth line, because a reader refuses a file with fewer
    // than seven lines.
    const auto writeDistop = [this](const int level, const std::string& cells) {
        std::vector<std::string> lines = plainLevelLines();
        lines[5] = "distop       [" + cells + "]";
        writeLevel(level, joinLines(lines));
    };
    writeDistop(1, "1");
    writeDistop(2, "7");
    {
        const Tools_ReadWrite::OneReading setUp;
        EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{1});
        writeDistop(1, "2");
        // The file already says 2, but the reading held by setUp still has 1, so all parts of a
        // set-up agree on one version of the level.
        EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{1}) << "one set-up reads its level once";
        EXPECT_EQ(Tools_ReadWrite::getData_Distop(2), Ints{7}) << "another level is read for itself";
    }
    EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{2}) << "outside a set-up every read looks again";
    writeDistop(1, "3");
    {
        const Tools_ReadWrite::OneReading setUp;
        // A reading may be opened inside another. The 2 read a moment ago outside a set-up must
        // not be reused, so the file's new 3 is expected.
        const Tools_ReadWrite::OneReading nested;
        EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{3}) << "not the reading made before the set-up";
    }
    writeDistop(1, "4");
    const Tools_ReadWrite::OneReading next;
    EXPECT_EQ(Tools_ReadWrite::getData_Distop(1), Ints{4});
    const engine::LogCapture log;
    Tools_ReadWrite::getData_Invisible(1);
    // The getData_Distop() call above has already read the file, so this line must be logged even
    // when the held reading answers.
    EXPECT_EQ(log.lines().front(), "filename : data1/data1.txt") << "every reader still logs the file it reads";
}

TEST_F(LevelReader, TheFileFollowsTheCurrentChapter) {
    GameScene::GAME_CHARPTER = 3;
    const engine::LogCapture log;
    EXPECT_EQ(Tools_ReadWrite::levelFileName(12), "data3/data12.txt");
    Tools_ReadWrite::getLvString(12);
    // The test's private folder has no data3, and still the file name is the only line:
    // getLvString() itself does not report a missing file.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"filename : data3/data12.txt"});
}

}  // namespace
