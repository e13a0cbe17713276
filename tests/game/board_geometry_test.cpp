/*
 * Checks the arithmetic that ties cell indices, grid coordinates and screen points together. Index
 * k counts from the top-left, with row = k % 9 running to the right and col = 8 - k / 9 running
 * up, so a "row" is a vertical line of cells. Most tests write a level and open it to lay out the
 * board, then query the static tables and lookups of the play scene. The cases go from screen
 * shapes and centring to board edges, neighbours, drags, line lists and straight-fall marks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/cube.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"

namespace {

using gametest::LevelText;

// Lengths are in layout units of a 480-wide screen, not frame pixels: 1080 x 1920 is laid out as
// 480 x 853.3, so zero.y is 426.67 - 4.5 x 50.42 = 199.77.
struct Screen {
    const char* name;
    float frameW, frameH;
    float len;
    engine::Vec2 zero;         // P_Zero
    engine::Vec2 firstCentre;  // cell 0, top-left
    engine::Vec2 lastCentre;   // cell 80, bottom-right
};

// Worked by hand from the layout rules: Len = 479 / 9.5 (x 0.8 on the 4:3
// screen), the board's middle at half the height (0.45 on the 4:3 screen).
const Screen kScreens[] = {
    {"480x800", 480, 800, 50.421053f, {13.105263f, 173.105263f}, {38.315789f, 601.684211f}, {441.684211f, 198.315789f}},
    {"1080x1920",
     1080,
     1920,
     50.421053f,
     {13.105263f, 199.771930f},
     {38.315789f, 628.350877f},
     {441.684211f, 224.982456f}},
    {"1536x2048",
     1536,
     2048,
     40.336842f,
     {58.484211f, 106.484211f},
     {78.652632f, 449.347368f},
     {401.347368f, 126.652632f}},
};

constexpr float kTolerance = 1e-3f;

void expectNear(engine::Vec2 actual, engine::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

// "a,b,c" of the cell indices whose row or col `hide` picks.
template <class Hide>
std::string indicesWhere(Hide hide) {
    std::string list;
    for (int k = 0; k < 81; ++k) {
        // For k = 16 this asks hide(7, 7): 16 % 9 is 7, and 8 - 16 / 9 is 7.
        if (!hide(k % 9, 8 - k / 9)) continue;
        if (!list.empty()) list += ",";
        list += std::to_string(k);
    }
    return list;
}

class BoardGeometry : public gametest::PlayStage {};

TEST_F(BoardGeometry, CellsSitOnTheWorkedScreens) {
    writeLevel(2, 1, LevelText());
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // The frame must be set before the level opens, because the cell size and origin are
        // worked out for it then.
        useFrame(screen.frameW, screen.frameH);
        open(2, 1);
        EXPECT_NEAR(Flag::Len, screen.len, kTolerance);
        EXPECT_EQ(Flag::vec_delta, engine::Vec2(0, 0));
        expectNear(GameScene::P_Zero, screen.zero);
        expectNear(cell(0)->getPosition(), screen.firstCentre);
        expectNear(cell(80)->getPosition(), screen.lastCentre);
        EXPECT_NEAR(cell(40)->getBoundingBox().size.width, screen.len, kTolerance);
        EXPECT_EQ(cell(0)->row, 0);
        EXPECT_EQ(cell(0)->col, 8);
        EXPECT_EQ(cell(80)->row, 8);
        EXPECT_EQ(cell(80)->col, 0);
    }
}

TEST_F(BoardGeometry, PointsRecordCentreAndRowColInIndexOrder) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    const std::vector<GameScene::CubePoint> points = GameScene::makeCubePoints();
    ASSERT_EQ(points.size(), 81u);
    EXPECT_EQ(points[10].at("rc"), engine::Vec2(1, 7));
    expectNear(points[10].at("xy"), cell(10)->getPosition());
    EXPECT_TRUE(log().contains("dy is 0"));
}

TEST_F(BoardGeometry, TheVisiblePartIsCentred) {
    const float len = 479 / 9.5f;
    struct Case {
        const char* name;
        std::string invisible;
        // How far the board moves, in cells. Rows 1 to 6 have their middle at 3.5, half a cell
        // left of the grid's middle at 4, so the shift is +0.5; cols 0 to 5 have theirs at 2.5, so
        // it is +1.5.
        engine::Vec2 shiftInCells;
    };
    const Case cases[] = {
        {"rows 1..6 shown", indicesWhere([](int row, int) { return row == 0 || row >= 7; }), {0.5f, 0}},
        {"rows 1..6, cols 0..5 shown",
         indicesWhere([](int row, int col) { return row == 0 || row >= 7 || col >= 6; }),
         {0.5f, 1.5f}},
        {"nothing shown", "0~80", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevel(2, 1, LevelText().invisible(c.invisible));
        open(2, 1);
        expectNear(Flag::vec_delta, c.shiftInCells * len);
    }
}

// An empty list gives 0 as the largest and 8 as the smallest. Their middle, (0 + 8) / 2 = 4, is
// the grid's own middle, so a board with nothing visible stays put.
TEST_F(BoardGeometry, RowAndColExtremesOfAnEmptyListMeanNoShift) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    EXPECT_EQ(GameScene::getMaxRow({}), 0);
    EXPECT_EQ(GameScene::getMinRow({}), 8);
    EXPECT_EQ(GameScene::getMaxCol({}), 0);
    EXPECT_EQ(GameScene::getMinCol({}), 8);
    EXPECT_EQ(GameScene::getMaxRow({10, 16, 40}), 7);
    EXPECT_EQ(GameScene::getMinCol({10, 16, 40}), 4);
}

// A point exactly on the far edge, 9 cells out, gives coordinate 9, which is no cell, so the
// lookups return null. A point beyond an edge gives (-10, -10) instead, so a caller of
// getRowColByPosition has two kinds of miss to handle.
TEST_F(BoardGeometry, PointsMapToTheirSlotAndTheFarEdgeToNone) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    const engine::Vec2 zero = GameScene::P_Zero;
    const float side = 9 * Flag::Len;
    EXPECT_EQ(GameScene::getCube(zero), cell(72));
    EXPECT_EQ(GameScene::getCube(zero + engine::Vec2(side - 0.01f, side - 0.01f)), cell(8));
    EXPECT_EQ(GameScene::getCube(zero + engine::Vec2(side, 1)), nullptr);
    EXPECT_EQ(GameScene::getCube(zero + engine::Vec2(1, side)), nullptr);
    EXPECT_EQ(GameScene::getRowColByPosition(zero + engine::Vec2(side, 1)), engine::Vec2(9, 0));
    EXPECT_EQ(GameScene::getRowColByPosition(zero - engine::Vec2(0.01f, 0)), engine::Vec2(-10, -10));
    EXPECT_EQ(GameScene::getRowColByPosition(zero + engine::Vec2(1, side + 0.01f)), engine::Vec2(-10, -10));
    EXPECT_EQ(GameScene::getCandy(cell(40)->getPosition()), candyAt(40));
    EXPECT_EQ(GameScene::getCandy(zero + engine::Vec2(side, side)), nullptr);
    EXPECT_EQ(GameScene::getBarrier(cell(40)->getPosition()), nullptr);
}

TEST_F(BoardGeometry, IndexQueriesStayInsideTheBoard) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    EXPECT_EQ(GameScene::getCube(-1), nullptr);
    EXPECT_EQ(GameScene::getCube(81), nullptr);
    EXPECT_EQ(GameScene::getCube(9, 0), nullptr);
    EXPECT_EQ(GameScene::getCube(0, -1), nullptr);
    EXPECT_EQ(GameScene::getCube(3, 5), cell(30));
    EXPECT_EQ(cell(30)->getCubeIndex(), 30);
}

// Directions are 0 right, 1 up, 2 left and 3 down, as for the drags below. From cell 0, right is
// index + 1 and down is index + 9.
TEST_F(BoardGeometry, NeighboursByDirectionEndAtTheGrid) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    Cube* topLeft = cell(0);
    EXPECT_EQ(GameScene::getEndCube(topLeft, 0), cell(1));
    EXPECT_EQ(GameScene::getEndCube(topLeft, 1), nullptr);
    EXPECT_EQ(GameScene::getEndCube(topLeft, 2), nullptr);
    EXPECT_EQ(GameScene::getEndCube(topLeft, 3), cell(9));
    EXPECT_EQ(GameScene::getEndCube(cell(80), 3), nullptr);
    EXPECT_EQ(GameScene::getEndCube(nullptr, 0), nullptr);
}

// The longer axis decides and its sign picks the way, so (3, -10) is down. Equal lengths count as
// horizontal: (5, 5) is right, (-5, 5) left.
TEST_F(BoardGeometry, DragDirections) {
    struct Drag {
        float dx, dy;
        int direction;
    };
    const Drag drags[] = {
        {10, 0, 0}, {0, 10, 1}, {-10, 0, 2}, {0, -10, 3}, {3, -10, 3}, {-3, 10, 1},
        {5, 5, 0},  {-5, 5, 2}, {5, -5, 0},  {-5, -5, 2}, {0, 0, 0},
    };
    for (const Drag& drag : drags) {
        EXPECT_EQ(GameScene::getDirection(drag.dx, drag.dy), drag.direction) << drag.dx << "," << drag.dy;
    }
}

TEST_F(BoardGeometry, LineListsSkipHiddenCellsAndNameTheTopCells) {
    // Row 4 loses its middle cell, row 0 its top cell, row 8 every cell.
    writeLevel(2, 1, LevelText().invisible("40,0,8,17,26,35,44,53,62,71,80"));
    open(2, 1);
    // With true the list runs from the top, with false from the bottom. Hidden cells are closed
    // up, so after cell 31 (col 5) comes 49; the _all variant keeps them and has 9 entries.
    const std::vector<Cube*> shown = GameScene::getCubeListByRow(4, true).snapshot();
    ASSERT_EQ(shown.size(), 8u);
    EXPECT_EQ(shown.front(), cell(4));
    EXPECT_EQ(shown[4], cell(49));  // col 3 follows col 5
    EXPECT_EQ(GameScene::getCubeListByRow_all(4, true).size(), 9u);
    EXPECT_EQ(GameScene::getCubeListByRow(4, false).front(), cell(76));
    EXPECT_EQ(GameScene::getCubeListByRow_Easy(4, true).snapshot(), shown);
    EXPECT_EQ(GameScene::getCubeListByRow_Easy(4, false).front(), cell(76));
    EXPECT_TRUE(GameScene::getCubeListByRow_Easy(9, true).empty());
    EXPECT_TRUE(GameScene::getCubeListByRow(-1, true).empty());

    // Cell 0 is hidden, so the next one down, 9, becomes the top cell. A line with nothing visible
    // has a null entry, which users of list_TopCube must expect.
    EXPECT_EQ(GameScene::list_TopCube[0], cell(9));
    EXPECT_TRUE(cell(9)->isTop);
    EXPECT_FALSE(cell(18)->isTop);
    EXPECT_EQ(GameScene::list_TopCube[8], nullptr);
    EXPECT_TRUE(GameScene::list_Cube_Row8.empty());
    EXPECT_EQ(GameScene::list_Cube_Row4.size(), 8u);
    EXPECT_EQ(GameScene::getVisibleCubeList().size(), 81u - 11u);
}

// Which cells of a vertical line carry the straight-fall mark, bottom (col 0) last.
std::string straightMarks(int row) {
    std::string marks;
    for (int col = 8; col >= 0; --col) marks += GameScene::getCube(row, col)->_isStraightCube ? 'S' : '-';
    return marks;
}

TEST_F(BoardGeometry, StraightRunsStopAtSticksAndDoors) {
    // A stick under cell 30 (row 3, col 5); a door from 13 (row 4, col 7) to 59
    // (row 5, col 2); a door whose exit is the top cell of row 6 (cell 6).
    writeLevel(2, 1, LevelText().stick("()(30)").door("(13,59)(78,6)"));
    open(2, 1);
    EXPECT_EQ(straightMarks(0), "-SSSSSSSS");
    EXPECT_EQ(straightMarks(3), "-SSS-----");
    EXPECT_EQ(straightMarks(4), "-S-------");
    EXPECT_EQ(straightMarks(5), "-SSSSS---");
    EXPECT_EQ(straightMarks(6), "---------");
}

}  // namespace
