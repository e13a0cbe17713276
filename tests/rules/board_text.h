#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "rules/board.h"

// Boards written as text: the last line is col 0, the first token of a line
// row 0. A token is '#' (no cell), '.' (an empty cell) or a piece: its colour
// g r y p b, k for a king, f for fruit, w for the wx piece, then marks:
// 1 2 3 striped across / up-down / bomb, 6 timer bomb, L locked, C covered, c covered while the cell still
// counts its candy (a cat jumping in),
// M moving, X on its way out, W the wx piece's mark on the cell, * swapped, + just arrived; '|' after a token
// puts a stick on its right edge, '_' one under it.
namespace rules_text {

struct Marks {
    bool swapped = false;
    bool arrived = false;
};

struct Parsed {
    rules::Board board;
    Marks marks[rules::kLines][rules::kLines]{};
};

inline int colourOf(const char c) {
    switch (c) {
        case 'g': return 0;
        case 'r': return 1;
        case 'y': return 2;
        case 'p': return 3;
        case 'b': return 4;
        case 'k': return rules::kKingColour;
        case 'f': return 10;
        case 'w': return 11;
        default: return rules::kNoPiece;
    }
}

inline void readToken(const std::string& token, rules::Cell& cell, Marks& marks) {
    if (token[0] == '#') return;
    cell.exists = true;
    const int colour = colourOf(token[0]);
    if (colour != rules::kNoPiece) {
        cell.colour = colour;
        cell.holds = rules::Holds::Candy;
        cell.type = token[0] == 'k' ? rules::kKing : token[0] == 'f' ? rules::kFruit0 : token[0] == 'w' ? rules::kWx : 0;
        cell.wxMark = token[0] == 'w';
    }
    for (std::size_t i = 1; i < token.size(); ++i) {
        switch (token[i]) {
            case '1': cell.type = rules::kStripedHeng; break;
            case '2': cell.type = rules::kStripedShu; break;
            case '3': cell.type = rules::kBomb; break;
            case '6': cell.type = rules::kTimerBomb; break;
            case 'L':
                cell.locked = true;
                cell.holds = rules::Holds::Lock;
                break;
            case 'C':
                cell.covered = true;
                cell.holds = rules::Holds::Blocker;
                break;
            case 'c': cell.covered = true; break;
            case 'M': cell.moving = true; break;
            case 'X': cell.crushing = true; break;
            case 'W': cell.wxMark = true; break;
            case '*': marks.swapped = true; break;
            case '+': marks.arrived = true; break;
            case '|': cell.stickRight = true; break;
            default: break;
        }
    }
}

// Lines missing above the ones given are rows of empty cells.
inline Parsed parse(const std::vector<std::string>& lines) {
    Parsed parsed;
    for (int row = 0; row < rules::kLines; ++row) {
        for (int col = 0; col < rules::kLines; ++col) parsed.board.at({row, col}).exists = true;
    }
    std::vector<rules::Place> under;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int col = static_cast<int>(lines.size() - 1 - i);
        std::istringstream in(lines[i]);
        std::string token;
        for (int row = 0; row < rules::kLines && in >> token; ++row) {
            rules::Cell& cell = parsed.board.at({row, col});
            cell = {};
            readToken(token, cell, parsed.marks[row][col]);
            if (token.find('_') != std::string::npos && col > 0) under.push_back({row, col - 1});
        }
    }
    // A stick under a cell is the stick over the one below it.
    for (const rules::Place p : under) parsed.board.at(p).stickUp = true;
    return parsed;
}

}  // namespace rules_text
