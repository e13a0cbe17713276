/*
 * Translates between boards written as text and the candies on the live board. Parsing turns nine
 * lines of nine tokens into pieces without touching the game; applying first checks every cell,
 * then swaps the old candies for the new ones through BoardEdit and finally rebuilds a running
 * lesson. In the other direction, a candy is read into a piece and the piece is written as a
 * token, using the same token tables as the parser. The level must already be set up before a
 * fixture is applied, since cells, barriers and layers are taken from it.
 */
#include "common/board_fixture.h"

#include <sstream>
#include <string_view>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/lock.h"
#include "common/command_line.h"
#include "dialogs/dialog_guide.h"
#include "labels/label_timer_candy.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace host {

namespace {

constexpr int kSide = GameScene::kLines;
constexpr int kCells = kSide * kSide;

// The tokens, once: the pieces with a name of their own, the colour letters and
// the kinds a letter's suffix makes.
struct NamedPiece {
    const char* token;
    int type;
    int color;
};
constexpr NamedPiece kNamedPieces[] = {{"K", Candy::kKing, -1},
                                       {"W", Candy::kWx, Candy::kWxColor},
                                       {"F0", Candy::kFruit0, Candy::kFruitColor},
                                       {"F1", Candy::kFruit1, Candy::kFruitColor}};
// A letter's position is the colour number: G is 0, R 1, Y 2, P 3 and B 4. Reordering the letters
// changes what existing board texts mean.
constexpr std::string_view kColourLetters = "GRYPB";
struct Suffix {
    char letter;
    int type;
};
// Case matters: in "Bb" the capital is colour 4 and the small letter makes it a bomb.
constexpr Suffix kSuffixes[] = {
    {'h', Candy::kStripedHeng}, {'v', Candy::kStripedShu}, {'b', Candy::kBomb}, {'t', Candy::kTimerBomb}};
constexpr std::size_t kMostTimerDigits = 3;

// A coloured candy: the colour letter and its optional kind suffix.
std::optional<FixturePiece> colouredPiece(const std::string& token) {
    // An empty token is refused here too, since its terminating zero is not among the letters.
    const std::size_t color = kColourLetters.find(token[0]);
    if (color == std::string_view::npos) return std::nullopt;
    FixturePiece piece{true, Candy::kCommon, static_cast<int>(color), 0};
    if (token.size() == 1) return piece;
    for (const Suffix& suffix : kSuffixes) {
        if (token[1] != suffix.letter) continue;
        piece.type = suffix.type;
        // The other kinds end at the suffix, so "Gh" is accepted and "Ghh" is not.
        if (suffix.type != Candy::kTimerBomb) return token.size() == 2 ? std::optional(piece) : std::nullopt;
        // For "Pt12" the digits are "12", giving a timer bomb of colour 3 with 12 moves. The
        // length limit counts leading zeros, so "Pt0012" is refused.
        const std::string_view digits = std::string_view(token).substr(2);
        const std::optional<unsigned> moves = parseWholeNumber<unsigned>(digits);
        if (!moves || digits.size() > kMostTimerDigits) return std::nullopt;
        piece.timerMoves = static_cast<int>(*moves);
        return piece;
    }
    return std::nullopt;
}

std::vector<std::string> tokensOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> tokens;
    for (std::string token; in >> token;) tokens.push_back(token);
    return tokens;
}

// Cream, viruses and shooters fill their cell; nothing stands under them.
bool canHoldCandy(const Cube* cube) {
    return cube->isExist() && cube->hasWhat != Cube::kCream && cube->hasWhat != Cube::kVirus &&
           cube->hasWhat != Cube::kVirusShooter;
}

void takeCandyOff(Cube* cube) {
    // The order matters: the candy list still holds a reference after the table and the parent
    // have let go, so unlisting comes last and the pointer must not be used after it.
    Candy* candy = GameScene::array_candy[cube->row][cube->col];
    if (!candy) return;
    BoardEdit::setCandy(cube->row, cube->col, nullptr);
    candy->removeFromParent();
    BoardEdit::unlist(candy);
    cube->hasWx = false;
    // Only a cell whose content is the candy itself becomes empty; other content, such as a
    // blocker, keeps its mark.
    if (cube->hasWhat == Cube::kCandy) {
        BoardEdit::setContent(cube, Cube::kNothing);
        BoardEdit::setEmpty(cube, true);
    }
}

Candy* makePiece(const FixturePiece& piece, const Cube* cube) {
    if (piece.type == Candy::kWx) return Candy::makeWX(GameScene::layerCandy, cube->getPosition());
    // A timer bomb starts as a common candy of its colour and is converted afterwards, because the
    // conversion also needs the move count.
    const int type = piece.type == Candy::kTimerBomb ? Candy::kCommon : piece.type;
    Candy* candy = Candy::make(GameScene::layerCandy, cube->getPosition(), piece.color, type);
    if (candy && piece.type == Candy::kTimerBomb) candy->setToTimerBomb(piece.timerMoves);
    return candy;
}

