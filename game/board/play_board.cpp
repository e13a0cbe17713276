// Board coordinates: `row` runs left to right (0..8), `col` bottom to top
// (0..8), and the cell index is k = 9 x (8 - col) + row, so k = 0 is the
// top-left slot and 80 the bottom-right one.

#include "board/play_board.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/board_edit.h"
#include "board/cube.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "state/flag.h"

namespace {

constexpr int kLast = PlayBoard::kLines - 1;
constexpr int kCellCount = PlayBoard::kLines * PlayBoard::kLines;
constexpr float kOffGrid = -10;
constexpr int kStraightSteps = 9;

bool inGrid(int row, int col) { return row >= 0 && row <= kLast && col >= 0 && col <= kLast; }

bool isCellIndex(int k) { return k >= 0 && k < kCellCount; }

// Row and col of cell index k, as list_row_col keeps them.
engine::Vec2 rowColOf(int k) { return PlayBoard::list_row_col[static_cast<std::size_t>(k)]; }

// Checks the table's size as well as the grid's, so an index is refused, not read past the end,
// while list_row_col holds fewer than 81 entries.
bool isKnownIndex(int k) { return isCellIndex(k) && static_cast<std::size_t>(k) < PlayBoard::list_row_col.size(); }

// Indices that name no cell take no part.
template <class Pick>
int extreme(const std::vector<int>& indices, int start, Pick better) {
    // The start value is the answer when no index counts, so it has to be the weakest one: 0 for a
    // maximum, 8 for a minimum.
    int best = start;
    for (const int k : indices) {
        if (isKnownIndex(k)) best = better(best, k);
    }
    return best;
}

// The slot of a point, with the far edges themselves giving 9.
bool slotOf(const engine::Vec2 point, int& row, int& col) {
    const engine::Vec2 zero = PlayBoard::P_Zero;
    const float side = PlayBoard::kLines * Flag::Len;
    // Outside points are refused before the division, because the cast cuts toward zero and would
    // turn an offset of -0.4 slots into slot 0. Row and col stay untouched in that case.
    if (point.x < zero.x || point.x > zero.x + side || point.y < zero.y || point.y > zero.y + side) return false;
    // Rounding could bring a point on the far edge back into the last slot.
    row = point.x >= zero.x + side ? PlayBoard::kLines : static_cast<int>((point.x - zero.x) / Flag::Len);
    col = point.y >= zero.y + side ? PlayBoard::kLines : static_cast<int>((point.y - zero.y) / Flag::Len);
    return true;
}

template <class Keep>
PlayBoard::CubeLine lineOf(int row, bool fromTop, Keep keep) {
    PlayBoard::CubeLine line;
    for (int i = 0; i <= kLast; ++i) {
        // Col 8 is the top, so fromTop walks 8 down to 0. A row off the grid gives an empty line,
        // since getCube returns null for its slots.
        Cube* cube = PlayBoard::getCube(row, fromTop ? kLast - i : i);
        if (cube && keep(cube)) line.pushBack(cube);
    }
    return line;
}

// A straight fall from `upper` into `lower` goes on unless something closes the way.
bool fallsStraightInto(const Cube* upper, const Cube* lower) {
    // Only `lower` may be null; `upper` must be a real cell. The door flags act on different
    // sides: a cell with isDoorOut is itself left out of the run, while one with isDoorIn can
    // still be part of it but ends it there.
    return lower && lower->isExist() && !lower->hasBarrier() && !upper->hasStick(lower) && !lower->isDoorOut &&
           !upper->isDoorIn;
}

}  // namespace

// The board's cells and candies; the rest of the play statics are defined in
// state/play_state.cpp.
engine::RetainList<Cube> PlayState::list_Cube;
CandyList PlayState::list_Candy;
PlayState::Table<Cube> PlayState::array_cube{};
BoardTable<Candy, PlayState::kLines> PlayState::array_candy;
std::array<PlayState::CubeLine, PlayState::kLines> PlayState::list_Cube_Rows;
// The numbered names are references into the array above, so a change made through either is seen
// through both.
PlayState::CubeLine& PlayState::list_Cube_Row0 = list_Cube_Rows[0];
PlayState::CubeLine& PlayState::list_Cube_Row1 = list_Cube_Rows[1];
PlayState::CubeLine& PlayState::list_Cube_Row2 = list_Cube_Rows[2];
PlayState::CubeLine& PlayState::list_Cube_Row3 = list_Cube_Rows[3];
PlayState::CubeLine& PlayState::list_Cube_Row4 = list_Cube_Rows[4];
PlayState::CubeLine& PlayState::list_Cube_Row5 = list_Cube_Rows[5];
PlayState::CubeLine& PlayState::list_Cube_Row6 = list_Cube_Rows[6];
PlayState::CubeLine& PlayState::list_Cube_Row7 = list_Cube_Rows[7];
PlayState::CubeLine& PlayState::list_Cube_Row8 = list_Cube_Rows[8];
std::array<Cube*, PlayState::kLines> PlayState::list_TopCube{};

