#include "lab/bot_simulation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pieces/candy.h"
#include "rules/blasts.h"
#include "rules/lines.h"
#include "rules/pairs.h"

namespace lab {

namespace {

constexpr int kLines = BotBoard::kLines;
constexpr std::array<std::pair<int, int>, 4> kNeighbours = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

int indexOf(const int row, const int col) { return row * kLines + col; }

using rules::isCandyColour;
using rules::isFruit;
using rules::isStriped;
using rules::isStripedOrBomb;
using rules::standsBlast;

// The piece at `at` stands in a line of three or more, as the game finds lines.
bool inLine(const BotRulesView& board, const rules::Place at) {
    const rules::Start start{at, board.at(at).colour};
    for (const rules::Axis axis : {rules::Axis::AlongRow, rules::Axis::AlongCol}) {
        if (rules::sameLine(board, start, axis).size() >= static_cast<std::size_t>(rules::kMatchLength)) return true;
    }
    return false;
}

int otherStripe(const int type) { return type == Candy::kStripedHeng ? Candy::kStripedShu : Candy::kStripedHeng; }

}  // namespace

MoveTally& MoveTally::operator+=(const MoveTally& other) {
    crushed = crushed || other.crushed;
    points += other.points;
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] += other.colours[i];
    brickLayers += other.brickLayers;
    bricks += other.bricks;
    creamLayers += other.creamLayers;
    cream += other.cream;
    blockerHits += other.blockerHits;
    kingsUsed += other.kingsUsed;
    fruitDrop += other.fruitDrop;
    fruitHome += other.fruitHome;
    striped += other.striped;
    bombs += other.bombs;
    kings += other.kings;
    fired += other.fired;
    pairs += other.pairs;
    return *this;
}

// --- The quick test ---

namespace {

// The piece swapped into `at` makes a line there, on a board whose two cells have changed pieces.
bool makesLine(const BotRulesView& swapped, const rules::Place at) {
    return swapped.at(at).hasPiece() && inLine(swapped, at);
}

// Whether three pieces of `colour` in a row or a column run through (row, col),
// the colours read through `colourAt`. Every line the rules find needs such a
// run, and most cells and swaps have none: they are told apart here without
// the rules' search.
template <class ColourAt>
bool runOfThreeBy(const ColourAt& colourAt, const int row, const int col, const int colour) {
    static_assert(rules::kMatchLength == 3);
    const auto same = [&](const int r, const int c) { return colourAt(r, c) == colour; };
    // The two cells each way, as far as the board goes, until one is of another colour.
    const auto along = [&](const int at, const int dRow, const int dCol) {
        int length = 1;
        if (at + 1 < kLines && same(row + dRow, col + dCol)) {
            ++length;
            if (at + 2 < kLines && same(row + 2 * dRow, col + 2 * dCol)) ++length;
        }
        if (at >= 1 && same(row - dRow, col - dCol)) {
            ++length;
            if (at >= 2 && same(row - 2 * dRow, col - 2 * dCol)) ++length;
        }
        return length;
    };
    return along(row, 1, 0) >= rules::kMatchLength || along(col, 0, 1) >= rules::kMatchLength;
}

bool runOfThree(const BotBoard& board, const int row, const int col, const int colour) {
    return runOfThreeBy([&](const int r, const int c) { return board.at(r, c).colour; }, row, col, colour);
}

}  // namespace

SwapSurvey::SwapSurvey(const BotBoard& board) : board_(board) {
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) {
            const BotCell& cell = board.at(row, col);
            colours_[static_cast<std::size_t>(indexOf(row, col))] = cell.colour;
            free_[static_cast<std::size_t>(indexOf(row, col))] = cell.exists && cell.isKnown() && !cell.locked &&
                                                                 !cell.isCovered();
        }
    }
}

// The game takes a drag between two uncovered, unlocked pieces that no stick separates.
bool SwapSurvey::canSwap(const int row, const int col, const int row2, const int col2) const {
    if (!BotBoard::onBoard(row, col) || !BotBoard::onBoard(row2, col2)) return false;
    return free_[static_cast<std::size_t>(indexOf(row, col))] && free_[static_cast<std::size_t>(indexOf(row2, col2))] &&
           !board_.stickBetween(row, col, row2, col2);
}

