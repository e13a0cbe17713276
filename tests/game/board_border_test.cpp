/*
 * Checks the border drawn round a level's visible cells: which pieces appear, where they stand,
 * and how they are anchored and scaled. A test writes a level, opens it through the play stage,
 * then reads the pieces back from the border layer by tag and position. Tags 0, 2, 4 and 6 are
 * straight edges on the top, bottom, left and right, 8 to 11 the outer corners, 12 to 15 the inner
 * ones.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "board/cube.h"
#include "engine/core/sprite.h"
#include "play/game_scene.h"
#include "play_stage.h"
#include "state/flag.h"

namespace {

using gametest::LevelText;

constexpr float kTolerance = 1e-3f;

class BoardBorder : public gametest::PlayStage {
protected:
    // Border pieces on the play layer's border layer, counted by tag.
    std::map<int, int> piecesByTag() const {
        std::map<int, int> counts;
        // A tag without a piece gets no entry, so comparing whole maps also fails on a tag that
        // was not expected.
        for (const engine::Node* piece : playLayer()->layerBorder->getChildren()) ++counts[piece->getTag()];
        return counts;
    }

    // Edge pieces share a tag, so the position picks one of them; null means none stands there.
    engine::Sprite* piece(int tag, engine::Vec2 at) const {
        for (engine::Node* node : playLayer()->layerBorder->getChildren()) {
            if (node->getTag() == tag && node->getPosition().distance(at) < kTolerance) {
                return static_cast<engine::Sprite*>(node);
            }
        }
        return nullptr;
    }

    // The point half a cell from the centre of cell k, with sx and sy as 1 or -1: corner(0, 1, 1)
    // is where the top edges of cells 0 and 1 meet. It reads the cells and Flag::Len, so a level
    // must be open first.
    static engine::Vec2 corner(int k, float sx, float sy) {
        return cell(k)->getPosition() + engine::Vec2(sx * Flag::Len / 2, sy * Flag::Len / 2);
    }
};

// An edge piece is centred on the joint between two neighbouring cells, so a side of nine cells
// takes 8 pieces.
TEST_F(BoardBorder, AFullBoardHasFourCornersAndEightEdgePiecesASide) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    const std::map<int, int> expected = {{0, 8}, {2, 8}, {4, 8}, {6, 8}, {8, 1}, {9, 1}, {10, 1}, {11, 1}};
    EXPECT_EQ(piecesByTag(), expected);
    EXPECT_TRUE(log().contains("tag is : 8"));
}

// The top-right 3 x 3 block is cut away: an L whose inner bend has one inner corner.
TEST_F(BoardBorder, AShapedBoardFollowsItsOutline) {
    writeLevel(2, 1, LevelText().invisible("6~8,15~17,24~26"));
    open(2, 1);
    // The top now runs in two stretches, six cells at col 8 and three at col 5, with 5 + 2 = 7
    // joints. The right side has three cells at row 5 and six at row 8, again 7.
    const std::map<int, int> expected = {{0, 7}, {2, 8}, {4, 8}, {6, 7}, {8, 1}, {9, 1}, {10, 2}, {11, 1}, {13, 1}};
    EXPECT_EQ(piecesByTag(), expected);
    // The inner corner sits on the hidden slot (row 6, col 6) at its bottom-left corner.
    EXPECT_NE(piece(13, corner(24, -1, -1)), nullptr);
    // Outer right-up corners on (row 5, col 8) and (row 8, col 5).
    EXPECT_NE(piece(10, corner(5, 1, 1)), nullptr);
    EXPECT_NE(piece(10, corner(35, 1, 1)), nullptr);
}

TEST_F(BoardBorder, AHoleGetsFourInnerCornersAndNoEdges) {
    writeLevel(2, 1, LevelText().invisible("40"));
    open(2, 1);
    // A one-cell hole has no joint along its sides, so the edge counts stay at 8.
    const std::map<int, int> expected = {{0, 8},  {2, 8},  {4, 8},  {6, 8},  {8, 1},  {9, 1},
                                         {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}};
    EXPECT_EQ(piecesByTag(), expected);
}

TEST_F(BoardBorder, PiecesAreAnchoredAndScaledToTheirCellCorner) {
    writeLevel(2, 1, LevelText());
    open(2, 1);
    struct Expect {
        int tag;
        engine::Vec2 at;
        engine::Vec2 anchor;
        float scaleX, scaleY;
    };
    const float stretchX = Flag::Len / gametest::kEdgeLength * 1.02f;
    const Expect pieces[] = {
        {8, corner(0, -1, 1), {6 / 41.0f, 35 / 41.0f}, 1, 1},  {9, corner(72, -1, -1), {6 / 41.0f, 6 / 41.0f}, 1, 1},
        {10, corner(8, 1, 1), {35 / 41.0f, 35 / 41.0f}, 1, 1}, {11, corner(80, 1, -1), {35 / 41.0f, 6 / 41.0f}, 1, 1},
        {0, corner(0, 1, 1), {0.5f, 0}, stretchX, 1},          {2, corner(72, 1, -1), {0.5f, 1}, stretchX, 1},
        {4, corner(9, -1, 1), {1, 0.5f}, 1, stretchX},         {6, corner(17, 1, 1), {0, 0.5f}, 1, stretchX},
    };
    for (const Expect& e : pieces) {
        SCOPED_TRACE(e.tag);
        const engine::Sprite* sprite = piece(e.tag, e.at);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NEAR(sprite->getAnchorPoint().x, e.anchor.x, kTolerance);
        EXPECT_NEAR(sprite->getAnchorPoint().y, e.anchor.y, kTolerance);
        EXPECT_NEAR(sprite->getScaleX(), e.scaleX, kTolerance);
        EXPECT_NEAR(sprite->getScaleY(), e.scaleY, kTolerance);
        EXPECT_TRUE(sprite->getTexture()->isAliased());
    }
}

TEST_F(BoardBorder, MakersPlaceTheirOwnPieceAndRefuseOtherTags) {
    writeLevel(2, 1, LevelText());
    GameScene* layer = open(2, 1);
    // With false the piece gets tag 1 instead of the set-up's 0, and its scale lacks the factor
    // 1.02.
    engine::Sprite* plain = GameScene::makeBorder_upHeng(layer->layerBorder, 40, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getTag(), 1);
    EXPECT_NEAR(plain->getScaleX(), Flag::Len / gametest::kEdgeLength, kTolerance);
    EXPECT_EQ(GameScene::makeBorder_rightDown_X(layer->layerBorder, 40)->getTag(), 15);
    EXPECT_EQ(GameScene::makeBorder(layer->layerBorder, 40, 7)->getTag(), 7);
    EXPECT_EQ(GameScene::makeBorder(layer->layerBorder, 40, 16), nullptr);
    EXPECT_EQ(GameScene::makeBorder(layer->layerBorder, 81, 8), nullptr);
}

TEST_F(BoardBorder, AMissingPictureIsSkippedAndTheSetUpGoesOn) {
    // The frames have to go before open(), because the border and the cells are made while the
    // level opens.
    leaveOutFrames({"x_border_left_up.png", "cube1.png"});
    writeLevel(2, 1, LevelText());
    open(2, 1);
    EXPECT_TRUE(log().contains("my-warning : x_border_left_up.png is not exist."));
    EXPECT_TRUE(log().contains("my-warning : cube1.png is not exist."));
    EXPECT_EQ(piecesByTag().count(8), 0u);
    EXPECT_EQ(piecesByTag().at(10), 1);
    // A cell without its shade still measures one cell.
    EXPECT_NEAR(cell(0)->getBoundingBox().size.width, Flag::Len, kTolerance);
    EXPECT_EQ(GameScene::list_Candy.size(), 81u);
}

}  // namespace
