// Board coordinates: `row` runs left to right (0..8), `col` bottom to top
// (0..8), and the cell index is k = 9 x (8 - col) + row, so k = 0 is the
// top-left slot and 80 the bottom-right one.

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "board/cube.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "play/flag.h"
#include "play/game_scene.h"

namespace {

constexpr int kLast = GameScene::kLines - 1;
constexpr int kCellCount = GameScene::kLines * GameScene::kLines;
// Slot numbers run from 0 to 9, far edge included, so a negative value can't be mistaken for one.
constexpr float kOffGrid = -10;
constexpr int kStraightSteps = 9;

bool inGrid(int row, int col) { return row >= 0 && row <= kLast && col >= 0 && col <= kLast; }

bool isCellIndex(int k) { return k >= 0 && k < kCellCount; }

// Row and col of cell index k, as list_row_col keeps them.
engine::Vec2 rowColOf(int k) { return GameScene::list_row_col[static_cast<std::size_t>(k)]; }

// The second test covers a table that holds fewer than 81 entries, so rowColOf never reads past
// its end.
bool isKnownIndex(int k) { return isCellIndex(k) && static_cast<std::size_t>(k) < GameScene::list_row_col.size(); }

// Indices that name no cell take no part.
template <class Pick>
int extreme(const std::vector<int>& indices, int start, Pick better) {
    // With no usable index the start value comes back unchanged, which is why the maxima start at
    // 0 and the minima at 8.
    int best = start;
    for (const int k : indices) {
        if (isKnownIndex(k)) best = better(best, k);
    }
    return best;
}

// The slot of a point, with the far edges themselves giving 9.
bool slotOf(const engine::Vec2 point, int& row, int& col) {
    // P_Zero is the bottom-left corner of cell (0, 0), half a Len out from its centre. Set-up
    // fills it in once the cells are placed, so point lookups mean nothing before that.
    const engine::Vec2 zero = GameScene::P_Zero;
    const float side = GameScene::kLines * Flag::Len;
    if (point.x < zero.x || point.x > zero.x + side || point.y < zero.y || point.y > zero.y + side) return false;
    // Rounding could bring a point on the far edge back into the last slot.
    row = point.x >= zero.x + side ? GameScene::kLines : static_cast<int>((point.x - zero.x) / Flag::Len);
    // The cast rounds toward zero, which equals rounding down because points below zero.y have
    // already been refused. With Len 60 and zero.y 100, y = 230 gives 130 / 60, so col 2, while y
    // = 640 gives 9.
    col = point.y >= zero.y + side ? GameScene::kLines : static_cast<int>((point.y - zero.y) / Flag::Len);
    return true;
}

// Shared walk behind the two line getters. It reads the table on each call, so the result reflects
// the cells as they are now, and slots that hold no cell are skipped.
template <class Keep>
GameScene::CubeLine lineOf(int row, bool fromTop, Keep keep) {
    GameScene::CubeLine line;
    for (int i = 0; i <= kLast; ++i) {
        Cube* cube = GameScene::getCube(row, fromTop ? kLast - i : i);
        if (cube && keep(cube)) line.pushBack(cube);
    }
    return line;
}

// A straight fall from `upper` into `lower` goes on unless something closes the way.
bool fallsStraightInto(const Cube* upper, const Cube* lower) {
    return lower && lower->isExist() && !lower->hasBarrier() && !upper->hasStick(lower) && !lower->isDoorOut &&
           !upper->isDoorIn;
}

}  // namespace

// Outer loop goes from the top down and inner loop from left to right, so a record's position
// equals its cell index. For i = 2 and j = 3 that is k = 21 with rc (3, 6), its centre one Len
// left of and two Len above the middle slot. Reads Flag::vec_delta, so centreBoard has to run
// first.
std::vector<GameScene::CubePoint> GameScene::makeCubePoints() {
    engine::log("dy is %d", 0);
    const float centreX = Flag::WIN_W * 0.5f + Flag::vec_delta.x;
    const float base = Flag::vec_delta.y + Flag::WIN_H * (Flag::beSmallPhone ? 0.45f : 0.5f);
    std::vector<CubePoint> points;
    for (int i = 0; i <= kLast; ++i) {
        const float y = base + static_cast<float>(4 - i) * Flag::Len;
        for (int j = 0; j <= kLast; ++j) {
            const float x = centreX + static_cast<float>(j - 4) * Flag::Len;
            points.push_back({{"xy", engine::Vec2(x, y)}, {"rc", engine::Vec2(float(j), float(kLast - i))}});
        }
    }
    return points;
}

int GameScene::getMaxRow(const std::vector<int>& indices) {
    return extreme(indices, 0, [](int best, int k) { return std::max(best, int(rowColOf(k).x)); });
}

int GameScene::getMinRow(const std::vector<int>& indices) {
    return extreme(indices, kLast, [](int best, int k) { return std::min(best, int(rowColOf(k).x)); });
}

int GameScene::getMaxCol(const std::vector<int>& indices) {
    return extreme(indices, 0, [](int best, int k) { return std::max(best, int(rowColOf(k).y)); });
}

int GameScene::getMinCol(const std::vector<int>& indices) {
    return extreme(indices, kLast, [](int best, int k) { return std::min(best, int(rowColOf(k).y)); });
}

