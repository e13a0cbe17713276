#include "lab/bot_simulation.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pieces/candy.h"

namespace lab {

namespace {

constexpr int kLines = BotBoard::kLines;
constexpr int kMatchLength = 3;
// What a crushed candy scores, by colour 0 green .. 4 blue.
constexpr std::array<int, 5> kPoints = {80, 140, 200, 260, 320};
// A plain bomb's diamond, as (row, col) steps from its cell.
constexpr std::array<std::pair<int, int>, 12> kDiamond = {{
    {0, 1}, {0, 2}, {1, 1}, {-1, 1}, {1, 0}, {2, 0}, {-1, 0}, {-2, 0}, {0, -1}, {0, -2}, {1, -1}, {-1, -1},
}};
// Two bombs blast this far, in cell edges; blasts reach rings this far around their cell.
constexpr float kDiscRadius = 3.5f;
constexpr int kFarthestRing = 9;
constexpr std::array<std::pair<int, int>, 4> kNeighbours = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};

int indexOf(const int row, const int col) { return row * kLines + col; }
int rowOf(const int index) { return index / kLines; }
int colOf(const int index) { return index % kLines; }

bool isCandyColour(const int colour) { return colour >= Candy::kGreen && colour <= Candy::kBlue; }
bool isStriped(const int type) { return type == Candy::kStripedHeng || type == Candy::kStripedShu; }
bool isStripedOrBomb(const int type) { return isStriped(type) || type == Candy::kBomb; }
bool isFruit(const int type) { return type == Candy::kFruit0 || type == Candy::kFruit1; }
// Blasts take common pieces, striped candies, bombs and kings; the rest stand them.
bool standsBlast(const int type) { return type < Candy::kCommon || type > Candy::kKing; }

// A piece that can continue a line of `colour`: in sight, in a cell without the wx piece, not fruit.
bool lineable(const BotCell& cell, const int colour) {
    return cell.exists && !cell.isCovered() && isCandyColour(colour) && cell.colour == colour && !isFruit(cell.type);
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

// The colour at (row, col) once the two cells have changed pieces.
int colourAfterSwap(const BotBoard& board, const int row, const int col, const int a, const int b) {
    const int here = indexOf(row, col);
    const int from = here == a ? b : here == b ? a : here;
    const BotCell& cell = board.at(rowOf(from), colOf(from));
    const BotCell& place = board.at(row, col);
    if (!place.exists || place.isCovered() || isFruit(cell.type)) return BotCell::kNoPiece;
    return cell.colour;
}

bool makesLine(const BotBoard& board, const int row, const int col, const int a, const int b) {
    const int colour = colourAfterSwap(board, row, col, a, b);
    if (!isCandyColour(colour)) return false;
    for (const auto& [dRow, dCol] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int length = 1;
        for (const int sign : {1, -1}) {
            for (int step = 1; step < kLines; ++step) {
                const int r = row + sign * step * dRow, c = col + sign * step * dCol;
                if (!BotBoard::onBoard(r, c) || colourAfterSwap(board, r, c, a, b) != colour) break;
                ++length;
            }
        }
        if (length >= kMatchLength) return true;
    }
    return false;
}

bool isPair(const BotCell& a, const BotCell& b) {
    const bool kingA = a.type == Candy::kKing, kingB = b.type == Candy::kKing;
    if (kingA || kingB) {
        const int other = kingA ? b.type : a.type;
        return other == Candy::kCommon || isStripedOrBomb(other) || other == Candy::kKing;
    }
    return isStripedOrBomb(a.type) && isStripedOrBomb(b.type);
}

}  // namespace

bool MoveSimulation::doesSomething(const BotBoard& board, const int row, const int col, const int row2, const int col2) {
    if (!board.canSwap(row, col, row2, col2)) return false;
    if (isPair(board.at(row, col), board.at(row2, col2))) return true;
    const int a = indexOf(row, col), b = indexOf(row2, col2);
    return makesLine(board, row, col, a, b) || makesLine(board, row2, col2, a, b);
}

// --- The move ---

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
    const bool draggedKing = dragged.type == Candy::kKing, otherKing = other.type == Candy::kKing;
    if (draggedKing != otherKing) {
        return draggedKing ? fireKingWith(row, col, row2, col2) : fireKingWith(row2, col2, row, col);
    }
    if (draggedKing) return fireTwoKings(row, col, row2, col2);
    if (dragged.type == Candy::kBomb && isStriped(other.type)) return fireBombWithStriped(row, col, row2, col2);
    if (other.type == Candy::kBomb && isStriped(dragged.type)) return fireBombWithStriped(row2, col2, row, col);
    if (isStriped(dragged.type) && isStriped(other.type)) return fireTwoStriped(row, col, row2, col2);
    if (dragged.type == Candy::kBomb && other.type == Candy::kBomb) return fireTwoBombs(row, col, row2, col2);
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
    takeOff(board_.at(kingRow, kingCol));
    ++tally_.kingsUsed;
    return true;
}

