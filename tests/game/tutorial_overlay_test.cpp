/*
 * Plays the opening levels of chapter 1 and checks the guide laid over the board there: when it
 * shows, where its bubble sits and which drag it accepts. The fixture writes a level, opens it and
 * drives it frame by frame, and the tests then read the game's static state, such as
 * GameScene::dialogGuide and DialogGuide::bg. The order counts: the goal dialog has to close and
 * some frames have to pass before the guide is visible and can be dragged on.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/cube.h"
#include "dialogs/dialog_guide.h"
#include "dialogs/dialog_target.h"
#include "engine/core/director.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "level_dialog_stage.h"
#include "pieces/candy.h"
#include "pieces/game_swap.h"
#include "play/game_scene.h"
#include "state/art.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

using gametest::LevelText;

// One id for the down, move and up helpers, so that their events belong to the same touch.
constexpr int kTouch = 3;

class TutorialOverlay : public gametest::LevelDialogStage {
protected:
    // Both flags are statics and would carry over into the next test, so they are cleared along
    // with the level.
    void TearDown() override {
        DialogTarget::flag_over = false;
        GameSwap::flag_swap = false;
        LevelDialogStage::TearDown();
    }

    // The level opened as the game opens it, with the board its set-up made.
    bool openTutorial(int level, const std::string& hidden = "") {
        // The order of the && matters: when no guide was made the goal dialog is left alone, and
        // the false result stops the test at its ASSERT_TRUE.
        return openTutorialUnderGoalDialog(level, hidden) && player_.closeGoalDialog();
    }
    // Leaves the goal dialog up and returns whether the level made a guide at all. An empty hidden
    // list writes no invisible entry, which stands for the full board.
    bool openTutorialUnderGoalDialog(int level, const std::string& hidden = "") {
        LevelText text;
        text.target(target("M", 10));
        if (!hidden.empty()) text.invisible(hidden);
        writeLevel(1, level, text);
        open(1, level);
        return GameScene::dialogGuide != nullptr;
    }
    // A touch takes the goal dialog away; frames until play runs.
    void closeGoalDialogByHand() {
        const engine::Size size = engine::Director::instance().getWinSize();
        touchDown(engine::Vec2(size.width / 2, size.height / 2));
        touchUp(engine::Vec2(size.width / 2, size.height / 2));
        // Gives up silently after 600 frames, so the caller has to check STATE_OF_GAME itself.
        for (int frame = 0; frame < 600 && GameScene::STATE_OF_GAME != GameState::kPlaying; ++frame) player_.step();
    }
    // Whole on the screen, under the HUD's plate, over no visible cell.
    static bool clearOfTheBoard(const engine::Sprite* bubble) {
        const engine::Rect box = bubble->getBoundingBox();
        const engine::Size screen = engine::Director::instance().getWinSize();
        if (box.minX() < 0 || box.maxX() > screen.width || box.minY() < 0) return false;
        if (box.maxY() > screen.height - Art::plateHeight()) return false;
        for (const Cube* cube : GameScene::list_Cube) {
            if (!cube->isExist()) continue;
            // Going through world space puts the cell's centre into the coordinates of the
            // bubble's parent, the ones its bounding box uses.
            const engine::Vec2 centre = bubble->getParent()->convertToNodeSpace(
                cube->getParent()->convertToWorldSpace(cube->getPosition()));
            const float half = Flag::Len / 2;
            // Overlap on both axes means a covered cell. The comparisons are strict, so a bubble
            // whose minX equals centre.x + half merely touches the cell and passes.
            if (box.minX() < centre.x + half && centre.x - half < box.maxX() && box.minY() < centre.y + half &&
                centre.y - half < box.maxY()) {
                return false;
            }
        }
        return true;
    }
    static bool guideShows() { return GameScene::dialogGuide && GameScene::dialogGuide->isVisible(); }

    // The pulsing copy over cell k, or null.
    static engine::Sprite* pulsingCopyAt(int k) {
        DialogGuide* guide = GameScene::dialogGuide;
        const Cube* cube = cell(k);
        if (!guide || !cube) return nullptr;
        for (engine::Node* child : guide->getChildren()) {
            auto* copy = dynamic_cast<engine::Sprite*>(child);
            // Running actions tell the pulsing pair from the static copies. The positions are
            // compared exactly and without conversion, so a copy counts only if it has the very
            // coordinates its cube has in its own parent.
            if (copy && copy->getNumberOfRunningActions() > 0 && copy->getPosition() == cube->getPosition()) return copy;
        }
        return nullptr;
    }

    // Like drag and touchUp, runs one frame after the event, so the game has had a step to react
    // before the test looks.
    static void touchDown(engine::Vec2 point) {
        engine::Director::instance().injectTouchBegan(kTouch, point);
        steps(1);
    }
    static void drag(engine::Vec2 point) {
        engine::Director::instance().injectTouchMoved(kTouch, point);
        steps(1);
    }
    static void touchUp(engine::Vec2 point) {
        engine::Director::instance().injectTouchEnded(kTouch, point);
        steps(1);
    }
};

// The goal dialog's closing starts the count again; the overlay waits for it.
TEST_F(TutorialOverlay, ItShowsFifteenFramesAfterTheGoalDialogHasGone) {
    ASSERT_TRUE(openTutorialUnderGoalDialog(1));
    closeGoalDialogByHand();
    ASSERT_EQ(GameScene::STATE_OF_GAME, GameState::kPlaying);
    EXPECT_FALSE(guideShows());
    EXPECT_EQ(GameScene::dialogGuide->getParent(), GameScene::layerAnimation);
    EXPECT_EQ(GameScene::dialogGuide->getFillColor(), (engine::Color4B{0, 0, 0, 150}));
    int frames = 0;
    // The bound of 100 ends the loop if the guide never shows; the count below then fails instead
    // of the test hanging.
    while (!guideShows() && frames < 100) {
        player_.step();
        ++frames;
    }
    // The loop makes 14 steps; the frame in which closeGoalDialogByHand saw play begin is the
    // fifteenth, hence the + 1.
    EXPECT_EQ(frames + 1, 15) << "counting the frame the goal dialog closed in";
    EXPECT_TRUE(log().contains("dialog guide visible."));
    EXPECT_FALSE(DialogTarget::flag_over) << "shown once";

    ASSERT_NE(DialogGuide::bg, nullptr);
    EXPECT_EQ(DialogGuide::bg->getTexture()->getPath(), "guide1.png");
    EXPECT_NEAR(DialogGuide::bg->getPositionX(), 240, 1e-3);
    EXPECT_TRUE(clearOfTheBoard(DialogGuide::bg)) << "its place would hide cells: it moves off the board";
    // Two static copies and the pulsing pair, each nine tenths of a cell wide.
    std::size_t copies = 0;
    for (engine::Node* child : GameScene::dialogGuide->getChildren()) {
        if (child == DialogGuide::bg) continue;
        ++copies;
        // The tolerance accepts widths from 0.8 to 1.0 of a cell.
        EXPECT_NEAR(child->getContentSize().width * child->getScaleX(), 0.9f * Flag::Len, 0.1f * Flag::Len);
    }
    EXPECT_EQ(copies, 4u);
    // The cells are numbered nine to a line, so 49 and 40 lie one above the other: the two candies
    // of the lesson's swap.
    ASSERT_NE(pulsingCopyAt(49), nullptr);
    ASSERT_NE(pulsingCopyAt(40), nullptr);

    // The board cannot be touched under it.
    const Cube* elsewhere = cell(70);
    tapAt(elsewhere->getParent()->convertToWorldSpace(elsewhere->getPosition()));
    // A phase still at 0 shows that the tap never reached the play layer, and the guide is not
    // dismissed by it either.
    EXPECT_EQ(playLayer()->touchPhase, 0);
    EXPECT_TRUE(guideShows());
}

// 1-6 follows directly on the five lessons, and 2-1 shows that the chapter counts as well as the
// level number, since 1-1 does have a guide.
TEST_F(TutorialOverlay, LaterLevelsHaveNone) {
    for (const auto& [chapter, level] : {std::pair{1, 6}, std::pair{2, 1}}) {
        writeLevel(chapter, level, LevelText().target(target("M", 10)));
        open(chapter, level);
        EXPECT_EQ(GameScene::dialogGuide, nullptr) << chapter << "-" << level;
    }
}

struct GuidedDrag {
    int level;
    int cell;          // a pulsing copy
    engine::Vec2 way;  // the direction its tag asks for
};

class TutorialDrag : public TutorialOverlay, public ::testing::WithParamInterface<GuidedDrag> {};

// A drag the wrong way, or one that leaves the copy before going the right way,
// does nothing; a short drag the right way swaps the real pair.
TEST_P(TutorialDrag, OnlyTheRightDragSwapsThePairAndTheOverlayGoes) {
    const GuidedDrag& c = GetParam();
    ASSERT_TRUE(openTutorial(c.level));
    // Twenty frames are more than the fifteen the guide waits for.
    for (int frame = 0; frame < 20; ++frame) player_.step();
    ASSERT_TRUE(guideShows());
    engine::Sprite* copy = pulsingCopyAt(c.cell);
    ASSERT_NE(copy, nullptr);
    const engine::Vec2 centre = middleOf(copy);
    // Holding references keeps both candies alive, so they can still be examined after the guide
    // has gone and the swap has begun.
    const engine::RefPtr<Candy> first(GameScene::candyStart);
    const engine::RefPtr<Candy> partner(GameScene::candyEnd);
    ASSERT_NE(first.get(), nullptr);
    ASSERT_NE(partner.get(), nullptr);

    touchDown(centre);
    EXPECT_TRUE(log().contains("touch begin"));
    drag(centre - c.way * 6);
    touchUp(centre - c.way * 6);
    touchDown(centre);
    // A copy reaches about 0.45 of a cell from its centre, so 1.2 cells is well outside it. The
    // next move goes on in the right direction and must still not count.
    drag(centre + c.way * (1.2f * Flag::Len));  // off the copy
    drag(centre + c.way * (1.5f * Flag::Len));
    touchUp(centre + c.way * (1.5f * Flag::Len));
    EXPECT_TRUE(guideShows());
    EXPECT_FALSE(Flag::flag_touch_start);
    EXPECT_FALSE(log().contains("youxiao"));

    const engine::Vec2 from = first->getPosition();
    touchDown(centre);
    drag(centre + c.way * 6);
    // The guide goes during the drag itself, before the finger is lifted.
    EXPECT_EQ(GameScene::dialogGuide, nullptr);
    EXPECT_TRUE(log().contains("youxiao.................."));
    EXPECT_TRUE(Flag::flag_touch_start);
    touchUp(centre + c.way * 6);
    EXPECT_FALSE(GameSwap::flag_swap) << "the swap driver took the request";
    EXPECT_NE(first->getPosition(), from) << "the real candies move";
    steps(10);
    EXPECT_TRUE(log().contains("Touch two candy move end!!"));
}

// Levels 1 and 5 are tried from both ends of their pair: 49 dragged up or 40 dragged down, 10
// dragged right or 11 dragged left.
INSTANTIATE_TEST_SUITE_P(Levels, TutorialDrag,
                         ::testing::Values(GuidedDrag{1, 49, {0, 1}}, GuidedDrag{1, 40, {0, -1}},
                                           GuidedDrag{2, 57, {0, 1}}, GuidedDrag{3, 48, {0, 1}},
                                           GuidedDrag{4, 58, {0, -1}}, GuidedDrag{5, 10, {1, 0}},
                                           GuidedDrag{5, 11, {-1, 0}}));

// Every lesson's bubble stays clear of the board's visible cells, whatever
// its first place: on a full board and on the shapes the lessons' levels have.
TEST_F(TutorialOverlay, EveryLessonBubbleLeavesTheBoardInSight) {
    // Each entry is the list of hidden cells passed to openTutorial. The last one names 0 to 8 and
    // 72 to 80, the first and last lines of nine.
    const std::string shapes[] = {
        "",
        "0~20,24~29,33~38,42~45,53,72~80",
        "0~18,26,27,35,36,44,72~80",
        "0~9,17,18,26,27,35,36,44,45,53,54,62,63,71~80",
        "0,1,7~10,16~19,25,26,28,34,63,64,70~80",
        "0~8,72~80",
    };
    for (int level = 1; level <= 5; ++level) {
        for (const std::string& hidden : shapes) {
            SCOPED_TRACE("level " + std::to_string(level) + " hiding [" + hidden + "]");
            ASSERT_TRUE(openTutorial(level, hidden));
            ASSERT_NE(DialogGuide::bg, nullptr);
            EXPECT_TRUE(clearOfTheBoard(DialogGuide::bg));
        }
    }
}

}  // namespace
