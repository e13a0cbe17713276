// Doors and sticks: how the level places them, the door-feeding mark and the
// stick test the rest of the board asks.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/board_edit.h"
#include "board/cube.h"
#include "board/moveable2.h"
#include "engine/core/director.h"
#include "engine/services/files.h"
#include "pieces/candy.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"

namespace {

using gametest::LevelText;

constexpr float kTolerance = 1e-3f;

void expectAt(const engine::Node* node, engine::Vec2 expected) {
    EXPECT_NEAR(node->getPositionX(), expected.x, kTolerance);
    EXPECT_NEAR(node->getPositionY(), expected.y, kTolerance);
}

class DoorsAndSticks : public gametest::PlayStage {
protected:
    // The text is written and opened under the same chapter and level; if the two calls differed,
    // another board would come up.
    void openBoard(LevelText text) {
        writeLevel(2, 1, text.colors(3));
        open(2, 1);
    }
    // Cells are numbered from the top left, nine to a line of the picture, so cell 40 is row 4,
    // col 4 (9 * (8 - 4) + 4). The candy is looked up afresh on each call, through the cell's row
    // and col.
    static Candy* slot(int k) { return GameScene::array_candy[cell(k)->row][cell(k)->col]; }
    static engine::Vec2 centre(int k) { return cell(k)->getPosition(); }
};

// --- Doors ---

TEST_F(DoorsAndSticks, LevelDoorsMarkTheirCellsAndLoopTheirEffect) {
    openBoard(LevelText().door("(4,40)"));

    EXPECT_TRUE(cell(4)->isDoorIn);
    EXPECT_FALSE(cell(4)->isDoorOut);
    EXPECT_FLOAT_EQ(cell(4)->doorPair, 40);
    EXPECT_TRUE(cell(40)->isDoorOut);
    EXPECT_FALSE(cell(40)->isDoorIn);
    EXPECT_FLOAT_EQ(cell(40)->doorPair, -1) << "only an entry knows its pair";

    // The door on the entry's bottom edge and the one on the exit's top edge.
    const std::vector<engine::Node*>& effects = GameScene::layerAnimation->getChildren();
    ASSERT_EQ(effects.size(), 2u);
    // A cell reaches 0.5 of its length from its centre, so 0.45 puts the effect just inside the
    // edge. The entry's effect comes first, the exit's second.
    expectAt(effects[0], centre(4) - engine::Vec2(0, 0.45f * Flag::Len));
    expectAt(effects[1], centre(40) + engine::Vec2(0, 0.45f * Flag::Len));
    for (const engine::Node* effect : effects) EXPECT_FLOAT_EQ(effect->getScale(), 0.45f);

    // Ten seconds at 60 frames a second, time enough to notice an effect that plays once and
    // removes itself.
    engine::Director::instance().step(600);
    EXPECT_EQ(GameScene::layerAnimation->getChildrenCount(), 2u) << "the doors stay for the whole level";
}

struct FeedCase {
    const char* name;
    std::function<void(Cube* entry)> dress;
    bool feeds;
};

class DoorFeeding : public DoorsAndSticks, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(DoorFeeding, TheExitIsFedWhileItsEntryHoldsAFreeCandy) {
    openBoard(LevelText().door("(4,40)"));
    // The mark starts as the opposite of what is expected, so the call has to write it: a check
    // that did nothing would fail in every case, fed or not.
    cell(40)->goodDoorOut = !GetParam().feeds;
    GetParam().dress(cell(4));

    cell(4)->checkGoodDoorOut();
    EXPECT_EQ(cell(40)->goodDoorOut, GetParam().feeds);

