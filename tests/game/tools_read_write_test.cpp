// The text functions the level reader cuts its lines with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/tools_read_write.h"

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

struct SplitCase {
    std::string text;
    std::string separator;
    Strings pieces;
};

TEST(TextSplit, KeepsEmptyPiecesInOrder) {
    // Each separator found adds one piece, so n of them give n + 1, empty ones included. The
    // search runs from the left and goes on behind each match: in "a___b" the first two
    // underscores are the separator and the third stays with the "b". A '\r' before the line feed
    // is kept, so callers have to expect it.
    const SplitCase cases[] = {
        {"a__b__c", "__", {"a", "b", "c"}},
        {"", "__", {""}},
        {"a__", "__", {"a", ""}},
        {"__a", "__", {"", "a"}},
        {"a____b", "__", {"a", "", "b"}},
        {"a___b", "__", {"a", "_b"}},
        {"l0\nl1\r\n", "\n", {"l0", "l1\r", ""}},
        {"abc", ",", {"abc"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(Tools_ReadWrite::split(c.text, c.separator), c.pieces) << '"' << c.text << '"';
    }
}

TEST(TextSplit, AnEmptySeparatorGivesTheWholeText) { EXPECT_EQ(Tools_ReadWrite::split("a,b", ""), Strings{"a,b"}); }

TEST(TextTrim, RemovesEverySpaceButNoOtherWhiteSpace) {
    // The text is changed in place, and spaces inside it go too: "3 0" closes up to the number 30.
    std::string text = "  ( num : 3 0 )\t\r ";
    Tools_ReadWrite::trim(text);
    EXPECT_EQ(text, "(num:30)\t\r");
}

TEST(TextDelStr, RemovesTheFirstOccurrenceOnly) {
    // Only one of the two brackets goes, so stripping a pair such as "(4~6)" takes one call for
    // each bracket.
    EXPECT_EQ(Tools_ReadWrite::delStr("M))", ")"), "M)");
    EXPECT_EQ(Tools_ReadWrite::delStr("(4~6)", "("), "4~6)");
    EXPECT_EQ(Tools_ReadWrite::delStr("a__b__c", "__"), "ab__c");
}

TEST(TextDelStr, AnAbsentPartLeavesTheTextAsItIs) {
    EXPECT_EQ(Tools_ReadWrite::delStr("M", ")"), "M");
    EXPECT_EQ(Tools_ReadWrite::delStr("", ")"), "");
}

// The number starts at index a + 1, and b bounds its length: at most b - 1 characters are read, or
// all the rest when b is 0 or less.
struct IntAfterCase {
    std::string text;
    int a;
    int b;
    int value;
};

TEST(TextGetIntAfterStr, ReadsAtMostBMinusOneCharactersAfterA) {
    // In the first row the ':' is at 3, so reading starts at 4 and takes 3 - 1 = 2 characters,
    // "12" of "123". In the second, nine characters are allowed from 11 on, but the number ends at
    // the ')'.
    const IntAfterCase cases[] = {
        {"(c0:123,c1:4)", 3, 3, 12},   // two characters after the ':' at 3
        {"(c0:123,c1:4)", 10, 10, 4},  // stops at the ')'
        {"(cream:15)", 6, 9, 15},
        {"f0:12,f1:3", 2, 2, 1},              // one character only
        {"f0:x", 2, 2, 0},                    // a non-digit reads as 0
        {"a:  -42z", 1, 0, -42},              // b <= 0 runs to the end; spaces and sign
        {"a:7", 1, 1, 0},                     // no character at all
        {"a:", 1, 5, 0},                      // a + 1 at the end of the text
        {"9", -1, 0, 9},                      // a = -1 starts at the first character
        {"a:99999999999", 1, 0, 2147483647},  // clamped, not overflowed
    };
    for (const IntAfterCase& c : cases) {
        EXPECT_EQ(Tools_ReadWrite::getIntAfterStr(c.text, c.a, c.b), c.value) << c.text << " " << c.a << " " << c.b;
    }
}

TEST(TextGetIntAfterStr, APositionBeyondTheTextReadsAsZero) {
    // Reading would start at 3 in a text of length 2, where std::string::substr would throw. Of
    // the negative positions -1 is valid, as it starts at 0; -5 would start at -4.
    EXPECT_EQ(Tools_ReadWrite::getIntAfterStr("12", 2, 0), 0);
    EXPECT_EQ(Tools_ReadWrite::getIntAfterStr("", 0, 0), 0);
    EXPECT_EQ(Tools_ReadWrite::getIntAfterStr("12", -5, 0), 0);
}

struct BraceCase {
    std::string text;
    int n;
    std::string group;
};

TEST(TextGetStringOfBrace, TakesTheNthGroup) {
    // Groups count from 1 and come without their brackets. An empty group keeps its place in the
    // count.
    const BraceCase cases[] = {
        {"brick:(30~32)()", 1, "30~32"},
        {"brick:(30~32)()", 2, ""},
        {"(12,3)(40,49)", 2, "40,49"},
        {"cream:(1)(2)(3)(4)(5)", 5, "5"},
    };
    for (const BraceCase& c : cases) {
        EXPECT_EQ(Tools_ReadWrite::getStringOfBrace(c.text, c.n), c.group) << c.text << " " << c.n;
    }
}

TEST(TextGetStringOfBrace, MissingOrUnbalancedGroupsGiveNothing) {
    // A missing group reads the same as an empty one, so a caller cannot tell them apart by the
    // result.
    const BraceCase cases[] = {
        {"cream:()()()()", 5, ""},  // fewer groups than asked
        {"(1,2", 1, ""},            // never closed
        {")1,2(", 1, ""},           // closes before it opens
        {"(1)", 0, ""},
        {"(" + std::string(999, '1') + ")", 1, ""},  // 1001 characters: too long
    };
    for (const BraceCase& c : cases) EXPECT_EQ(Tools_ReadWrite::getStringOfBrace(c.text, c.n), c.group) << c.text;
}

TEST(TextGetStringOfBrace, ATextOf999CharactersIsStillRead) {
    // The limit applies to the whole text, brackets included: 997 + 2 = 999 characters pass, while
    // the 999 + 2 = 1001 above are refused.
    const std::string text = "(" + std::string(997, '1') + ")";
    EXPECT_EQ(Tools_ReadWrite::getStringOfBrace(text, 1), std::string(997, '1'));
}

TEST(TextGetVec2, ReadsTwoNumbersAndGivesMinusOneForNothing) {
    EXPECT_EQ(Tools_ReadWrite::getVec2("12,3"), engine::Vec2(12, 3));
    EXPECT_EQ(Tools_ReadWrite::getVec2(" 12 , 3 "), engine::Vec2(12, 3));
    // Numbers after the second are ignored, whereas fewer than two give (-1, -1), which cannot be
    // confused with a real "0,0".
    EXPECT_EQ(Tools_ReadWrite::getVec2("4,5,6"), engine::Vec2(4, 5));
    EXPECT_EQ(Tools_ReadWrite::getVec2(""), engine::Vec2(-1, -1));
    EXPECT_EQ(Tools_ReadWrite::getVec2("   "), engine::Vec2(-1, -1));
    EXPECT_EQ(Tools_ReadWrite::getVec2("12"), engine::Vec2(-1, -1));  // one piece is not a pair
}

struct ListCase {
    std::string text;
    Ints values;
};

TEST(TextGetDataFromString, ReadsEntriesAndRangesInOrder) {
    // Entries are cut at the commas and a range counts up from its first number to its last:
    // "4~6,1" gives 4, 5, 6 and then 1. The empty text is a case of its own: it gives no values,
    // although an empty entry between commas reads as 0.
    const ListCase cases[] = {
        {"", {}},
        {"5", {5}},
        {"0~8", {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        {"4~6,1", {4, 5, 6, 1}},
        {"7~5", {}},          // a backward range gives nothing
        {"3,,5", {3, 0, 5}},  // an empty entry is 0
        {"3,5,", {3, 5, 0}},
        {",", {0, 0}},
        {"3,3,1~2,2", {3, 3, 1, 2, 2}},  // duplicates stay
        {"1~5~3", {1, 2, 3}},            // first and last number bound the range
        {" 4, 7", {4, 7}},               // leading spaces are skipped
        {" null", {0}},
        {"-2~0", {-2, -1, 0}},
        {"90,81", {90, 81}},  // out-of-board cells are delivered as read
    };
    for (const ListCase& c : cases) {
        EXPECT_EQ(Tools_ReadWrite::getDataFromString(c.text), c.values) << '"' << c.text << '"';
    }
}

TEST(TextGetDataFromString, ARangeTooLongForAnyBoardIsDropped) {
    // Only the long range is dropped; the entries around it are kept.
    EXPECT_EQ(Tools_ReadWrite::getDataFromString("1,0~2000000000,2"), (Ints{1, 2}));
    // The distance between these bounds does not fit a 32-bit int, so a length worked out in int
    // would overflow before it could be compared with a limit.
    EXPECT_EQ(Tools_ReadWrite::getDataFromString("-2147483648~2147483647"), Ints{});
}

TEST(TextGetTypeString, CutsAtLineFeeds) {
    // Lines count from 0 and keep their '\r'. An index outside the text, on either side, gives an
    // empty string.
    EXPECT_EQ(Tools_ReadWrite::getTypeString("a\nb\r\nc", 1), "b\r");
    EXPECT_EQ(Tools_ReadWrite::getTypeString("a\nb", 2), "");
    EXPECT_EQ(Tools_ReadWrite::getTypeString("a\nb", -1), "");
}

}  // namespace
