/*
 * Checks the text form of a board in both directions: BoardFixture::parse turns nine lines of nine
 * tokens into pieces or fails with a message saying where, and pieceToken turns a piece back into
 * its token. The tests compare pieces field by field, match parts of the error messages, and send
 * tokens through both functions in turn.
 */
#include <gtest/gtest.h>

#include "common/board_fixture.h"

namespace {

// Nine lines: the top one is col 8; its first token is row 0.
const char* const kBoard =
    "G  R  Y  P  B  Gh Rv Yb Pt12\n"
    "K  W  F0 F1 .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n"
    "\n"
    ".  .  .  .  .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n"
    ".  .  .  .  .  .  .  .  .\n"
    "B  .  .  .  .  .  .  .  G\n";

TEST(BoardFixture, ReadsEveryKindOfToken) {
    std::string error;
    const auto board = host::BoardFixture::parse(kBoard, error);
    ASSERT_TRUE(board) << error;

    struct Expected {
        int row, col;
        bool hasCandy;
        int type, color, timer;
    };
    // The first letter gives the colour, G R Y P B as 0 to 4, and the suffix the type: "Pt12" at
    // row 8, col 8 reads as colour 3, type 6, 12 moves. The blank line in the text is skipped, or
    // the rows below it would shift.
    const Expected cases[] = {
        {0, 8, true, 0, 0, 0},  {1, 8, true, 0, 1, 0},   {4, 8, true, 0, 4, 0},   {5, 8, true, 1, 0, 0},
        {6, 8, true, 2, 1, 0},  {7, 8, true, 3, 2, 0},   {8, 8, true, 6, 3, 12},  {0, 7, true, 4, -1, 0},
        {1, 7, true, 5, 11, 0}, {2, 7, true, 10, 10, 0}, {3, 7, true, 11, 10, 0}, {4, 7, false, 0, 0, 0},
        {0, 0, true, 0, 4, 0},  {8, 0, true, 0, 0, 0},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << " col " << e.col);
        const host::FixturePiece& piece = board->at(e.row, e.col);
        EXPECT_EQ(piece.hasCandy, e.hasCandy);
        EXPECT_EQ(piece.type, e.type);
        EXPECT_EQ(piece.color, e.color);
        EXPECT_EQ(piece.timerMoves, e.timer);
    }
    // Comparing addresses proves that both accessors reach the same piece: (8 - 0) * 9 + 8 = 80.
    EXPECT_EQ(&board->atIndex(80), &board->at(8, 0));
}

TEST(BoardFixture, RejectsMalformedBoardsNamingWhere) {
    const std::string row = ".  .  .  .  .  .  .  .  .\n";
    std::string eight;
    for (int i = 0; i < 8; ++i) eight += row;
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {eight, "found 8 lines"},
        {eight + ". . .\n", "board line 9 has 3 tokens"},
        {eight + ". . . . X . . . .\n", "board line 9, token 5: \"X\""},
        {eight + ". . . . Gq . . . .\n", "\"Gq\" is not a piece"},
        {eight + ". . . . Gt . . . .\n", "\"Gt\" is not a piece"},
        {eight + ". . . . F2 . . . .\n", "\"F2\" is not a piece"},
        {eight + ". . . . Gt1000 . . . .\n", "\"Gt1000\" is not a piece"},
        {eight + ". . . . Gt-1 . . . .\n", "\"Gt-1\" is not a piece"},
        {eight + ". . . . Ghv . . . .\n", "\"Ghv\" is not a piece"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(host::BoardFixture::parse(c.text, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// The grid prints pieces in the tokens the fixture reads, so a printed board
// can be pasted into a test; only a timer bomb's moves are left out of it.
TEST(BoardFixture, EveryPieceWritesBackAsTheTokenItWasReadFrom) {
    const std::string dots = " . . . . . . . .\n";
    std::string rest;
    for (int i = 0; i < 8; ++i) rest += "." + dots;
    for (const std::string token :
         {".", "G", "R", "Y", "P", "B", "Gh", "Rv", "Yb", "Pt0", "Bt999", "K", "W", "F0", "F1"}) {
        std::string error;
        const auto board = host::BoardFixture::parse(token + dots + rest, error);
        ASSERT_TRUE(board) << token << ": " << error;
        const host::FixturePiece& piece = board->at(0, 8);
        EXPECT_EQ(host::pieceToken(piece, true), token);
        const bool timer = token.size() > 1 && token[1] == 't';
        // Without its moves a timer bomb keeps two characters, so "Bt999" becomes "Bt"; other
        // tokens come out the same either way.
        EXPECT_EQ(host::pieceToken(piece, false), timer ? token.substr(0, 2) : token);
    }
}

}  // namespace