bool SwapSurvey::isPair(const int row, const int col, const int row2, const int col2) const {
    return rules::pairOf(board_.at(row, col).type, board_.at(row2, col2).type) != rules::Pair::None;
}

bool SwapSurvey::mayDoSomething(const int row, const int col, const int row2, const int col2) {
    if (isPair(row, col, row2, col2)) return true;
    const auto a = static_cast<std::size_t>(indexOf(row, col)), b = static_cast<std::size_t>(indexOf(row2, col2));
    std::swap(colours_[a], colours_[b]);
    const auto colourAt = [&](const int r, const int c) { return colours_[static_cast<std::size_t>(indexOf(r, c))]; };
    const bool run = runOfThreeBy(colourAt, row, col, colours_[a]) || runOfThreeBy(colourAt, row2, col2, colours_[b]);
    std::swap(colours_[a], colours_[b]);
    return run;
}

bool SwapSurvey::doesSomething(const int row, const int col, const int row2, const int col2) {
    if (!mayDoSomething(row, col, row2, col2)) return false;
    if (isPair(row, col, row2, col2)) return true;
    const BotRulesView swapped(board_, {row, col}, {row2, col2});
    return makesLine(swapped, {row, col}) || makesLine(swapped, {row2, col2});
}

bool MoveSimulation::mayDoSomething(const BotBoard& board, const int row, const int col, const int row2, const int col2) {
    SwapSurvey survey(board);
    return survey.canSwap(row, col, row2, col2) && survey.mayDoSomething(row, col, row2, col2);
}

bool MoveSimulation::doesSomething(const BotBoard& board, const int row, const int col, const int row2, const int col2) {
    SwapSurvey survey(board);
    return survey.canSwap(row, col, row2, col2) && survey.doesSomething(row, col, row2, col2);
}

// --- The move ---

MoveSimulation::MoveSimulation(const BotBoard& board) : board_(board) {
    for (int row = 0; row < kLines; ++row) {
        mayHaveHole_[static_cast<std::size_t>(row)] = scanForHole(row);
        for (int col = 0; col < kLines; ++col) {
            if (board_.at(row, col).arrived) hasArrivals_[static_cast<std::size_t>(row)] = true;
        }
    }
}

MoveTally MoveSimulation::play(const int row, const int col, const int row2, const int col2) {
    tally_ = {};
    if (!board_.canSwap(row, col, row2, col2)) return tally_;
    BotCell& a = board_.at(row, col);
    BotCell& b = board_.at(row2, col2);
    std::swap(a.colour, b.colour);
    std::swap(a.type, b.type);
    a.swapped = b.swapped = true;
    // The dragged piece is now at (row2, col2).
    if (firePair(row2, col2, row, col)) {
        tally_.pairs = 1;
    } else {
        const bool draggedLined = crushGroupAt(row2, col2);
        const bool otherLined = crushGroupAt(row, col);
        if (!draggedLined && !otherLined) {
            // Played back by the game: the board stays as it was.
            std::swap(a.colour, b.colour);
            std::swap(a.type, b.type);
            a.swapped = b.swapped = false;
            return tally_ = {};
        }
    }
    tally_.crushed = true;
    runBlasts();
    board_.at(row, col).swapped = board_.at(row2, col2).swapped = false;
    fall();
    cascade();
    return tally_;
}

// The special pairs in the game's order of precedence: a king with a common
// candy or a special, a bomb with a striped candy, two striped candies, then
// two bombs or two kings. `row`, `col` holds the dragged piece.
bool MoveSimulation::firePair(const int row, const int col, const int row2, const int col2) {
    const BotCell& dragged = board_.at(row, col);
    const BotCell& other = board_.at(row2, col2);
    switch (rules::pairOf(dragged.type, other.type)) {
        case rules::Pair::KingWithCommon:
        case rules::Pair::KingWithSpecial:
            return dragged.type == Candy::kKing ? fireKingWith(row, col, row2, col2) : fireKingWith(row2, col2, row, col);
        case rules::Pair::TwoKings: return fireTwoKings(row, col, row2, col2);
        case rules::Pair::BombWithStriped:
            return dragged.type == Candy::kBomb ? fireBombWithStriped(row, col, row2, col2)
                                                : fireBombWithStriped(row2, col2, row, col);
        case rules::Pair::TwoStriped: return fireTwoStriped(row, col, row2, col2);
        case rules::Pair::TwoBombs: return fireTwoBombs(row, col, row2, col2);
        case rules::Pair::None: break;
    }
    return false;
}

