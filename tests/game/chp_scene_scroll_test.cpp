/*
 * Drives the chapter map as a player would, with taps, drags and the back key, and checks which
 * houses are locked, where the sparkle sits and how far the map is scrolled. Level data decides
 * the first two: a house is open when level 1 of its chapter is unlocked, and the sparkle follows
 * the unbroken run of open houses from chapter 1. Scroll position, chapter and page live in static
 * variables that outlast a scene, so most tests change them, show the map again and look at the
 * result.
 */
#include "app/chp_scene_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "engine/core/sprite.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/scroll_view.h"
#include "menu_stage.h"
#include "play/game_scene.h"

namespace {

using ChapterMap = gametest::MenuStage;

// Looked up again on each call instead of being stored, because showing a scene or leaving the map
// replaces the layer. It gives null while another scene is running, so tests assert it before use.
ChpScene_Scroll* map() { return gametest::runningLayer<ChpScene_Scroll>(); }

engine::Node* chapterButton(const int chapter) { return map()->scrollView->getInnerContainer()->getChildByTag(chapter); }

// Counts any child of the button as the padlock. If an open house were given a child of its own,
// this helper would report it as locked.
bool hasPadlock(const int chapter) { return !chapterButton(chapter)->getChildren().empty(); }

const engine::ParticleSystem* sparkle() {
    for (const engine::Node* child : map()->scrollView->getInnerContainer()->getChildren())
        if (auto* particles = dynamic_cast<const engine::ParticleSystem*>(child)) return particles;
    return nullptr;
}

// Where the sparkle of `chapter` belongs: a little below the middle of its house.
engine::Vec2 sparkleSpotOf(const int chapter) {
    // The sparkle and the button are both children of the inner container, so their positions
    // compare without converting coordinates.
    const engine::Node* button = chapterButton(chapter);
    return button->getPosition() - engine::Vec2(0, button->getContentSize().height / 10);
}

// 0 shows the bottom of the map and -400 its top: the 1200 high map is 400 higher than the view.
float containerY() { return map()->scrollView->getInnerContainerPosition().y; }

TEST_F(ChapterMap, AFreshInstallShowsChapterOneOpenWithTheSparkleAndTheMapAtItsBottom) {
    show(ChpScene_Scroll::createScene());
    ASSERT_NE(map(), nullptr);
    ASSERT_EQ(map()->chapterButtons.size(), 8u) << "every house has its picture";
    for (int chapter = 1; chapter <= 8; ++chapter) {
        ASSERT_NE(chapterButton(chapter), nullptr) << chapter;
        EXPECT_EQ(hasPadlock(chapter), chapter > 1) << chapter;
    }
    ASSERT_NE(sparkle(), nullptr);
    EXPECT_EQ(sparkle()->getPosition(), sparkleSpotOf(1));
    EXPECT_FLOAT_EQ(sparkle()->getScale(), 0.8f);
    EXPECT_EQ(map()->scrollView->getInnerContainerSize(), engine::Size(480, 1200));
    EXPECT_FLOAT_EQ(containerY(), 0) << "the bottom end shows";
}

TEST_F(ChapterMap, TheSparkleMarksTheLastChapterReachedInARowOfOpenOnes) {
    struct Case {
        std::vector<int> opened;  // chapters whose level 1 is unlocked
        int sparkled;
    };
    // The walk stops at the first closed chapter. With {4} open it never leaves chapter 1, and
    // with {2, 3, 5} it ends at 3, because 4 is closed.
    const std::vector<Case> cases = {
        {{}, 1}, {{2}, 2}, {{4}, 1}, {{2, 3, 4}, 4}, {{2, 3, 4, 5, 6, 7, 8}, 8}, {{2, 3, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "case sparkling chapter " << c.sparkled);
        // Every case starts from locked chapters, or those opened by the case before would
        // lengthen its run. Chapter 1 is left out because it is open in any case.
        for (int chapter = 2; chapter <= 8; ++chapter) DataLevel::setLevelData(chapter, 1, DataLevel::kLocked);
        for (const int chapter : c.opened) DataLevel::setLevelData(chapter, 1, 0);
        relaunch();
        show(ChpScene_Scroll::createScene());
        ASSERT_NE(sparkle(), nullptr);
        EXPECT_EQ(sparkle()->getPosition(), sparkleSpotOf(c.sparkled));
        for (int chapter = 2; chapter <= 8; ++chapter) {
            const bool open = std::find(c.opened.begin(), c.opened.end(), chapter) != c.opened.end();
            // The padlock depends on the chapter's own level 1 alone: in case {4} chapter 4 is
            // open although the sparkle stays at 1.
            EXPECT_EQ(hasPadlock(chapter), !open) << chapter;
        }
    }
}

TEST_F(ChapterMap, WinningTheLastLevelOfChapterThreeOpensChapterFour) {
    // Unlocks level 48 by itself. Level 1 of chapter 3 stays locked, which is why that house still
    // has its padlock after the win.
    DataLevel::setLevelData(3, 48, 0);
    GameScene::GAME_CHARPTER = 3;
    GameScene::GAME_LEVEL = 48;
    Flag::userprog = 1;
    DataLevel::setDataForSuccess();
    // The win is recorded from these statics, so they are put back before the map is shown and
    // cannot affect what it displays.
    GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
    Flag::userprog = 0;

    show(ChpScene_Scroll::createScene());
    EXPECT_FALSE(hasPadlock(4));
    EXPECT_TRUE(hasPadlock(3)) << "chapter 3 itself was never opened";
    EXPECT_EQ(sparkle()->getPosition(), sparkleSpotOf(1)) << "chapter 2 still blocks the walk";
}

TEST_F(ChapterMap, ALockedChapterIgnoresTapsAndAnOpenOneOpensItsGrid) {
    show(ChpScene_Scroll::createScene());
    tap(chapterButton(2));
    director().step(20);
    EXPECT_NE(map(), nullptr) << "chapter 2 is locked";
    EXPECT_EQ(clicks(), 0) << "no press feedback on a locked chapter";
    EXPECT_EQ(chapterButton(2)->getNumberOfRunningActions(), 0u);

    tap(chapterButton(1));
    ASSERT_NE(gametest::runningLayer<SmallLevelScene>(), nullptr);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(Flag::CURRENT_CHARPTER, 1);
    EXPECT_EQ(Flag::CURRENT_CHARPTER_RECORD, 1);
}

TEST_F(ChapterMap, AnotherChapterOpensOnItsFirstPageAndTheSameOneOnThePageLastShown) {
    for (const int chapter : {2, 3}) DataLevel::setLevelData(chapter, 1, 0);
    // Pages count from 0. The index is static and survives the scene, which is how the grid can
    // reopen on the page last shown.
    SmallLevelScene::CURRENT_INDEX = 2;  // chapter 1 was last shown on its third page

    struct Step {
        int chapter;
        int pageBefore;  // the page the grid opens on
        int turnTo;
    };
    // Chapter 2 differs from the last one, so it opens on page 0 and is turned to 1; the second
    // visit opens on 1. After chapter 3 it starts at 0 again, because only one chapter's page is
    // remembered.
    for (const Step step : {Step{2, 0, 1}, Step{2, 1, 2}, Step{3, 0, 0}, Step{2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "chapter " << step.chapter);
        relaunch();
        show(ChpScene_Scroll::createScene());
        tap(chapterButton(step.chapter));
        SmallLevelScene* grid = gametest::runningLayer<SmallLevelScene>();
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, step.pageBefore);
        while (SmallLevelScene::CURRENT_INDEX < step.turnTo) {
            grid->movePage(true);
            // Gives each page turn time to run before the next turn or relaunch.
            director().step(30);
        }
    }
}

TEST_F(ChapterMap, TheBackKeyKeepsTheScrollPositionForTheNextVisit) {
    show(ChpScene_Scroll::createScene());
    // Dragging the map down shows its top end.
    drag(engine::Vec2(440, 700), engine::Vec2(0, -600), 12);
    // A drag of 600 is more than the 400 available, so the map stops at its end.
    EXPECT_FLOAT_EQ(containerY(), -400);

    back();
    ASSERT_NE(gametest::runningLayer<StartScene>(), nullptr);
    // Percent counts from the top, so the top end is 0 although the container stands at -400.
    EXPECT_NEAR(Flag::scrollPercent, 0, 0.001f);
    director().step(30);
    tap(dynamic_cast<engine::Node*>(gametest::runningLayer<StartScene>()->playButton));
    ASSERT_NE(map(), nullptr);
    EXPECT_FLOAT_EQ(containerY(), -400) << "the map opens at its top end";

    for (const float percent : {40.0f, 100.0f, 7.5f}) {
        map()->scrollView->jumpToPercentVertical(percent);
        back();
        EXPECT_NEAR(Flag::scrollPercent, percent, 0.001f);
        relaunch();
        show(ChpScene_Scroll::createScene());
        EXPECT_NEAR(map()->scrollView->getScrolledPercentVertical(), percent, 0.001f);
    }
}

TEST_F(ChapterMap, LeavingByAChapterKeepsThePositionStoredEarlier) {
    // The stored 100 differs from the 50 scrolled to below, so the final check shows that leaving
    // through a chapter does not store the position, as the back key does.
    Flag::scrollPercent = 100;
    show(ChpScene_Scroll::createScene());
    map()->scrollView->jumpToPercentVertical(50);
    director().step(1);
    tap(chapterButton(1));
    ASSERT_NE(gametest::runningLayer<SmallLevelScene>(), nullptr);
    EXPECT_FLOAT_EQ(Flag::scrollPercent, 100);
}

}  // namespace