// The dragged king becomes a bomb for the whole board; the other a green candy for it to take.
bool MoveSimulation::fireTwoKings(const int row, const int col, const int row2, const int col2) {
    BotCell& other = board_.at(row2, col2);
    other.colour = Candy::kGreen;
    other.type = Candy::kCommon;
    queue(Blast::WholeBoard, row, col, Candy::kKingColor);
    takeOff(board_.at(row, col));
    ++tally_.fired;
    finishCrush(row, col);
    return true;
}

// Three parallel lines: the striped candy's own, the bomb turned common on
// it, and one on each side where a free common candy stands.
bool MoveSimulation::fireBombWithStriped(const int bombRow, const int bombCol, const int row, const int col) {
    board_.at(bombRow, bombCol).type = Candy::kCommon;
    const int type = board_.at(row, col).type;
    const int dRow = type == Candy::kStripedHeng ? 0 : 1;
    const int dCol = 1 - dRow;
    crushPiece(row, col);
    for (const int side : {1, -1}) {
        const int r = row + side * dRow, c = col + side * dCol;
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
    if (isCandyColour(dragged.colour)) tally_.points += kPoints[static_cast<std::size_t>(dragged.colour)];
    queue(Blast::Disc, row, col, dragged.colour);
    takeOff(dragged);
    ++tally_.fired;
    finishCrush(row, col);
    return true;
}

void MoveSimulation::takeOff(BotCell& cell) {
    cell.colour = BotCell::kNoPiece;
    cell.type = Candy::kCommon;
}

// --- Lines and groups ---

// The piece and every piece joined to it through lines of three or more of its colour.
MoveSimulation::Cells MoveSimulation::groupAt(const int row, const int col) const {
    Cells group;
    const int colour = board_.at(row, col).colour;
    if (!lineable(board_.at(row, col), colour) || !lineThrough(row, col)) return group;
    std::array<bool, kLines * kLines> joined{};
    group.push(indexOf(row, col));
    joined[static_cast<std::size_t>(indexOf(row, col))] = true;
    for (int i = 0; i < group.size; ++i) {
        const int r = rowOf(group.index[static_cast<std::size_t>(i)]), c = colOf(group.index[static_cast<std::size_t>(i)]);
        for (const auto& [dRow, dCol] : {std::pair{1, 0}, std::pair{0, 1}}) {
            int low = 0, high = 0;
            while (BotBoard::onBoard(r - (low + 1) * dRow, c - (low + 1) * dCol) &&
                   lineable(board_.at(r - (low + 1) * dRow, c - (low + 1) * dCol), colour)) {
                ++low;
            }
            while (BotBoard::onBoard(r + (high + 1) * dRow, c + (high + 1) * dCol) &&
                   lineable(board_.at(r + (high + 1) * dRow, c + (high + 1) * dCol), colour)) {
                ++high;
            }
            if (low + high + 1 < kMatchLength) continue;
            for (int step = -low; step <= high; ++step) {
                const int cell = indexOf(r + step * dRow, c + step * dCol);
                if (joined[static_cast<std::size_t>(cell)]) continue;
                joined[static_cast<std::size_t>(cell)] = true;
                group.push(cell);
            }
        }
    }
    if (group.size < kMatchLength) group.size = 0;
    return group;
}

// The piece stands in a line of three or more of its colour.
bool MoveSimulation::lineThrough(const int row, const int col) const {
    const int colour = board_.at(row, col).colour;
    const auto run = [&](int dRow, int dCol) {
        int length = 0;
        for (int r = row + dRow, c = col + dCol; BotBoard::onBoard(r, c) && lineable(board_.at(r, c), colour); r += dRow, c += dCol) {
            ++length;
        }
        return length;
    };
    return run(1, 0) + run(-1, 0) + 1 >= kMatchLength || run(0, 1) + run(0, -1) + 1 >= kMatchLength;
}

bool MoveSimulation::crushGroupAt(const int row, const int col) {
    const Cells group = groupAt(row, col);
    if (group.size == 0) return false;
    crushGroup(group);
    return true;
}

namespace {

struct Special {
    int cell = -1;
    int type = Candy::kNoSpecial;
};

template <class Group, class Test>
int crossing(const Group& group, const int size, const Test test) {
    for (int i = 0; i < size; ++i) {
        int sameRow = 0, sameCol = 0;
        for (int j = 0; j < size; ++j) {
            if (j == i) continue;
            sameRow += rowOf(group[static_cast<std::size_t>(j)]) == rowOf(group[static_cast<std::size_t>(i)]);
            sameCol += colOf(group[static_cast<std::size_t>(j)]) == colOf(group[static_cast<std::size_t>(i)]);
        }
        if (test(sameRow, sameCol)) return group[static_cast<std::size_t>(i)];
    }
    return -1;
}

template <class Group>
bool allShare(const Group& group, const int size, int (*place)(int)) {
    for (int i = 1; i < size; ++i) {
        if (place(group[static_cast<std::size_t>(i)]) != place(group[0])) return false;
    }
    return true;
}

// The group's cells sorted along its line, equal places keeping their order.
template <class Group>
Group sortedAlong(Group group, const int size, int (*place)(int)) {
    std::stable_sort(group.begin(), group.begin() + size, [place](int a, int b) { return place(a) < place(b); });
    return group;
}

// A line of four leaves a striped candy on one of its middle cells: the one
// swapped in, else the one that has just fallen there.
template <class Group>
Special stripedOf(const Group& group, const BotBoard& board) {
    const bool oneRow = rowOf(group[0]) == rowOf(group[1]);
    const Group line = sortedAlong(group, 4, oneRow ? colOf : rowOf);
    const auto cell = [&](int i) { return board.at(rowOf(line[static_cast<std::size_t>(i)]), colOf(line[static_cast<std::size_t>(i)])); };
    const int type = oneRow ? Candy::kStripedHeng : Candy::kStripedShu;
    for (const bool swappedFirst : {true, false}) {
        for (const int i : {1, 2}) {
            if (swappedFirst ? cell(i).swapped : cell(i).arrived) return {line[static_cast<std::size_t>(i)], type};
        }
    }
    return {};
}

// What the group leaves: four a striped candy, a straight five a king in its
// middle, a bent five a bomb at its corner, six a bomb, seven a king at the crossing.
template <class Group>
Special specialOf(const Group& group, const int size, const BotBoard& board) {
    switch (size) {
        case 4: return stripedOf(group, board);
        case 5:
            if (allShare(group, size, rowOf)) return {sortedAlong(group, size, colOf)[2], Candy::kKing};
            if (allShare(group, size, colOf)) return {sortedAlong(group, size, rowOf)[2], Candy::kKing};
            return {crossing(group, size, [](int r, int c) { return r == 2 && c == 2; }), Candy::kBomb};
        case 6:
            return {crossing(group, size, [](int r, int c) { return (r == 3 && c == 2) || (r == 2 && c == 3); }),
                    Candy::kBomb};
        case 7: return {crossing(group, size, [](int r, int c) { return r + c == 6; }), Candy::kKing};
        default: return {};
    }
}

}  // namespace

void MoveSimulation::crushGroup(const Cells& group) {
    const Special special = specialOf(group.index, group.size, board_);
    const int colour = special.cell >= 0 ? board_.at(rowOf(special.cell), colOf(special.cell)).colour : 0;
    for (int i = 0; i < group.size; ++i) {
        const int cell = group.index[static_cast<std::size_t>(i)];
        crushPiece(rowOf(cell), colOf(cell));
        if (cell != special.cell || special.type == Candy::kNoSpecial) continue;
        BotCell& made = board_.at(rowOf(cell), colOf(cell));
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
    if (isCandyColour(cell.colour)) tally_.points += kPoints[static_cast<std::size_t>(cell.colour)];
    if (cell.colour >= 0 && cell.colour < static_cast<int>(tally_.colours.size())) {
        ++tally_.colours[static_cast<std::size_t>(cell.colour)];
    }
    const int type = cell.type;
    if (type == Candy::kStripedHeng) queue(Blast::Across, row, col, cell.colour);
    if (type == Candy::kStripedShu) queue(Blast::UpDown, row, col, cell.colour);
    if (type == Candy::kBomb) queue(Blast::Diamond, row, col, cell.colour);
    if (isStripedOrBomb(type)) ++tally_.fired;
    // An idle king and the wx piece stay; their cell is hit all the same.
    if (type != Candy::kKing && type != Candy::kWx && cell.colour != Candy::kWxColor) takeOff(cell);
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
            hitCover(neighbour);
        } else if (neighbour.colour == Candy::kWxColor) {
            takeOff(neighbour);
            ++tally_.blockerHits;
        }
    }
}

