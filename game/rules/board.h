#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>

// The board as the rules see it: what each of the 9 x 9 slots holds, with no
// pictures or nodes. The game, the lab's bot, the level checks and the level
// generator all describe their boards this way and ask the same functions.
namespace rules {

constexpr int kLines = 9;
constexpr int kCells = kLines * kLines;

// Piece types, as the game numbers them.
constexpr int kCommon = 0;
constexpr int kStripedHeng = 1;  // blasts its horizontal screen line
constexpr int kStripedShu = 2;   // blasts its vertical screen line
constexpr int kBomb = 3;
constexpr int kKing = 4;
constexpr int kWx = 5;
constexpr int kTimerBomb = 6;
constexpr int kFruit0 = 10;
constexpr int kFruit1 = 11;
constexpr int kNoSpecial = -1;

// Colours 0 green .. 4 blue; kings share colour -1.
constexpr int kGreen = 0;
constexpr int kBlue = 4;
constexpr int kKingColour = -1;
constexpr int kNoPiece = -2;

inline bool isCandyColour(const int colour) { return colour >= kGreen && colour <= kBlue; }
inline bool isStriped(const int type) { return type == kStripedHeng || type == kStripedShu; }
inline bool isStripedOrBomb(const int type) { return isStriped(type) || type == kBomb; }
inline bool isFruit(const int type) { return type == kFruit0 || type == kFruit1; }
// Blasts take common pieces, striped candies, bombs and kings; wx pieces, timer bombs and fruit stand them.
inline bool standsBlast(const int type) { return type < kCommon || type > kKing; }

// row 0..8 left to right, col 0..8 bottom to top.
struct Place {
    int row = 0;
    int col = 0;
    friend bool operator==(const Place& a, const Place& b) { return a.row == b.row && a.col == b.col; }
    friend bool operator!=(const Place& a, const Place& b) { return !(a == b); }
};

// A list with room for a whole board and one more: the rules never allocate.
// The room is left unwritten until it is filled, and a copy takes only the
// items held: the line searches make several lists for every cell they ask of.
template <class T>
class List {
public:
    static constexpr std::size_t kRoom = kCells + 1;
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);

    List() {}
    List(const List& other) : size_(other.size_) { std::copy(other.begin(), other.end(), begin()); }
    List& operator=(const List& other) {
        size_ = other.size_;
        std::copy(other.begin(), other.end(), begin());
        return *this;
    }
    ~List() = default;

    void push_back(const T& item) {
        if (size_ < kRoom) items_[size_++] = item;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](const std::size_t i) const { return items_[i]; }
    T& operator[](const std::size_t i) { return items_[i]; }
    const T& front() const { return items_[0]; }
    const T* begin() const { return items_; }
    const T* end() const { return items_ + size_; }
    T* begin() { return items_; }
    T* end() { return items_ + size_; }

private:
    std::size_t size_ = 0;
    union {
        T items_[kRoom];
    };
};

using Places = List<Place>;
using Indices = List<int>;

inline bool onBoard(const Place p) { return p.row >= 0 && p.row < kLines && p.col >= 0 && p.col < kLines; }
// The level files' cell index: 0 top-left, 80 bottom-right.
inline int indexOf(const Place p) { return kLines * (kLines - 1 - p.col) + p.row; }
inline Place placeOf(const int index) { return {index % kLines, kLines - 1 - index / kLines}; }

// What the cell's occupancy says stands in it.
enum class Holds : std::uint8_t { Nothing, Candy, Lock, Blocker };

struct Cell {
    bool exists = false;  // a slot of the level's board
    Holds holds = Holds::Nothing;
    bool covered = false;  // ice, cream, a virus or a cat lies over it: its piece is out of reach
    bool wxMark = false;   // a wx piece has landed here
    // The piece in the slot, even under a cover.
    int colour = kNoPiece;
    int type = kCommon;
    bool locked = false;
    bool moving = false;
    bool crushing = false;  // on its way out
    // While the board settles, a piece can be drawn away from the cell whose
    // slot holds it, or be held in two slots: lines run on from where it is
    // drawn and take it once. Boards that never lag leave these unset.
    int piece = -1;  // the same number in every slot holding one piece
    std::optional<Place> drawnAt;
    // Walls on the cell's edges.
    bool stickUp = false;     // between this cell and the one above
    bool stickRight = false;  // between this cell and the one to its right

    bool hasPiece() const { return colour != kNoPiece; }
    // Still and not on its way out: what a colour bomb takes.
    bool isNormal() const { return hasPiece() && !moving && !crushing; }
};

class Board {
public:
    Cell& at(const Place p) { return cells_[static_cast<std::size_t>(p.row * kLines + p.col)]; }
    // A place off the board reads as a cell that does not exist.
    const Cell& at(const Place p) const {
        static const Cell kOff{};
        return onBoard(p) ? cells_[static_cast<std::size_t>(p.row * kLines + p.col)] : kOff;
    }
    // The two cells change pieces, as a swap does; the cells keep their own marks.
    void swapPieces(const Place a, const Place b) {
        Cell& x = at(a);
        Cell& y = at(b);
        std::swap(x.colour, y.colour);
        std::swap(x.type, y.type);
        std::swap(x.locked, y.locked);
        std::swap(x.moving, y.moving);
        std::swap(x.crushing, y.crushing);
        std::swap(x.piece, y.piece);
        std::swap(x.drawnAt, y.drawnAt);
    }
    // A stick separates the two neighbouring places.
    bool stickBetween(const Place a, const Place b) const {
        if (b.row == a.row + 1 && b.col == a.col) return at(a).stickRight;
        if (b.row == a.row - 1 && b.col == a.col) return at(b).stickRight;
        if (b.col == a.col + 1 && b.row == a.row) return at(a).stickUp;
        if (b.col == a.col - 1 && b.row == a.row) return at(b).stickUp;
        return false;
    }

private:
    std::array<Cell, kCells> cells_{};
};

// Points a crushed piece scores by its colour; colourless pieces score nothing.
inline int pointsOf(const int colour) {
    constexpr std::array<int, 5> kPoints = {80, 140, 200, 260, 320};
    return isCandyColour(colour) ? kPoints[static_cast<std::size_t>(colour)] : 0;
}

}  // namespace rules