// A king with a common candy clears that colour; with a striped candy or a
// bomb it turns the special's colour into such specials and sets them off.
bool MoveSimulation::fireKingWith(const int kingRow, const int kingCol, const int row, const int col) {
    const BotCell& partner = board_.at(row, col);
    if (partner.type == Candy::kCommon && isCandyColour(partner.colour)) {
        queue(Blast::Colour, kingRow, kingCol, partner.colour);
    } else if (isStripedOrBomb(partner.type)) {
        queue(Blast::ColourToSpecial, kingRow, kingCol, partner.colour, partner.type);
    } else {
        return false;
    }
    takeOff(kingRow, kingCol);
    ++tally_.kingsUsed;
    return true;
}

// The dragged king becomes a bomb for the whole board; the other a green candy for it to take.
bool MoveSimulation::fireTwoKings(const int row, const int col, const int row2, const int col2) {
    BotCell& other = board_.at(row2, col2);
    other.colour = Candy::kGreen;
    other.type = Candy::kCommon;
    queue(Blast::WholeBoard, row, col, Candy::kKingColor);
    takeOff(row, col);
    ++tally_.fired;
    finishCrush(row, col);
    return true;
}

// Three parallel lines: the striped candy's own, the bomb turned common on
// it, and one on each side where a free common candy stands.
bool MoveSimulation::fireBombWithStriped(const int bombRow, const int bombCol, const int row, const int col) {
    board_.at(bombRow, bombCol).type = Candy::kCommon;
    const int type = board_.at(row, col).type;
    const auto [first, second] = rules::besideStripedLine({row, col}, type);
    crushPiece(row, col);
    for (const rules::Place p : {first, second}) {
        const int r = p.row, c = p.col;
        if (!BotBoard::onBoard(r, c)) continue;
        BotCell& beside = board_.at(r, c);
        const bool convertible = beside.exists && beside.isKnown() && beside.type == Candy::kCommon && !beside.locked &&
                                 !beside.making && !beside.isCovered();
        if (!convertible) continue;
        beside.type = static_cast<std::int8_t>(type);
        crushPiece(r, c);
    }
    return true;
}

// Two lines crossing: a pair of one direction turns the second candy the other way.
bool MoveSimulation::fireTwoStriped(const int row, const int col, const int row2, const int col2) {
    BotCell& other = board_.at(row2, col2);
    if (board_.at(row, col).type == other.type) other.type = static_cast<std::int8_t>(otherStripe(other.type));
    crushPiece(row, col);
    crushPiece(row2, col2);
    return true;
}

// A wide disc around the dragged bomb; the other stays behind as a common candy for it to take.
bool MoveSimulation::fireTwoBombs(const int row, const int col, const int row2, const int col2) {
    BotCell& dragged = board_.at(row, col);
    board_.at(row2, col2).type = Candy::kCommon;
    tally_.points += rules::pointsOf(dragged.colour);
    queue(Blast::Disc, row, col, dragged.colour);
    takeOff(row, col);
    ++tally_.fired;
    finishCrush(row, col);
    return true;
}

void MoveSimulation::takeOff(const int row, const int col) {
    BotCell& cell = board_.at(row, col);
    cell.colour = BotCell::kNoPiece;
    cell.type = Candy::kCommon;
    mayHaveHole_[static_cast<std::size_t>(row)] = true;
}

// --- Lines and groups ---

// The piece and every piece joined to it through lines of three or more of
// its colour, as the game finds them; empty when it stands in no line.
rules::Places MoveSimulation::groupAt(const int row, const int col) const {
    const BotCell& cell = board_.at(row, col);
    if (!cell.isKnown() || cell.isCovered() || !runOfThree(board_, row, col, cell.colour)) return {};
    const rules::Places group = rules::groupAt(BotRulesView(board_), {{row, col}, cell.colour});
    return group.size() >= static_cast<std::size_t>(rules::kMatchLength) ? group : rules::Places{};
}

