/*
 * Writes small level texts, opens them through the play stage and checks the board that the set-up
 * leaves behind. Each test follows the same path: writeLevel stores the text under a chapter and
 * level, open builds the play layer from it, with a seed where the random fill matters, and the
 * checks then read the static lists, arrays and layers of GameScene, the goals in Flag, and the
 * log. Cells are named by an index k from 0 to 80, counted from the top line down, while the
 * arrays use row = k % 9 from the left and col = 8 - k / 9 from the bottom. That state belongs to
 * the level opened last, so checks must come before the next open.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/cube.h"
#include "engine/core/input.h"
#include "labels/label_timer_candy.h"
#include "pieces/candy.h"
#include "pieces/match.h"
#include "play/game_scene.h"
#include "play/tutorial_colors.h"
#include "play_stage.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// Takes the whole inside of the fruit section, so a caller can also pass the exit list, as in
// "f0:2,f1:0,(76,120)". The other sections stay fixed.
std::string targetWithFruit(const std::string& fruit) {
    return "(mode:M)__(num:30)__(score:5000)__(color:5)__(brick:y)__(" + fruit +
           ")__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)";
}

class LevelSetUp : public gametest::PlayStage {
protected:
    // Whether some three cells in a line show one colour.
    static bool hasLineOfThree() {
        // Looking only towards higher rows and higher cols is enough, because every line of three
        // is found from its lowest cell. Starts too close to the far edge fail in sameColor.
        for (int row = 0; row < 9; ++row) {
            for (int col = 0; col < 9; ++col) {
                if (sameColor(row, col, 1, 0) || sameColor(row, col, 0, 1)) return true;
            }
        }
        return false;
    }

    // Compares the cell with the next two in direction (dRow, dCol). A hidden cell or one without
    // a candy breaks the line, and only the colour counts, not the candy's type.
    static bool sameColor(int row, int col, int dRow, int dCol) {
        const Candy* first = GameScene::getCube(row, col) ? GameScene::array_candy[row][col] : nullptr;
        if (!first) return false;
        for (int step = 1; step <= 2; ++step) {
            const int r = row + step * dRow;
            const int c = col + step * dCol;
            // Has to come before the array is read: from row 8 a step of one row gives r = 9,
            // which lies outside the 9 by 9 array.
            if (!GameScene::getCube(r, c)) return false;
            const Candy* next = GameScene::array_candy[r][c];
            if (!next || next->color != first->color) return false;
        }
        return true;
    }

    // The set is sorted, so callers can take the highest colour from its end.
    static std::set<int> colorsOnBoard() {
        std::set<int> colors;
        for (const Candy* candy : GameScene::list_Candy) colors.insert(candy->color);
        return colors;
    }
};

TEST_F(LevelSetUp, CreationLogsRegistersInputAndStacksTheLayers) {
    writeLevel(2, 7, LevelText());
    GameScene* layer = open(2, 7);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(log().contains("This Is GameScene. 2-7"));
    // Asserted rather than expected, since the listener at index 0 is read just below.
    ASSERT_EQ(layer->getKeyListeners().size(), 1u);
    ASSERT_EQ(layer->getTouchListeners().size(), 1u);
    EXPECT_TRUE(layer->getTouchListeners()[0]->isSwallowTouches());

    // Pairs each layer with its z order, which decides what is drawn over what: candies (7) over
    // the cells (3), and the paused layer (20) over everything else here.
    const std::pair<engine::Node*, int> layers[] = {
        {layer->layerBackground, 1},  {layer->layerBorder, 2},         {layer->layerCube, 3},
        {GameScene::layerBottom, 5},  {GameScene::layerCandy, 7},      {GameScene::layerBarrier, 8},
        {GameScene::layerStick, 10},  {GameScene::layerAnimation, 12}, {GameScene::layerAnimation_2, 13},
        {GameScene::layerPaused, 20},
    };
    for (const auto& [child, z] : layers) {
        ASSERT_NE(child, nullptr) << z;
        EXPECT_EQ(child->getParent(), layer) << z;
        EXPECT_EQ(child->getLocalZOrder(), z);
    }
    // Ten children for the ten layers above, so nothing else hangs directly on the play layer.
    EXPECT_EQ(layer->getChildrenCount(), 10u);
    EXPECT_EQ(layer->layerCube->getChildrenCount(), 81u);
    EXPECT_EQ(GameScene::layerCandy->getChildrenCount(), 81u);
    EXPECT_EQ(GameScene::list_Cube.size(), 81u);
    EXPECT_EQ(GameScene::STATE_OF_GAME, GameState::kIdle);
    EXPECT_EQ(Flag::num_target_movetime, 30);
}

// A level of chapter 1 and the cells it hides, written as in the level text: single indices and
// inclusive ranges, so "0~17,72~80" hides 18 + 9 = 27 cells and leaves 54.
struct TutorialShape {
    int level;
    const char* invisible;
};

// Chapter 1's first four levels take their colours from their tables, cell by visible cell.
TEST_F(LevelSetUp, TutorialLevelsTakeTheirTablesColours) {
    const TutorialShape shapes[] = {
        {1, "0~20,24~29,33~38,42~45,53,72~80"},
        {2, "0~18,26,27,35,36,44,72~80"},
        {3, "0~9,17,18,26,27,35,36,44,45,53,54,62,63,71~80"},
        {4, "0~17,72~80"},
    };
    for (const TutorialShape& shape : shapes) {
        SCOPED_TRACE(shape.level);
        writeLevel(1, shape.level, LevelText().invisible(shape.invisible));
        open(1, shape.level, 99);
        const std::vector<int>& table = *tutorialColors(1, shape.level);
        const std::vector<Cube*> visible = GameScene::getVisibleCubeList().snapshot();
        // Keeps table[i] in range below. A table may be longer than the list of visible cells, but
        // not shorter.
        ASSERT_LE(visible.size(), table.size());
        for (std::size_t i = 0; i < visible.size(); ++i) {
            // The i-th visible cell pairs with the i-th table entry, so hidden cells use up no
            // entry.
            const Candy* candy = GameScene::array_candy[visible[i]->row][visible[i]->col];
            ASSERT_NE(candy, nullptr) << i;
            EXPECT_EQ(candy->color, table[i]) << "visible cell " << i;
            EXPECT_EQ(candy->type, Candy::kCommon);
        }
        EXPECT_FALSE(log().contains("unplayable"));
    }
}

TEST_F(LevelSetUp, TutorialLevelFiveOpensWithAStripedCandyAndAColourBomb) {
    writeLevel(1, 5, LevelText());
    // Several seeds show that the two special candies do not depend on the random fill around
    // them.
    for (const unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        open(1, 5, seed);
        // Cell 11 is row 2, col 7, in the second line from the top. Cells 10 and 12 are its left
        // and right neighbours.
        ASSERT_NE(candyAt(11), nullptr);
        EXPECT_EQ(candyAt(11)->type, Candy::kStripedHeng);
        EXPECT_EQ(candyAt(11)->color, Candy::kGreen);
        ASSERT_NE(candyAt(10), nullptr);
        EXPECT_EQ(candyAt(10)->type, Candy::kKing);
        EXPECT_EQ(candyAt(10)->color, Candy::kKingColor);
        EXPECT_EQ(candyAt(12)->type, Candy::kCommon);
    }
}

TEST_F(LevelSetUp, TheScoreGoalIsFixedEarlyInChapterOneAndCountsCandiesAfter) {
    struct Case {
        int chapter, level;
        const char* invisible;
        int goal;
    };
    // Later goals are 200 points a candy: 81 candies give 16200, and hiding cells 0 to 20 leaves
    // 60, which give 12000. Level 1-10 has a full board too but keeps its fixed 1000.
    const Case cases[] = {
        {1, 10, "null", 1000}, {1, 11, "null", 200 * 81}, {2, 3, "0~20", 12000},  // 60 cells, 60 candies
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.chapter << "-" << c.level);
        writeLevel(c.chapter, c.level, LevelText().invisible(c.invisible));
        open(c.chapter, c.level);
        EXPECT_EQ(Flag::num_target_score, c.goal);
        EXPECT_TRUE(log().contains("Flag::num_target_score : " + std::to_string(c.goal)));
    }
}

TEST_F(LevelSetUp, TheSameSeedGivesTheSameBoard) {
    writeLevel(2, 1, LevelText());
    open(2, 1, 7);
    const std::string first = boardText();
    open(2, 1, 7);
    EXPECT_EQ(boardText(), first);
    // A different seed must change the board, or the equality above would also hold for a fill
    // that ignores the seed.
    open(2, 1, 8);
    EXPECT_NE(boardText(), first);
}

TEST_F(LevelSetUp, BoardsStartWithoutALineAndWithAMove) {
    for (const int colors : {3, 4, 5}) {
        writeLevel(2, 1, LevelText().colors(colors));
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(testing::Message() << colors << " colours, seed " << seed);
            open(2, 1, seed);
            EXPECT_FALSE(hasLineOfThree());
            EXPECT_TRUE(Match::hasMatch());
            // Colours count from 0, so a level with 3 colours may show 2 at the highest.
            EXPECT_LE(*colorsOnBoard().rbegin(), colors - 1);
        }
    }
}

// Sticks on every edge but the one between the two bottom-left cells: the
// only swap left is theirs. The first list walls right edges, the second
// bottom edges.
std::string sticksAllButOneEdge() {
    // The two cells are (0, 0) and (1, 0), which are indices 72 and 73.
    const auto inBlock = [](int row, int col) { return row <= 1 && col == 0; };
    std::string right;
    std::string bottom;
    // Neighbours on the right differ by one row, neighbours below by one col. For k = 72 the row
    // is 0 and the col 0, so its right edge is the one left open.
    for (int k = 0; k < 81; ++k) {
        const int row = k % 9;
        const int col = 8 - k / 9;
        const auto add = [k](std::string& list) { list += (list.empty() ? "" : ",") + std::to_string(k); };
        // Row 8 has no right neighbour and col 0 has nothing below, so those cells are left out of
        // the list concerned; naming them would only log a stray stick.
        if (row < 8 && !(inBlock(row, col) && inBlock(row + 1, col))) add(right);
        if (col > 0 && !(inBlock(row, col) && inBlock(row, col - 1))) add(bottom);
    }
    return "(" + right + ")(" + bottom + ")";
}

TEST_F(LevelSetUp, TheBoardHasAMoveWithItsSticksStanding) {
    writeLevel(2, 1, LevelText().colors(5).stick(sticksAllButOneEdge()));
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        open(2, 1, seed);
        // Probes a walled edge away from the open one, between cells 36 and 37. Without it the
        // move found below could come from a board whose sticks were never placed.
        ASSERT_TRUE(GameScene::getCube(0, 4)->hasStick(GameScene::getCube(1, 4))) << "the sticks stand";
        // With a single swap open, a move exists only if exchanging cells 72 and 73 makes a line,
        // which few random fills offer.
        EXPECT_TRUE(Match::hasMatch());
        EXPECT_FALSE(log().contains("unplayable"));
    }
}

// The game has five candy pictures; a level asking for more gets five colours,
// without a list of every colour it asked for.
TEST_F(LevelSetUp, MoreColoursThanPicturesAreCutToFive) {
    // The last value is the largest 32-bit int; a list with one int for each colour would need
    // about 8 GB.
    for (const int colors : {6, 7, 2147483647}) {
        SCOPED_TRACE(testing::Message() << colors << " colours");
        writeLevel(2, 1, LevelText().colors(colors));
        open(2, 1);
        EXPECT_EQ(colorsOnBoard(), (std::set<int>{0, 1, 2, 3, 4}));
        for (const Candy* candy : GameScene::list_Candy) {
            EXPECT_NE(candy->getSpriteFrame(), nullptr) << "colour " << candy->color << " has no picture";
        }
    }
}

// Only the colours and the full board are checked here; nothing is asked about lines or moves.
TEST_F(LevelSetUp, FewColoursStillGiveLegalColours) {
    writeLevel(2, 1, LevelText().colors(2));
    open(2, 1);
    EXPECT_EQ(colorsOnBoard(), (std::set<int>{0, 1}));
    EXPECT_EQ(GameScene::list_Candy.size(), 81u);
}

// One colour can never make a move, and two cells cannot either: the set-up
// gives up after its refills and says so.
TEST_F(LevelSetUp, ADeadBoardStopsRefillingAndIsReportedUnplayable) {
    struct Case {
        const char* name;
        LevelText level;
        std::set<int> colors;
    };
    // Hiding 2 to 80 leaves cells 0 and 1 alone, too few for any line of three.
    const Case cases[] = {
        {"one colour", LevelText().colors(1), {0}},
        {"two cells", LevelText().invisible("2~80"), {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeLevel(2, 1, c.level);
        open(2, 1);
        EXPECT_TRUE(log().contains("level 2-1 is unplayable: no possible move after 100 refills"));
        EXPECT_FALSE(Match::hasMatch());
        EXPECT_EQ(GameScene::list_Candy.size(), GameScene::getVisibleCubeList().size());
        // Checks for a subset, not equality, because two cells can show at most two of the five
        // allowed colours.
        for (const int color : colorsOnBoard()) EXPECT_EQ(c.colors.count(color), 1u) << color;
    }
    // This comes from the one-colour case: two cells cannot form a line, whereas colour 0 alone
    // must complete one at the third cell.
    EXPECT_TRUE(log().contains("getRandomColor: no colour avoids a line"));
}

TEST_F(LevelSetUp, WxPiecesReplaceTheirCandyAndTheSecondListsPlaceNothing) {
    writeLevel(
        2, 1,
        LevelText().barrier("brick:()()__lock:()(12)__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:(20)(21)"));
    open(2, 1);
    ASSERT_NE(candyAt(20), nullptr);
    EXPECT_EQ(candyAt(20)->type, Candy::kWx);
    EXPECT_TRUE(cell(20)->hasWx);
    EXPECT_EQ(candyAt(21)->type, Candy::kCommon);
    EXPECT_FALSE(cell(21)->hasWx);
    EXPECT_EQ(candyAt(12)->type, Candy::kCommon);
    // Still 81 in both the list and the layer, so the replaced candy has left them and was not
    // merely covered.
    EXPECT_EQ(GameScene::list_Candy.size(), 81u);
    EXPECT_EQ(GameScene::layerCandy->getChildrenCount(), 81u);
}

TEST_F(LevelSetUp, DoorsSticksExitsAndSpawnStopsAreMarkedAndStrayIndicesSkipped) {
    // Mixes valid entries with indices past 80, the last cell. Sticks on 44 and 76 name real cells
    // whose other side is off the board: 44 is row 8, 76 is col 0.
    writeLevel(2, 1,
               LevelText()
                   .target(targetWithFruit("f0:2,f1:0,(76,120)"))
                   .invisible("81")
                   .door("(13,59)(90,3)")
                   .stick("(40,85,44)(30,76)")
                   .distop("0,99")
                   .timer("(20,5)(200,3)"));
    open(2, 1);
    EXPECT_TRUE(cell(13)->isDoorIn);
    EXPECT_EQ(cell(13)->doorPair, 59);
    EXPECT_TRUE(cell(59)->isDoorOut);
    // The pair (90,3) is dropped as a whole: its entry is no cell, so its exit stays unmarked.
    EXPECT_FALSE(cell(3)->isDoorOut);

    EXPECT_TRUE(cell(40)->hasStick(cell(41)));
    EXPECT_TRUE(cell(41)->hasStick(cell(40)));
    // The second list walls bottom edges: cell 30 is row 3, col 5, and the cell below it is 39,
    // nine indices on.
    EXPECT_TRUE(cell(30)->hasStick(cell(39)));
    EXPECT_FALSE(cell(30)->hasStick(cell(31)));
    EXPECT_TRUE(cell(44)->stickList.empty()) << "row 8 has no right neighbour";
    EXPECT_TRUE(cell(76)->stickList.empty()) << "col 0 has no cell below";

    ASSERT_NE(candyAt(20), nullptr);
    EXPECT_EQ(candyAt(20)->type, Candy::kTimerBomb);
    ASSERT_NE(candyAt(20)->timerLabel, nullptr);
    EXPECT_EQ(candyAt(20)->timerLabel->getCountdown(), 5);

    EXPECT_FALSE(cell(0)->spawnEnabled);
    EXPECT_TRUE(cell(1)->spawnEnabled);

    EXPECT_TRUE(log().contains("this is fruit level."));
    EXPECT_TRUE(cell(76)->isFruitExit);
    const engine::Vec2 arrowAt = cell(76)->getPosition() - engine::Vec2(0, 0.6f * Flag::Len);
    const engine::Node* arrow = nullptr;
    // The arrow is recognised by its place alone, within a small tolerance for float rounding.
    for (const engine::Node* node : GameScene::layerAnimation->getChildren()) {
        if (node->getPosition().distance(arrowAt) < 1e-3f) arrow = node;
    }
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getAnchorPoint(), engine::Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(arrow->getScale(), 0.65f);

    for (const char* line :
         {"the invisible list names cell 81", "the door section names cell 90", "the stick section names cell 85",
          "the distop section names cell 99", "the fruit exit list names cell 120", "the timer section names cell 200",
          "stick of cell 44: no cell on its other side", "stick of cell 76: no cell on its other side"}) {
        EXPECT_TRUE(log().contains(line)) << line;
    }
}

TEST_F(LevelSetUp, ChapterFourLevelFortyFourStartsWithItsBottomLinesEmpty) {
    writeLevel(4, 44, LevelText());
    open(4, 44);
    // Indices 54 to 80 are the three bottom lines, cols 2 to 0. The cells themselves exist and are
    // marked empty, unlike hidden ones.
    for (int k = 54; k <= 80; ++k) {
        EXPECT_EQ(candyAt(k), nullptr) << k;
        EXPECT_TRUE(cell(k)->isEmpty) << k;
        EXPECT_EQ(cell(k)->hasWhat, Cube::kNothing) << k;
    }
    EXPECT_NE(candyAt(53), nullptr);
    EXPECT_EQ(GameScene::list_Candy.size(), 54u);
    EXPECT_EQ(GameScene::layerCandy->getChildrenCount(), 54u);
    // The goal counts the candies laid, not the visible cells: 81 - 27 = 54, hence 10800.
    EXPECT_EQ(Flag::num_target_score, 200 * 54);
}

}  // namespace
