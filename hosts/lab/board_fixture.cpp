/*
 * Reads a board written as text into 81 cells. parse() splits the text into lines and tokens,
 * checks the 9 by 9 shape, and has pieceOfToken() turn each token into a piece. The first fault
 * stops the parse with a message giving its place, so a half-filled board is never returned.
 */
#include "lab/board_fixture.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace lab {

namespace {

constexpr int kSide = 9;

// The index is the piece's colour number; -1 marks a letter that is no colour.
int colorOfLetter(char letter) {
    switch (letter) {
        case 'G': return 0;
        case 'R': return 1;
        case 'Y': return 2;
        case 'P': return 3;
        case 'B': return 4;
        default: return -1;
    }
}

bool allDigits(const std::string& text) {
    // Empty text does not count as a number, so "Rt" without digits is refused.
    if (text.empty()) return false;
    for (const char c : text) {
        // The cast is needed because isdigit() is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// A coloured candy: the colour letter and its optional kind suffix.
std::optional<FixturePiece> colouredPiece(const std::string& token) {
    // Reading the first character relies on the token not being empty, which tokensOf() ensures by
    // splitting on white space.
    const int color = colorOfLetter(token[0]);
    if (color < 0) return std::nullopt;
    FixturePiece piece{true, 0, color, 0};
    const std::string suffix = token.substr(1);
    if (suffix.empty()) return piece;
    if (suffix == "h") piece.type = 1;
    else if (suffix == "v") piece.type = 2;
    else if (suffix == "b") piece.type = 3;
    else if (suffix[0] == 't' && allDigits(suffix.substr(1)) && suffix.size() <= 4) {
        // "Rt15" gives colour 1, type 6 and 15 timer moves. The suffix may have four characters at
        // most, so stoi() sees no more than three digits and cannot overflow.
        piece.type = 6;
        piece.timerMoves = std::stoi(suffix.substr(1));
    } else {
        return std::nullopt;
    }
    return piece;
}

std::optional<FixturePiece> pieceOfToken(const std::string& token) {
    // Tokens with a fixed meaning are matched whole before the colour letters are tried.
    if (token == ".") return FixturePiece{};
    if (token == "K") return FixturePiece{true, 4, -1, 0};
    if (token == "W") return FixturePiece{true, 5, 11, 0};
    if (token == "F0") return FixturePiece{true, 10, 10, 0};
    if (token == "F1") return FixturePiece{true, 11, 10, 0};
    return colouredPiece(token);
}

std::vector<std::string> tokensOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

}  // namespace

std::optional<BoardFixture> BoardFixture::parse(const std::string& text, std::string& error) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> tokens = tokensOf(line);
        // Blank lines are dropped, so they may be used for spacing, and the line numbers in the
        // messages count only the lines that hold tokens.
        if (!tokens.empty()) lines.push_back(std::move(tokens));
    }
    if (lines.size() != kSide) {
        error = "a board needs 9 lines of 9 tokens; found " + std::to_string(lines.size()) + " lines";
        return std::nullopt;
    }
    BoardFixture board;
    for (int i = 0; i < kSide; ++i) {
        const auto& tokens = lines[static_cast<std::size_t>(i)];
        if (tokens.size() != kSide) {
            error = "board line " + std::to_string(i + 1) + " has " + std::to_string(tokens.size()) +
                    " tokens; it needs 9";
            return std::nullopt;
        }
        for (int row = 0; row < kSide; ++row) {
            const std::string& token = tokens[static_cast<std::size_t>(row)];
            const std::optional<FixturePiece> piece = pieceOfToken(token);
            if (!piece) {
                error = "board line " + std::to_string(i + 1) + ", token " + std::to_string(row + 1) + ": \"" +
                        token + "\" is not a piece";
                return std::nullopt;
            }
            // Cells are stored line by line, and `row` is the place within the line: the third
            // token of the second line goes to 9 * 1 + 2 = 11.
            board.cells_[static_cast<std::size_t>(kSide * i + row)] = *piece;
        }
    }
    return board;
}

}  // namespace lab
