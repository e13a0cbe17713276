#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/board_edit.h"
#include "board/rules_board.h"
#include "candy_board.h"
#include "rules/lines.h"

namespace {

void expectSameCell(const rules::Cell& lazy, const rules::Cell& whole) {
    EXPECT_EQ(lazy.exists, whole.exists);
    EXPECT_EQ(lazy.holds, whole.holds);
    EXPECT_EQ(lazy.covered, whole.covered);
    EXPECT_EQ(lazy.wxMark, whole.wxMark);
    EXPECT_EQ(lazy.colour, whole.colour);
    EXPECT_EQ(lazy.type, whole.type);
    EXPECT_EQ(lazy.locked, whole.locked);
    EXPECT_EQ(lazy.moving, whole.moving);
    EXPECT_EQ(lazy.crushing, whole.crushing);
    EXPECT_EQ(lazy.piece, whole.piece);
    EXPECT_EQ(lazy.drawnAt.has_value(), whole.drawnAt.has_value());
    if (lazy.drawnAt && whole.drawnAt) {
        EXPECT_EQ(*lazy.drawnAt, *whole.drawnAt);
    }
    EXPECT_EQ(lazy.stickUp, whole.stickUp);
    EXPECT_EQ(lazy.stickRight, whole.stickRight);
}

class LazyRulesBoard : public gametest::CandyBoard {
protected:
    // Every cell, and places off the board, read in `order` from a fresh lazy board.
    static void expectAsTheWholeRead(const std::vector<rules::Place>& order) {
        const rules::Board whole = rules_board::read();
        const rules_board::LazyBoard lazy;
        for (const rules::Place p : order) {
            SCOPED_TRACE(testing::Message() << "cell " << p.row << "," << p.col);
            expectSameCell(lazy.at(p), whole.at(p));
        }
    }

    static std::vector<rules::Place> everyPlace(const bool backwards) {
        std::vector<rules::Place> places;
        for (int row = -1; row <= rules::kLines; ++row) {
            for (int col = -1; col <= rules::kLines; ++col) places.push_back({row, col});
        }
        if (backwards) std::reverse(places.begin(), places.end());
        return places;
    }
};

// A board in the middle of settling: a candy drawn over the cell beside its
// own, one held in two slots, one on its way, one on its way out, a locked one,
// a covered cell and a wx mark. Read cell by cell in either order, each cell is
// what the whole board's read gives, piece numbers too.
TEST_F(LazyRulesBoard, ReadsEachCellAsTheWholeBoardReadDoesWhileTheBoardSettles) {
    setBoard(bottom({"G G R . Y Y P . .", "R P G G B R B P G", "Y Y P B G G R Y B"}));
    ASSERT_TRUE(at(0, 0) && at(1, 1) && at(2, 2) && at(4, 1) && at(5, 0) && at(6, 1));
    at(1, 1)->setPosition(cubeAt(2, 1)->getPosition());  // drawn one cell to the right
    BoardEdit::setCandy(0, 2, at(0, 1));                 // the same candy in two slots
    at(2, 2)->moveState = 1;
    at(4, 1)->isBomming = true;
    at(5, 0)->isLocked = true;
    BoardEdit::setContent(cubeAt(5, 0), Cube::kLock);
    cubeAt(6, 1)->covered = true;
    cubeAt(3, 0)->hasWx = true;
    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "last cell first" : "first cell first");
        expectAsTheWholeRead(everyPlace(backwards));
    }
}

// The group search and the line search find what they find on the whole board.
TEST_F(LazyRulesBoard, SearchesFindTheSameGroupsAsOnTheWholeBoard) {
    setBoard(bottom({". G . . . . . . .", "G G G R R . . . .", ". G . R . . . . .", "Y Y R Y Y . . . ."}));
    int groups = 0;
    for (int row = 0; row < rules::kLines; ++row) {
        for (int col = 0; col < rules::kLines; ++col) {
            const Candy* candy = at(row, col);
            if (!candy) continue;
            const rules::Start start{{row, col}, candy->color, rules_board::pieceOf(candy)};
            const rules::Places lazy = rules::groupAt(rules_board::LazyBoard(), start);
            const rules::Places whole = rules::groupAt(rules_board::read(), start);
            ASSERT_EQ(lazy.size(), whole.size()) << row << "," << col;
            for (std::size_t i = 0; i < lazy.size(); ++i) EXPECT_EQ(lazy[i], whole[i]);
            const rules::Places line = rules::sameLine(rules_board::LazyBoard(), start, rules::Axis::AlongRow);
            EXPECT_EQ(line.size(), rules::sameLine(rules_board::read(), start, rules::Axis::AlongRow).size());
            groups += whole.size() >= 3 ? 1 : 0;
        }
    }
    EXPECT_GE(groups, 5);
}

}  // namespace