bool MoveSimulation::crushGroupAt(const int row, const int col) {
    const rules::Places group = groupAt(row, col);
    if (group.empty()) return false;
    crushGroup(group);
    return true;
}

void MoveSimulation::crushGroup(const rules::Places& group) {
    rules::Members members;
    for (const rules::Place p : group)
        members.push_back({p, board_.at(p.row, p.col).swapped, board_.at(p.row, p.col).arrived});
    const rules::Special special = rules::specialOf(members);
    const int colour = special.member >= 0 ? board_
                                                 .at(group[static_cast<std::size_t>(special.member)].row,
                                                     group[static_cast<std::size_t>(special.member)].col)
                                                 .colour
                                           : 0;
    for (std::size_t i = 0; i < group.size(); ++i) {
        crushPiece(group[i].row, group[i].col);
        if (static_cast<int>(i) != special.member || special.type == rules::kNoSpecial) continue;
        BotCell& made = board_.at(group[i].row, group[i].col);
        if (made.hasPiece()) continue;  // a locked candy keeps its cell
        made.colour = static_cast<std::int8_t>(colour);
        made.type = static_cast<std::int8_t>(special.type);
        made.making = true;
        if (special.type == Candy::kKing) ++tally_.kings;
        else if (special.type == Candy::kBomb) ++tally_.bombs;
        else ++tally_.striped;
    }
}

// --- Crushes ---

void MoveSimulation::crushPiece(const int row, const int col) {
    BotCell& cell = board_.at(row, col);
    if (!cell.hasPiece() || isFruit(cell.type) || cell.making) return;
    if (cell.locked) {
        cell.locked = false;
        ++tally_.blockerHits;
        return;
    }
    tally_.points += rules::pointsOf(cell.colour);
    if (cell.colour >= 0 && cell.colour < static_cast<int>(tally_.colours.size())) {
        ++tally_.colours[static_cast<std::size_t>(cell.colour)];
    }
    const int type = cell.type;
    if (type == Candy::kStripedHeng) queue(Blast::Across, row, col, cell.colour);
    if (type == Candy::kStripedShu) queue(Blast::UpDown, row, col, cell.colour);
    if (type == Candy::kBomb) queue(Blast::Diamond, row, col, cell.colour);
    if (isStripedOrBomb(type)) ++tally_.fired;
    // An idle king and the wx piece stay; their cell is hit all the same.
    if (type != Candy::kKing && type != Candy::kWx && cell.colour != Candy::kWxColor) takeOff(row, col);
    finishCrush(row, col);
}

// The brick under a crushed piece and the blockers beside it are hit.
void MoveSimulation::finishCrush(const int row, const int col) {
    hitBrick(board_.at(row, col));
    for (const auto& [dRow, dCol] : kNeighbours) {
        if (!BotBoard::onBoard(row + dRow, col + dCol)) continue;
        BotCell& neighbour = board_.at(row + dRow, col + dCol);
        if (!neighbour.exists) continue;
        if (neighbour.isCovered()) {
            hitCover(row + dRow, col + dCol);
        } else if (neighbour.colour == Candy::kWxColor) {
            takeOff(row + dRow, col + dCol);
            ++tally_.blockerHits;
        }
    }
}

void MoveSimulation::hitCover(const int row, const int col) {
    BotCell& cell = board_.at(row, col);
    --cell.coverHits;
    mayHaveHole_[static_cast<std::size_t>(row)] = true;  // an empty cell may lie under it
    if (!cell.coverIsCream) {
        ++tally_.blockerHits;
        return;
    }
    ++tally_.creamLayers;
    if (cell.coverHits == 0) ++tally_.cream;
}

void MoveSimulation::hitBrick(BotCell& cell) {
    if (cell.bricks == 0) return;
    --cell.bricks;
    ++tally_.brickLayers;
    if (cell.bricks == 0) ++tally_.bricks;
}