std::vector<PlayBoard::CubePoint> PlayBoard::makeCubePoints() {
    engine::log("dy is %d", 0);
    const float centreX = Flag::WIN_W * 0.5f + Flag::vec_delta.x;
    // Y grows upward, so 0.45 sets the board a little below the middle of the window on a small
    // phone.
    const float base = Flag::vec_delta.y + Flag::WIN_H * (Flag::beSmallPhone ? 0.45f : 0.5f);
    std::vector<CubePoint> points;
    for (int i = 0; i <= kLast; ++i) {
        const float y = base + static_cast<float>(4 - i) * Flag::Len;
        for (int j = 0; j <= kLast; ++j) {
            const float x = centreX + static_cast<float>(j - 4) * Flag::Len;
            // Records come out in cell-index order, lines from the top and each from left to
            // right. Index 0 gets rc (0, 8), four slots left of and above the centre; index 40,
            // with i = j = 4, gets rc (4, 4) on the centre itself.
            points.push_back({{"xy", engine::Vec2(x, y)}, {"rc", engine::Vec2(float(j), float(kLast - i))}});
        }
    }
    return points;
}

int PlayBoard::getMaxRow(const std::vector<int>& indices) {
    return extreme(indices, 0, [](int best, int k) { return std::max(best, int(rowColOf(k).x)); });
}

int PlayBoard::getMinRow(const std::vector<int>& indices) {
    return extreme(indices, kLast, [](int best, int k) { return std::min(best, int(rowColOf(k).x)); });
}

int PlayBoard::getMaxCol(const std::vector<int>& indices) {
    return extreme(indices, 0, [](int best, int k) { return std::max(best, int(rowColOf(k).y)); });
}

int PlayBoard::getMinCol(const std::vector<int>& indices) {
    return extreme(indices, kLast, [](int best, int k) { return std::min(best, int(rowColOf(k).y)); });
}

// Adds to vec_delta, so a second call with the same cells shifts again, and makeCubePoints must
// run afterwards to pick the shift up. Visible rows 0 to 5 give a sum of 5 and a move of 4 - 2.5 =
// 1.5 slots to the right. An empty list gives 0 + 8 in both sums and moves nothing.
void PlayBoard::centreBoard(const std::vector<int>& visible) {
    const int rowSum = getMaxRow(visible) + getMinRow(visible);
    const int colSum = getMaxCol(visible) + getMinCol(visible);
    Flag::vec_delta.x += (4 - static_cast<float>(rowSum) * 0.5f) * Flag::Len;
    Flag::vec_delta.y += (4 - static_cast<float>(colSum) * 0.5f) * Flag::Len;
}

Cube* PlayBoard::getCube(const int k) {
    // The bound is the list's present size, not 81, so a cell that has not been added yet gives
    // null.
    if (k < 0 || static_cast<std::size_t>(k) >= list_Cube.size()) return nullptr;
    return list_Cube[static_cast<std::size_t>(k)];
}

Cube* PlayBoard::getCube(const engine::Vec2 point) {
    int row = 0, col = 0;
    // A point on a far edge has slot number 9, which getCube(row, col) turns into null.
    return slotOf(point, row, col) ? getCube(row, col) : nullptr;
}

Candy* PlayBoard::getCandy(const engine::Vec2 point) {
    int row = 0, col = 0;
    // The inGrid test is needed because the table is indexed directly and slotOf can give 9.
    return slotOf(point, row, col) && inGrid(row, col) ? array_candy[row][col] : nullptr;
}

engine::Sprite* PlayBoard::getBarrier(const engine::Vec2 point) {
    int row = 0, col = 0;
    return slotOf(point, row, col) && inGrid(row, col) ? array_barrier[row][col] : nullptr;
}

engine::Vec2 PlayBoard::getRowColByPosition(const engine::Vec2 point) {
    int row = 0, col = 0;
    if (!slotOf(point, row, col)) return engine::Vec2(kOffGrid, kOffGrid);
    // There is no inGrid test here: a point on a far edge gives 9, not kOffGrid, so a caller must
    // check the range before using the result as an index.
    return engine::Vec2(static_cast<float>(row), static_cast<float>(col));
}