// Compares the middle of the visible span with slot 4. Visible rows 2 to 8 add up to 10, so the
// board moves 4 - 5 = -1 Len, one slot to the left. An empty list gives 0 + 8 and moves nothing.
// The shift is added to vec_delta, so a second call on the same list would move the board again.
void GameScene::centreBoard(const std::vector<int>& visible) {
    const int rowSum = getMaxRow(visible) + getMinRow(visible);
    const int colSum = getMaxCol(visible) + getMinCol(visible);
    Flag::vec_delta.x += (4 - static_cast<float>(rowSum) * 0.5f) * Flag::Len;
    Flag::vec_delta.y += (4 - static_cast<float>(colSum) * 0.5f) * Flag::Len;
}

// Relies on list_Cube being filled in index order, and gives null for cells not made yet.
Cube* GameScene::getCube(const int k) {
    if (k < 0 || static_cast<std::size_t>(k) >= list_Cube.size()) return nullptr;
    return list_Cube[static_cast<std::size_t>(k)];
}

// A point on the far edge yields slot 9, which the (row, col) overload turns into null.
Cube* GameScene::getCube(const engine::Vec2 point) {
    int row = 0, col = 0;
    return slotOf(point, row, col) ? getCube(row, col) : nullptr;
}

// The table is indexed directly here, so inGrid has to reject slot 9 first.
Candy* GameScene::getCandy(const engine::Vec2 point) {
    int row = 0, col = 0;
    return slotOf(point, row, col) && inGrid(row, col) ? array_candy[row][col] : nullptr;
}

engine::Sprite* GameScene::getBarrier(const engine::Vec2 point) {
    int row = 0, col = 0;
    return slotOf(point, row, col) && inGrid(row, col) ? array_barrier[row][col] : nullptr;
}

// A point exactly on the far edge returns 9 rather than -10, so callers can't take a non-negative
// result as a valid table index.
engine::Vec2 GameScene::getRowColByPosition(const engine::Vec2 point) {
    int row = 0, col = 0;
    if (!slotOf(point, row, col)) return engine::Vec2(kOffGrid, kOffGrid);
    return engine::Vec2(static_cast<float>(row), static_cast<float>(col));
}

GameScene::CubeLine GameScene::getCubeListByRow(const int row, const bool fromTop) {
    return lineOf(row, fromTop, [](const Cube* cube) { return cube->isExist(); });
}

GameScene::CubeLine GameScene::getCubeListByRow_all(const int row, const bool fromTop) {
    return lineOf(row, fromTop, [](const Cube*) { return true; });
}

// Uses the line as makeLineLists stored it, so a cell hidden or shown since then is not reflected,
// unlike in getCubeListByRow.
GameScene::CubeLine GameScene::getCubeListByRow_Easy(const int row, const bool fromTop) {
    CubeLine line;
    if (row < 0 || row > kLast) return line;
    const std::vector<Cube*> cells = list_Cube_Rows[static_cast<std::size_t>(row)].snapshot();
    if (fromTop) {
        for (Cube* cube : cells) line.pushBack(cube);
    } else {
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) line.pushBack(*it);
    }
    return line;
}

GameScene::CubeLine GameScene::getVisibleCubeList() {
    CubeLine visible;
    for (Cube* cube : list_Cube) {
        if (cube->isExist()) visible.pushBack(cube);
    }
    return visible;
}

Cube* GameScene::getEndCube(Cube* cube, const int direction) {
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
int GameScene::getDirection(const float dx, const float dy) {
    // The vertical tests are strict and come first, so ties fall through to the horizontal ones:
    // (-30, 30) gives 2 and (30, -30) gives 0. No movement at all also gives 0.
    if (dy < 0 && std::fabs(dx) < -dy) return 3;
    if (dy > std::fabs(dx)) return 1;
    if (std::fabs(dx) >= std::fabs(dy) && dx < 0) return 2;
    return 0;
}

void GameScene::makeLineLists() {
    for (int row = 0; row <= kLast; ++row) {
        CubeLine& line = list_Cube_Rows[static_cast<std::size_t>(row)];
        line = getCubeListByRow(row, true);
        // A line with no visible cell leaves its list_TopCube entry as it was.
        if (line.empty()) continue;
        // The top cell is the highest visible one, which is below col 8 when the upper slots are
        // hidden.
        list_TopCube[static_cast<std::size_t>(row)] = line.front();
        line.front()->isTop = true;
    }
}

// Marks the unbroken runs under spawning top cells, which gravity feeds straight down.
// A top cell that does not spawn feeds nothing once its own candy has gone.
void GameScene::setTopStraightFlag() {
    // Every flag is cleared first, so a run that has since been broken doesn't keep old marks.
    for (Cube* cube : list_Cube) cube->_isStraightCube = false;
    for (Cube* top : list_TopCube) {
        if (!top || !top->isExist() || !top->hasCandy() || top->isDoorOut || !top->spawnEnabled) continue;
        Cube* upper = top;
        // A run from col 8 marks at most eight cells, cols 7 to 0; the ninth step then finds no
        // cell below and stops.
        for (int step = 0; step < kStraightSteps; ++step) {
            Cube* lower = getCube(upper->row, upper->col - 1);
            // The first obstacle ends the run, so open cells beneath it stay unmarked.
            if (!fallsStraightInto(upper, lower)) break;
            // Only the cells below are marked; the top cell itself keeps false.
            lower->_isStraightCube = true;
            upper = lower;
        }
    }
}