// A lock placed by the level holds whatever candy the fixture puts under it.
void holdInLock(const Cube* cube, Candy* candy) {
    // The barrier table holds several kinds of sprite; the cast gives null for an empty slot or a
    // barrier that is not a lock.
    auto* lock = dynamic_cast<Lock*>(GameScene::array_barrier[cube->row][cube->col]);
    if (!lock) return;
    // Both sides of the link are set together: the lock knows its candy and the candy knows it is
    // locked.
    lock->candy = candy;
    candy->isLocked = true;
}

// The lesson copied the old candies and would swap them: set it up again on the new ones.
void retakeLesson() {
    if (!GameScene::dialogGuide) return;
    GameScene::dialogGuide->removeFromParent();
    GameScene::dialogGuide = DialogGuide::make(GameScene::layerAnimation);
}

}  // namespace

std::optional<FixturePiece> pieceOfToken(const std::string& token) {
    // A dot is a valid piece without a candy, unlike the empty result, which means the token is
    // not understood.
    if (token == ".") return FixturePiece{};
    for (const NamedPiece& named : kNamedPieces) {
        if (token == named.token) return FixturePiece{true, named.type, named.color, 0};
    }
    return colouredPiece(token);
}

void placePiece(const FixturePiece& piece, const Cube& cube) {
    // Expects a cell already cleared of its old candy; nothing is taken off here.
    if (!piece.hasCandy) return;
    Candy* candy = makePiece(piece, &cube);
    if (!candy) return;
    BoardEdit::list(candy);
    BoardEdit::setCandy(cube.row, cube.col, candy);
    holdInLock(&cube, candy);
}

std::optional<BoardFixture> BoardFixture::parse(const std::string& text, std::string& error) {
    std::vector<std::vector<std::string>> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> tokens = tokensOf(line);
        // Blank lines are dropped, so they may separate lines freely and do not count in the line
        // numbers of the messages.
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
                error = "board line " + std::to_string(i + 1) + ", token " + std::to_string(row + 1) + ": \"" + token +
                        "\" is not a piece";
                return std::nullopt;
            }
            // The cell index is 9 * line + token, both from 0: the third token of the second line
            // fills cell 11.
            board.cells_[static_cast<std::size_t>(kSide * i + row)] = *piece;
        }
    }
    return board;
}

bool BoardFixture::applyToBoard(std::string& error) const {
    // The whole board is checked before anything changes, so a refused fixture leaves the level as
    // it was.
    for (int k = 0; k < kCells; ++k) {
        const FixturePiece& piece = atIndex(k);
        const Cube* cube = GameScene::getCube(k);
        if (piece.hasCandy && !canHoldCandy(cube)) {
            error = "cell " + std::to_string(k) + " (row " + std::to_string(cube->row) + ", col " +
                    std::to_string(cube->col) + ") cannot hold a candy";
            return false;
        }
    }
    for (int k = 0; k < kCells; ++k) {
        Cube* cube = GameScene::getCube(k);
        // The first pass has made sure that no candy was asked for in a cell skipped here.
        if (!canHoldCandy(cube)) continue;
        // Runs for a dot as well, which is how a fixture clears a cell.
        takeCandyOff(cube);
        placePiece(atIndex(k), *cube);
    }
    retakeLesson();
    return true;
}

std::string pieceToken(const FixturePiece& piece, const bool withMoves) {
    if (!piece.hasCandy) return ".";
    for (const NamedPiece& named : kNamedPieces) {
        // The type alone decides, so the colour of a named piece is ignored.
        if (piece.type == named.type) return named.token;
    }
    const bool coloured = piece.color >= 0 && piece.color < static_cast<int>(kColourLetters.size());
    // A colour outside the five letters is written as "?", which the parser does not accept back.
    std::string token(1, coloured ? kColourLetters[static_cast<std::size_t>(piece.color)] : '?');
    for (const Suffix& suffix : kSuffixes) {
        if (piece.type == suffix.type) token += suffix.letter;
    }
    // With 12 moves left, a timer bomb of colour 3 gives "Pt12", or just "Pt" when the moves are
    // not wanted.
    if (piece.type == Candy::kTimerBomb && withMoves) token += std::to_string(piece.timerMoves);
    return token;
}

FixturePiece pieceOf(const Candy& candy) {
    FixturePiece piece{true, candy.type, candy.color, 0};
    // The remaining moves are read from the candy's label; without a label the count stays 0.
    if (candy.type == Candy::kTimerBomb && candy.timerLabel) piece.timerMoves = candy.timerLabel->getCountdown();
    return piece;
}

}  // namespace host