PlayBoard::CubeLine PlayBoard::getCubeListByRow(const int row, const bool fromTop) {
    return lineOf(row, fromTop, [](const Cube* cube) { return cube->isExist(); });
}

PlayBoard::CubeLine PlayBoard::getCubeListByRow_all(const int row, const bool fromTop) {
    return lineOf(row, fromTop, [](const Cube*) { return true; });
}

PlayBoard::CubeLine PlayBoard::getCubeListByRow_Easy(const int row, const bool fromTop) {
    CubeLine line;
    if (row < 0 || row > kLast) return line;
    // makeLineLists stored these cells from the top down, which is why the bottom-up order is the
    // reversed walk. The list shows the cells that were visible when it was filled.
    const std::vector<Cube*> cells = list_Cube_Rows[static_cast<std::size_t>(row)].snapshot();
    if (fromTop) {
        for (Cube* cube : cells) line.pushBack(cube);
    } else {
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) line.pushBack(*it);
    }
    return line;
}

PlayBoard::CubeLine PlayBoard::getVisibleCubeList() {
    CubeLine visible;
    for (Cube* cube : list_Cube) {
        if (cube->isExist()) visible.pushBack(cube);
    }
    return visible;
}

// The direction numbers are the ones getDirection returns, so a drag's result can be passed in as
// it is.
Cube* PlayBoard::getEndCube(Cube* cube, const int direction) {
    if (!cube) return nullptr;
    switch (direction) {
        case 0: return getCube(cube->row + 1, cube->col);
        case 1: return getCube(cube->row, cube->col + 1);
        case 2: return getCube(cube->row - 1, cube->col);
        case 3: return getCube(cube->row, cube->col - 1);
        default: return nullptr;
    }
}

// A drag exactly on a diagonal counts as horizontal.
int PlayBoard::getDirection(const float dx, const float dy) {
    if (dy < 0 && std::fabs(dx) < -dy) return 3;
    if (dy > std::fabs(dx)) return 1;
    if (std::fabs(dx) >= std::fabs(dy) && dx < 0) return 2;
    // Also the result for no movement at all: dx = dy = 0 comes out as right, so a caller has to
    // rule out an empty drag first.
    return 0;
}

// Reads array_cube and each cell's visibility, so both must be settled before this runs;
// setTopStraightFlag in turn needs the top cells found here.
void PlayBoard::makeLineLists() {
    for (int row = 0; row <= kLast; ++row) {
        CubeLine& line = list_Cube_Rows[static_cast<std::size_t>(row)];
        line = getCubeListByRow(row, true);
        // A line without visible cells leaves its list_TopCube entry as it was, null after
        // clearBoard, hence the null test in setTopStraightFlag.
        if (line.empty()) continue;
        list_TopCube[static_cast<std::size_t>(row)] = line.front();
        line.front()->isTop = true;
    }
}

// Marks the unbroken runs under spawning top cells, which gravity feeds straight down.
// A top cell that does not spawn feeds nothing once its own candy has gone.
void PlayBoard::setTopStraightFlag() {
    // Clearing the whole board first takes the mark from cells whose run has been cut since the
    // last call.
    for (Cube* cube : list_Cube) cube->_isStraightCube = false;
    for (Cube* top : list_TopCube) {
        if (!top || !top->isExist() || !top->hasCandy() || top->isDoorOut || !top->spawnEnabled) continue;
        Cube* upper = top;
        for (int step = 0; step < kStraightSteps; ++step) {
            // The top cell itself stays unmarked; marks begin one cell below it. The run ends at
            // the bottom at the latest, where getCube gives null and fallsStraightInto refuses it.
            Cube* lower = getCube(upper->row, upper->col - 1);
            if (!fallsStraightInto(upper, lower)) break;
            lower->_isStraightCube = true;
            upper = lower;
        }
    }
}

void PlayBoard::clearBoard() {
    list_Cube.clear();
    BoardEdit::clear();
    for (auto& line : array_cube) line.fill(nullptr);
    for (CubeLine& line : list_Cube_Rows) line.clear();
    // These are bare pointers that own nothing, so they must go in the same call that lets go of
    // the cells.
    list_TopCube.fill(nullptr);
    Candy::list_CommonCrush.clear();
    MoveBonus::list_target.clear();  // a bonus cut short by the level's end keeps its targets
    listOfRunningNodes.clear();      // a level left frozen must not keep its nodes
    candyStart = nullptr;
    candyEnd = nullptr;
}