void MoveSimulation::hitCover(BotCell& cell) {
    --cell.coverHits;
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
    BotCell& king = board_.at(row, col);
    if (!isCandyColour(colour)) return;
    queue(Blast::Colour, row, col, colour);
    takeOff(king);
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
        hitCover(cell);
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
        case Blast::Across: blastLine(blast, 1, 0); break;
        case Blast::UpDown: blastLine(blast, 0, 1); break;
        case Blast::Diamond:
            for (const auto& [dRow, dCol] : kDiamond) blastCell(blast.row + dRow, blast.col + dCol, blast.colour);
            break;
        case Blast::Disc:
        case Blast::WholeBoard: blastArea(blast); break;
        case Blast::Colour:
        case Blast::ColourToSpecial: clearColour(blast); break;
    }
}

// The striped candy's whole line, outward from its cell both ways.
void MoveSimulation::blastLine(const PendingBlast& blast, const int dRow, const int dCol) {
    for (int t = 1; t < kLines; ++t) {
        blastCell(blast.row + t * dRow, blast.col + t * dCol, blast.colour);
        blastCell(blast.row - t * dRow, blast.col - t * dCol, blast.colour);
    }
}

// The cells in the rings around the blast's cell: within the disc of two
// bombs, or as far as the rings reach for the bomb of two kings.
void MoveSimulation::blastArea(const PendingBlast& blast) {
    for (int r = 0; r < kLines; ++r) {
        for (int c = 0; c < kLines; ++c) {
            const int dr = r - blast.row, dc = c - blast.col;
            const bool inDisc = static_cast<float>(dr * dr + dc * dc) <= kDiscRadius * kDiscRadius;
            const bool inRings = std::abs(dr) + std::abs(dc) <= kFarthestRing && (dr != 0 || dc != 0);
            if (inRings && (blast.kind == Blast::WholeBoard || inDisc)) blastCell(r, c, blast.colour);
        }
    }
}

// A king's blast takes every candy of its colour in reach; with a special
// swapped onto it, the common ones become such specials first.
void MoveSimulation::clearColour(const PendingBlast& blast) {
    for (int r = 0; r < kLines; ++r) {
        for (int c = 0; c < kLines; ++c) {
            BotCell& cell = board_.at(r, c);
            if (!cell.exists || cell.isCovered() || cell.colour != blast.colour || cell.making) continue;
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

bool MoveSimulation::hasHole(const int row) const {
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
        takeOff(cell);
        ++tally_.fruitHome;
        home = true;
    }
    return home;
}

void MoveSimulation::cascade() {
    for (int round = 0; round < kCascadeRounds; ++round) {
        bool crushed = false;
        for (int row = 0; row < kLines; ++row) {
            for (int col = 0; col < kLines; ++col) {
                if (board_.at(row, col).arrived) crushed = crushGroupAt(row, col) || crushed;
            }
        }
        for (int row = 0; row < kLines; ++row) {
            for (int col = 0; col < kLines; ++col) board_.at(row, col).arrived = false;
        }
        if (!crushed) return;
        runBlasts();
        fall();
    }
}

}  // namespace lab