// --- Blasts ---

void MoveSimulation::queue(const Blast kind, const int row, const int col, const int colour, const int type) {
    if (blastCount_ >= kMaxBlasts) return;
    blasts_[static_cast<std::size_t>(blastCount_++)] = {kind, static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                                                        static_cast<std::int8_t>(colour), static_cast<std::int8_t>(type)};
}

// A king in a blast's way goes off against the blast's colour and clears it.
void MoveSimulation::armKing(const int row, const int col, const int colour) {
    if (!isCandyColour(colour)) return;
    queue(Blast::Colour, row, col, colour);
    takeOff(row, col);
    ++tally_.kingsUsed;
}

void MoveSimulation::blastCell(const int row, const int col, const int colour) {
    if (!BotBoard::onBoard(row, col)) return;
    BotCell& cell = board_.at(row, col);
    const int index = indexOf(row, col);
    if (!cell.exists || spent_[static_cast<std::size_t>(index)]) return;
    spent_[static_cast<std::size_t>(index)] = true;
    if (cell.hasPiece() && !cell.isCovered() && !cell.locked) {
        if (cell.making) return;
        if (cell.type == Candy::kKing) {
            armKing(row, col, colour);
            return;
        }
        if (standsBlast(cell.type) || cell.colour == Candy::kWxColor) return;
        crushPiece(row, col);
    } else if (cell.locked) {
        crushPiece(row, col);
    } else if (cell.isCovered()) {
        hitCover(row, col);
    }
    if (!cell.hasPiece() && !cell.isCovered()) hitBrick(cell);
}

// Blasts set off other blasts; each cell goes once in the wave, and the
// specials grown meanwhile stand until the wave is over.
void MoveSimulation::runBlasts() {
    spent_.fill(false);
    for (int next = 0; next < blastCount_; ++next) spread(blasts_[static_cast<std::size_t>(next)]);
    blastCount_ = 0;
    for (int r = 0; r < kLines; ++r) {
        for (int c = 0; c < kLines; ++c) board_.at(r, c).making = false;
    }
}

void MoveSimulation::spread(const PendingBlast& blast) {
    switch (blast.kind) {
        case Blast::Across: blastLine(blast, rules::kStripedHeng); break;
        case Blast::UpDown: blastLine(blast, rules::kStripedShu); break;
        case Blast::Diamond:
            for (const rules::Place p : rules::bombDiamond(BotRulesView(board_), {blast.row, blast.col})) {
                blastCell(p.row, p.col, blast.colour);
            }
            break;
        case Blast::Disc:
        case Blast::WholeBoard: blastArea(blast); break;
        case Blast::Colour:
        case Blast::ColourToSpecial: clearColour(blast); break;
    }
}

// The striped candy's whole line, outward from its cell both ways.
void MoveSimulation::blastLine(const PendingBlast& blast, const int type) {
    for (const rules::Place p : rules::stripedLine(BotRulesView(board_), {blast.row, blast.col}, type)) {
        blastCell(p.row, p.col, blast.colour);
    }
}

// The cells in the rings around the blast's cell: within the disc of two
// bombs, or as far as the rings reach for the bomb of two kings.
void MoveSimulation::blastArea(const PendingBlast& blast) {
    const rules::Place centre{blast.row, blast.col};
    rules::Places area;
    for (const rules::Place p : rules::existingCells(BotRulesView(board_))) {
        const auto dx = static_cast<float>(p.row - centre.row), dy = static_cast<float>(p.col - centre.col);
        if (blast.kind == Blast::WholeBoard || rules::inBombPairDisc(dx, dy, 1.0f)) area.push_back(p);
    }
    for (const int i : rules::ringOrder(centre, area))
        blastCell(area[static_cast<std::size_t>(i)].row, area[static_cast<std::size_t>(i)].col, blast.colour);
}