    cell(40)->goodDoorOut = !GetParam().feeds;
    GameScene::setDoorFlag();
    EXPECT_EQ(cell(40)->goodDoorOut, GetParam().feeds) << "the turn's end refreshes it the same way";
}

INSTANTIATE_TEST_SUITE_P(Cases, DoorFeeding,
                         ::testing::Values(FeedCase{"candy", [](Cube*) {}, true},
                                           FeedCase{"emptied",
                                                    [](Cube* c) {
                                                        BoardEdit::setContent(c, Cube::kNothing);
                                                        BoardEdit::setEmpty(c, true);
                                                    },
                                                    false},
                                           FeedCase{"under_a_cat", [](Cube* c) { BoardEdit::setContent(c, Cube::kCat); },
                                                    false},
                                           FeedCase{"iced", [](Cube* c) { BoardEdit::setContent(c, Cube::kIce); }, false}),
                         [](const ::testing::TestParamInfo<FeedCase>& info) { return std::string(info.param.name); });

// The mark starts false and must stay false through three calls. The entry holds its candy
// throughout, so being hidden is all that stops the last call, which comes at the end because it
// changes the entry.
TEST_F(DoorsAndSticks, OnlyAVisibleEntryTellsItsExit) {
    openBoard(LevelText().door("(4,40)"));
    cell(40)->goodDoorOut = false;
    cell(40)->checkGoodDoorOut();
    EXPECT_FALSE(cell(40)->goodDoorOut) << "the exit is no entry";
    cell(13)->checkGoodDoorOut();
    EXPECT_FALSE(cell(40)->goodDoorOut) << "nor is a plain cell";
    cell(4)->setVisible(false);
    cell(4)->checkGoodDoorOut();
    EXPECT_FALSE(cell(40)->goodDoorOut) << "a hidden entry does not exist";
}

TEST_F(DoorsAndSticks, ABigCatSplittingOntoAnEntryStopsItsFeeding) {
    // The big cat of cell 0 can only split onto cell 9: a virus takes cell 1.
    openBoard(LevelText().door("(9,40)").barrier(
        "brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:(1)()__cat:()(0)__wx:()()"));
    GameScene::setDoorFlag();
    // If the mark were not true here, the expectation after the split would hold even when the
    // split refreshed nothing.
    ASSERT_TRUE(cell(40)->goodDoorOut);
    for (int col = 6; col >= 0; --col) GameScene::getCube(0, col)->_isStraightCube = true;
    engine::Director::instance().step(30);

    cell(0)->setCrush();

    // Row 0, col 7 is cell 9: the split must have reached it before its effects on the marks mean
    // anything.
    ASSERT_NE(dynamic_cast<Moveable2*>(GameScene::array_barrier[0][7]), nullptr);
    EXPECT_FALSE(cell(40)->goodDoorOut) << "the candy of the entry is under a cat now";
    for (int col = 6; col >= 0; --col) {
        EXPECT_FALSE(GameScene::getCube(0, col)->_isStraightCube) << "col " << col << " is no longer fed from above";
    }
}

// --- Sticks ---

TEST_F(DoorsAndSticks, LevelSticksAreRecordedInBothCells) {
    openBoard(LevelText().stick("(4)(4)"));  // right and bottom edges of cell 4; bottoms are placed first

    // Cell 13 lies one line below cell 4 (4 + 9) and cell 5 beside it. The neighbours record the
    // same pairs, with cell 4 named first.
    const std::vector<Cube::Stick> both = {Cube::Stick(4, 13), Cube::Stick(4, 5)};
    EXPECT_EQ(cell(4)->stickList, both);
    EXPECT_EQ(cell(5)->stickList, std::vector<Cube::Stick>{Cube::Stick(4, 5)});
    EXPECT_EQ(cell(13)->stickList, std::vector<Cube::Stick>{Cube::Stick(4, 13)});
    EXPECT_TRUE(cell(3)->stickList.empty());
}

TEST_F(DoorsAndSticks, ASticksOnTheGridsEdgeSeparatesNothingAndIsLeftOut) {
    // By index alone, cell 8 would be followed by cell 9, which starts the next line down, and 76
    // + 9 = 85 lies past the last cell, 80.
    openBoard(LevelText().stick("(8)(76)"));  // right of the rightmost line, under the lowest
    EXPECT_TRUE(cell(8)->stickList.empty());
    EXPECT_TRUE(cell(76)->stickList.empty());
    EXPECT_TRUE(log().contains("stick of cell 8"));
    EXPECT_TRUE(log().contains("stick of cell 76"));
}

TEST_F(DoorsAndSticks, StickPicturesSitOnTheirEdges) {
    const std::string assets = engine::Files::instance().searchPaths().front();
    // The picture has to be there before the level opens and makes its sticks. copy_file throws
    // when its target exists, so the asset directory must not hold a stick.png yet.
    std::filesystem::copy_file(std::string(GLIMMORA_FIXTURES) + "/engine/picture.png", assets + "/stick.png");
    openBoard(LevelText().stick("(4)(4)"));

    const std::vector<engine::Node*>& sticks = GameScene::layerStick->getChildren();
    ASSERT_EQ(sticks.size(), 2u);
    expectAt(sticks[0], centre(4) - engine::Vec2(0, Flag::Len / 2));
    EXPECT_FLOAT_EQ(sticks[0]->getRotation(), 90);
    expectAt(sticks[1], centre(4) + engine::Vec2(Flag::Len / 2, 0));
    EXPECT_FLOAT_EQ(sticks[1]->getRotation(), 0);
    for (const engine::Node* stick : sticks) {
        EXPECT_NEAR(stick->getScale() * stick->getContentSize().width, Flag::Len, kTolerance) << "one cell long";
    }
}

struct StickCase {
    int a;
    int b;
    bool separated;
};

TEST_F(DoorsAndSticks, StickTestIsTheSameBothWays) {
    // The first list names right edges and the second bottom edges, which gives the pairs 4|5,
    // 21|22, 4|13 and 12|21.
    openBoard(LevelText().invisible("22").stick("(4,21)(4,12)"));
    const StickCase cases[] = {
        {4, 5, true},    {4, 13, true},  {12, 21, true},  {21, 22, false},  // 22 is hidden
        {4, 3, false},   {5, 14, false}, {13, 14, false}, {3, 12, false},
        {12, 13, false},  // neighbours of sticks, but not separated by one
        {4, 4, false},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + "|" + std::to_string(c.b));
        // The cell's own test and the scene's are each asked in both orders, because a stick must
        // be found from either of its sides.
        EXPECT_EQ(cell(c.a)->hasStick(cell(c.b)), c.separated);
        EXPECT_EQ(cell(c.b)->hasStick(cell(c.a)), c.separated);
        EXPECT_EQ(GameScene::hasStick(cell(c.a), cell(c.b)), c.separated);
        EXPECT_EQ(GameScene::hasStick(cell(c.b), cell(c.a)), c.separated);
    }
    EXPECT_FALSE(GameScene::hasStick(cell(4), nullptr));
    EXPECT_FALSE(GameScene::hasStick(nullptr, cell(4)));
    EXPECT_TRUE(cell(21)->stickList.size() == 2u) << "the stick to hidden 22 is recorded all the same";
}

// A move that would bring colour 1 between the two 1s of cells 39 and 41 by
// swapping the candy of cell 40 with the one above it (cell 31).
TEST_F(DoorsAndSticks, NoMoveIsProposedAcrossAStick) {
    for (const bool walled : {false, true}) {
        SCOPED_TRACE(walled ? "stick under cell 31" : "no stick");
        openBoard(walled ? LevelText().stick("()(31)") : LevelText());
        // The other values rule out a second match: 38 and 42 (colour 3) end the row of 1s, while
        // 22 (4) and 49 (2) break the column. Only the candy of cell 31 can complete a line in
        // cell 40.
        const std::vector<std::pair<int, int>> colours = {
            {40, 0}, {39, 1}, {41, 1}, {31, 1}, {49, 2}, {38, 3}, {42, 3}, {22, 4}, {58, 3},
        };
        for (const auto& [k, colour] : colours) slot(k)->color = colour;
        // The stick lies between cells 31 and 40, so it closes the one swap that works and nothing
        // is left to propose.
        EXPECT_EQ(cell(40)->hasMatch(), walled ? nullptr : slot(31));
    }
}

}  // namespace
