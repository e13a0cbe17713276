#pragma once

#include <array>
#include <optional>
#include <string>

class Candy;
class Cube;

namespace host {

// One cell of a board fixture: what candy, if any, the fixture puts there.
struct FixturePiece {
    bool hasCandy = false;
    int type = 0;        // candy type: 0 common, 1/2 striped, 3 bomb, 4 king, 5 wx, 6 timer bomb, 10/11 fruit
    int color = 0;       // candy colour: 0..4, -1 king, 10 fruit, 11 wx
    int timerMoves = 0;  // moves left, for a timer bomb
};

// A board written as text, for people and tests: nine lines of nine
// whitespace-separated tokens, the top line is col 8 and the first token row 0.
//   .            no candy
//   G R Y P B    a common candy of colour 0..4, optionally followed by
//                h (striped, type 1), v (striped, type 2), b (bomb) or t<N> (timer bomb, N moves)
//   K  W         a king, the wx piece
//   F0 F1        the two fruits
// `board --grid` prints pieces in the same tokens (a timer bomb as t alone).
class BoardFixture {
public:
    // The parsed board, or nullopt with `error` naming the line and token.
    static std::optional<BoardFixture> parse(const std::string& text, std::string& error);

    // Piece of the cell at (row, col), the game's coordinates.
    const FixturePiece& at(int row, int col) const { return cells_[static_cast<std::size_t>(9 * (8 - col) + row)]; }
    // Piece of cell index k = 9 × (8 − col) + row.
    const FixturePiece& atIndex(int k) const { return cells_[static_cast<std::size_t>(k)]; }

    // Replaces every candy of the running level's board by the fixture's
    // pieces, as the level's set-up would have placed them (a lock holds the
    // candy under it; the lesson is set up again on the new candies). False
    // with `error` naming the cell when a piece stands on a cell that cannot
    // hold one (hidden, cream, a virus or a shooter), the board left as it was.
    bool applyToBoard(std::string& error) const;

private:
    std::array<FixturePiece, 81> cells_{};
};

// The piece `token` stands for (one of the tokens above), or nullopt.
std::optional<FixturePiece> pieceOfToken(const std::string& token);
// Makes the candy `piece` is on `cube` of the running board and puts it there,
// as a fixture lays it; a piece without a candy puts nothing.
void placePiece(const FixturePiece& piece, const Cube& cube);

// A piece's token: a timer bomb as "Gt" alone, or with its moves ("Gt5") when `withMoves`.
std::string pieceToken(const FixturePiece& piece, bool withMoves);
// The piece a candy on the board is.
FixturePiece pieceOf(const Candy& candy);

}  // namespace host