// A king's blast takes every candy of its colour in reach; with a special
// swapped onto it, the common ones become such specials first.
void MoveSimulation::clearColour(const PendingBlast& blast) {
    for (const rules::Place p : rules::colourTargets(BotRulesView(board_), blast.colour)) {
        const int r = p.row, c = p.col;
        {
            BotCell& cell = board_.at(r, c);
            if (cell.making) continue;
            if (blast.kind == Blast::ColourToSpecial && cell.type == Candy::kCommon && !cell.locked) {
                cell.type = static_cast<std::int8_t>(
                    isStriped(blast.type) ? ((r + c) % 2 ? Candy::kStripedHeng : Candy::kStripedShu) : blast.type);
            }
            crushPiece(r, c);
        }
    }
}

// --- Falls and what lines up after them ---

// Every piece above a hole comes straight down its line as far as the cells
// let it; a fruit landing on an exit goes home, and the fall goes on.
void MoveSimulation::fall() {
    for (int round = 0; round < kLines && fallOnce(); ++round) {
    }
}

bool MoveSimulation::fallOnce() {
    bool fruitHome = false;
    for (int row = 0; row < kLines; ++row) {
        if (!hasHole(row)) continue;
        for (int bottom = 0; bottom < kLines;) {
            if (standsStill(row, bottom)) {
                ++bottom;
                continue;
            }
            int top = bottom;
            while (top + 1 < kLines && !standsStill(row, top + 1) && !board_.at(row, top).stickUp) ++top;
            fallWithin(row, bottom, top);
            fruitHome = sendFruitHome(row, bottom, top) || fruitHome;
            bottom = top + 1;
        }
    }
    return fruitHome;
}

bool MoveSimulation::hasHole(const int row) {
    bool& mayHave = mayHaveHole_[static_cast<std::size_t>(row)];
    return mayHave && (mayHave = scanForHole(row));
}

bool MoveSimulation::scanForHole(const int row) const {
    for (int col = 0; col < kLines; ++col) {
        const BotCell& cell = board_.at(row, col);
        if (cell.exists && !cell.hasPiece() && !cell.isCovered()) return true;
    }
    return false;
}

// A cell nothing falls through: off the level, covered or locked.
bool MoveSimulation::standsStill(const int row, const int col) const {
    const BotCell& cell = board_.at(row, col);
    return !cell.exists || cell.isCovered() || cell.locked;
}

// The pieces of cells bottom..top of a line settle at its bottom, refills
// still unknown above them.
void MoveSimulation::fallWithin(const int row, const int bottom, const int top) {
    int landing = bottom;
    for (int from = bottom; from <= top; ++from) {
        BotCell& source = board_.at(row, from);
        if (!source.hasPiece()) continue;
        if (from != landing) {
            BotCell& target = board_.at(row, landing);
            std::swap(target.colour, source.colour);
            std::swap(target.type, source.type);
            target.arrived = true;
            hasArrivals_[static_cast<std::size_t>(row)] = true;
            if (isFruit(target.type)) tally_.fruitDrop += from - landing;
        }
        ++landing;
    }
    for (int c = landing; c <= top; ++c) {
        board_.at(row, c).colour = BotCell::kUnknown;
        board_.at(row, c).type = Candy::kCommon;
    }
}

bool MoveSimulation::sendFruitHome(const int row, const int bottom, const int top) {
    bool home = false;
    for (int c = bottom; c <= top; ++c) {
        BotCell& cell = board_.at(row, c);
        if (!cell.fruitExit || !isFruit(cell.type)) continue;
        takeOff(row, c);
        ++tally_.fruitHome;
        home = true;
    }
    return home;
}

void MoveSimulation::cascade() {
    for (int round = 0; round < kCascadeRounds; ++round) {
        bool crushed = false;
        for (int row = 0; row < kLines; ++row) {
            if (!hasArrivals_[static_cast<std::size_t>(row)]) continue;
            for (int col = 0; col < kLines; ++col) {
                if (board_.at(row, col).arrived) crushed = crushGroupAt(row, col) || crushed;
            }
        }
        for (int row = 0; row < kLines; ++row) {
            if (!hasArrivals_[static_cast<std::size_t>(row)]) continue;
            for (int col = 0; col < kLines; ++col) board_.at(row, col).arrived = false;
            hasArrivals_[static_cast<std::size_t>(row)] = false;
        }
        if (!crushed) return;
        runBlasts();
        fall();
    }
}

}  // namespace lab
