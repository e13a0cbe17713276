/*
 * Drives the level grid through a headless director and checks what a player sees and can do
 * there: icon pictures and numbers, page turns, taps that start a level, the back key and the fit
 * on different screens. Saved records and the chapter go in first, then the scene is built from
 * them, then touches are injected and frames stepped before the result is read. Chapter, level and
 * page index are static members that outlive a scene, so the order of setting them and building
 * the scene matters.
 */
#include "app/small_level_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "app/start_scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "labels/lable_sprite.h"
#include "menu_stage.h"
#include "play/game_scene.h"

namespace {

constexpr int kTurnFrames = 18;  // 0.3 s

// The helpers look up the running layer afresh on each call, so they stay right after a scene
// change. Those that read the grid's members need the grid on show, because they use grid()
// without a null check.
class LevelGrid : public gametest::MenuStage {
protected:
    void TearDown() override {
        // A tap on a playable icon changes these statics, and tests such as the locked-icon one
        // expect level 1 without setting it themselves.
        GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
        MenuStage::TearDown();
    }

    // The grid of `chapter` as the map opens it.
    void showGrid(const int chapter) {
        // createScene() takes no argument, so the chapter reaches the grid through this static and
        // must be set first.
        Flag::CURRENT_CHARPTER = chapter;
        show(SmallLevelScene::createScene());
        ASSERT_NE(grid(), nullptr);
        ASSERT_EQ(grid()->levelIcons.size(), 48u) << "every icon has its picture";
    }

    static SmallLevelScene* grid() { return gametest::runningLayer<SmallLevelScene>(); }
    // Levels count from 1 and the vector from 0: level 48 is element 47. at() throws for a level
    // outside the grid.
    static engine::Sprite* icon(const int level) { return grid()->levelIcons.at(static_cast<std::size_t>(level - 1)); }
    static std::string pictureOf(const engine::Sprite* sprite) { return sprite->getTexture()->getPath(); }
    // Returns the icon's first LableSprite child, or null if it has none. The tests read the
    // label's child count as its number of digits.
    static const LableSprite* numberOn(const engine::Sprite* icon) {
        for (const engine::Node* child : icon->getChildren())
            if (auto* number = dynamic_cast<const LableSprite*>(child)) return number;
        return nullptr;
    }
    static bool loading() { return gametest::runningLayer<LoadingScene>() != nullptr; }
    static float pagesX() { return grid()->pageLayer->getPositionX(); }

    // Negative dx leads to the next page, positive to the one before. The 20 frames stepped
    // afterwards outlast the 18 of a turn, so callers find the pages at rest.
    static void swipe(const float dx) {
        drag(engine::Vec2(240, 400), engine::Vec2(dx, 0), 4);
        director().step(kTurnFrames + 2);
    }
};

TEST_F(LevelGrid, AFreshInstallOpensOnlyTheFirstLevelOfChapterOne) {
    showGrid(1);
    EXPECT_EQ(pictureOf(icon(1)), "icon0.png");
    ASSERT_NE(numberOn(icon(1)), nullptr);
    EXPECT_EQ(numberOn(icon(1))->getChildrenCount(), 1u) << "one digit: 1";
    const engine::Size size = icon(1)->getContentSize();
    const LableSprite* open = numberOn(icon(1));
    for (int level = 2; level <= 48; ++level) {
        EXPECT_EQ(pictureOf(icon(level)), "icon4.png") << level;
        // A locked level keeps its number, smaller, under the padlock.
        const LableSprite* number = numberOn(icon(level));
        ASSERT_NE(number, nullptr) << level;
        // Levels 2 to 9 have one digit, 10 to 48 have two.
        EXPECT_EQ(number->getChildrenCount(), level < 10 ? 1u : 2u) << level;
        EXPECT_LT(number->getScale(), open->getScale()) << level;
        EXPECT_LT(number->getPositionY(), 0.3f * size.height) << level << ": low on the icon";
        EXPECT_TRUE(icon(level)->getTouchListeners().empty()) << level;
    }
}

TEST_F(LevelGrid, EachIconShowsItsRecordAndPlayableOnesTheirNumber) {
    const int records[] = {3, 2, 1, 0};  // levels 1..4; 5 onwards locked
    for (int level = 1; level <= 4; ++level) DataLevel::setLevelData(2, level, records[level - 1]);
    // Level 40 gets a record while 5 to 39 have none, which shows that a level's own record is
    // enough to open it. Records are stored before showGrid() because the icons are checked as the
    // new scene builds them.
    DataLevel::setLevelData(2, 40, 2);
    showGrid(2);
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(pictureOf(icon(level)), "icon" + std::to_string(records[level - 1]) + ".png");
        EXPECT_NE(numberOn(icon(level)), nullptr);
    }
    EXPECT_EQ(pictureOf(icon(40)), "icon2.png");
    ASSERT_NE(numberOn(icon(40)), nullptr);
    EXPECT_EQ(numberOn(icon(40))->getChildrenCount(), 2u) << "two digits: 40";
    const engine::Size size = icon(40)->getContentSize();
    EXPECT_EQ(numberOn(icon(40))->getPosition(), engine::Vec2(0.48f * size.width, 0.55f * size.height));
    EXPECT_EQ(pictureOf(icon(5)), "icon4.png");
}

TEST_F(LevelGrid, LevelsFillThePagesRowByRowFromTheTopLeft) {
    showGrid(1);
    const std::vector<engine::Vec2> points = SmallLevelScene::getGridPoints();
    ASSERT_EQ(points.size(), 16u);
    EXPECT_LT(points[0].x, points[1].x);
    // The y axis points up, so the fifth point, which starts the second row, lies lower than the
    // first.
    EXPECT_GT(points[0].y, points[4].y);
    struct Place {
        int level;
        int page;
        int point;
    };
    // Level n belongs on page (n - 1) / 16 at point (n - 1) % 16. For level 20 that is 19 / 16 = 1
    // and 19 % 16 = 3.
    for (const Place p : {Place{1, 0, 0}, Place{16, 0, 15}, Place{17, 1, 0}, Place{20, 1, 3}, Place{48, 2, 15}}) {
        EXPECT_EQ(icon(p.level)->getParent(), grid()->pages[static_cast<std::size_t>(p.page)]) << p.level;
        EXPECT_EQ(icon(p.level)->getPosition(), points[static_cast<std::size_t>(p.point)]) << p.level;
        EXPECT_EQ(icon(p.level)->getTag(), p.level);
    }
    EXPECT_FLOAT_EQ(grid()->pages[1]->getPositionX(), 480);
    EXPECT_FLOAT_EQ(grid()->pages[2]->getPositionX(), 960);
}

TEST_F(LevelGrid, SwipesTurnPagesWithinTheThreeAndMoveTheMarker) {
    showGrid(1);
    struct Turn {
        float dx;
        int page;
    };
    // Right on the first page and left on the last do nothing; short drags neither.
    for (const Turn t : {Turn{150, 0}, Turn{-150, 1}, Turn{-50, 1}, Turn{-150, 2}, Turn{-150, 2}, Turn{150, 1},
                         Turn{55, 1}, Turn{150, 0}}) {
        SCOPED_TRACE(testing::Message() << "swipe " << t.dx << " to page " << t.page);
        swipe(t.dx);
        EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, t.page);
        // The layer holding the pages moves, not the pages themselves: page 2 is shown with the
        // layer at -960.
        EXPECT_FLOAT_EQ(pagesX(), -480.0f * static_cast<float>(t.page));
        EXPECT_EQ(grid()->pageMarker->getPosition(), grid()->dotPoints[static_cast<std::size_t>(t.page)]);
        EXPECT_FALSE(grid()->isMoving);
        EXPECT_FALSE(grid()->isSwiping);
    }
}

TEST_F(LevelGrid, APageTurnTakesAThirdOfASecondAndIgnoresTurnsMeanwhile) {
    showGrid(1);
    grid()->movePage(true);
    director().step(1);
    grid()->movePage(true);  // while the first turn runs
    // 1 + 15 = 16 frames have run, two short of a full turn. The index must still be 0, since it
    // changes when the turn ends, not when it starts.
    director().step(kTurnFrames - 3);
    EXPECT_TRUE(grid()->isMoving);
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 0);
    director().step(3);
    EXPECT_FALSE(grid()->isMoving);
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 1);
    EXPECT_FLOAT_EQ(pagesX(), -480);
    // Longer than another whole turn, so a request that had been queued would have reached page 2
    // by now.
    director().step(30);
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 1) << "the second request was dropped";
}

TEST_F(LevelGrid, OneLongDragTurnsASecondPageOnceTheFirstTurnIsOver) {
    showGrid(1);
    director().injectTouchBegan(0, engine::Vec2(400, 400));
    director().step(1);
    director().injectTouchMoved(0, engine::Vec2(320, 400));
    director().step(kTurnFrames + 2);
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 1);
    // This move adds just 20, less than the short drags that turn nothing, but the finger is now
    // 100 from where it went down. That distance turns the page again without lifting the finger.
    director().injectTouchMoved(0, engine::Vec2(300, 400));
    director().step(kTurnFrames + 2);
    director().injectTouchEnded(0, engine::Vec2(300, 400));
    director().step(1);
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 2);
}

TEST_F(LevelGrid, ATapOnAPlayableIconStartsThatLevelThroughTheLoadingScene) {
    struct Case {
        int chapter;
        int level;
        int page;
    };
    for (const Case c : {Case{1, 1, 0}, Case{3, 20, 1}, Case{8, 48, 2}}) {
        SCOPED_TRACE(testing::Message() << c.chapter << "-" << c.level);
        // The case before ended in the loading scene, so each case launches anew.
        relaunch();
        DataLevel::setLevelData(c.chapter, c.level, 1);
        // Set before the grid is built so that it opens on the page holding the icon; level 20,
        // for example, is on page 1.
        SmallLevelScene::CURRENT_INDEX = c.page;
        showGrid(c.chapter);
        tap(icon(c.level));
        EXPECT_TRUE(loading());
        EXPECT_EQ(GameScene::GAME_CHARPTER, c.chapter);
        EXPECT_EQ(GameScene::GAME_LEVEL, c.level);
    }
}

TEST_F(LevelGrid, ALockedIconNeverReacts) {
    showGrid(1);
    tap(icon(2));
    // Gives a delayed scene change time to show itself before the checks.
    director().step(20);
    EXPECT_FALSE(loading());
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(GameScene::GAME_LEVEL, 1);
}

TEST_F(LevelGrid, ATapThatBecomesASwipeTurnsThePageAndStartsNoLevel) {
    showGrid(1);
    // Taken while page 0 is on show. It can be used again below because the swipe back returns the
    // icon to the same place.
    const engine::Vec2 start = middleOf(icon(1));
    drag(start, engine::Vec2(-100, 0), 5);
    EXPECT_FALSE(loading());
    director().step(kTurnFrames + 2);
    // Checked again after the turn, in case the level were started late.
    EXPECT_FALSE(loading());
    EXPECT_EQ(SmallLevelScene::CURRENT_INDEX, 1);

    // A short wobble is still a tap.
    swipe(150);
    ASSERT_EQ(SmallLevelScene::CURRENT_INDEX, 0);
    drag(start, engine::Vec2(-40, 10), 4);
    EXPECT_TRUE(loading());
    EXPECT_EQ(GameScene::GAME_LEVEL, 1);
}

TEST_F(LevelGrid, TheTitleShowsTheChapterAndTheBackKeyReturnsToTheMap) {
    showGrid(5);
    // showGrid() sets only CURRENT_CHARPTER, so this value must come from opening the grid.
    EXPECT_EQ(Flag::CURRENT_CHARPTER_RECORD, 5);
    bool titled = false;
    for (const engine::Node* child : grid()->getChildren())
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(child))
            titled = titled || pictureOf(sprite) == "title_chp5.png";
    EXPECT_TRUE(titled);
    back();
    EXPECT_NE(gametest::runningLayer<ChpScene_Scroll>(), nullptr);
}

// A node's box on screen.
engine::Rect screenBox(const engine::Node* node) {
    // Converting two opposite corners takes in the scale and offset of the parents. The result is
    // a proper box only for nodes that are neither rotated nor mirrored.
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 high = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10 and
// 10 to 20 fail 10 < 10.
bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// On every phone and tablet the page's sixteen icons and the chapter's banner
// are whole on the screen, and no icon runs into another.
TEST_F(LevelGrid, EveryFrameShowsTheWholeGridAndBanner) {
    const engine::Size frames[] = {{480, 800}, {720, 1280}, {1080, 1920}, {1080, 2340}, {1440, 3200}, {1536, 2048}};
    for (const engine::Size frame : frames) {
        SCOPED_TRACE(std::to_string(int(frame.width)) + "x" + std::to_string(int(frame.height)));
        relaunch(frame.width, frame.height);
        showGrid(1);
        // Read after relaunch(), so that the limits belong to the frame being tested.
        const engine::Rect screen(0, 0, Flag::WIN_W, Flag::WIN_H);
        std::vector<engine::Rect> boxes;
        for (int level = 1; level <= 16; ++level) {
            const engine::Rect box = screenBox(icon(level));
            EXPECT_GE(box.minX(), 0) << level;
            EXPECT_LE(box.maxX(), screen.maxX()) << level;
            EXPECT_GE(box.minY(), 0) << level;
            EXPECT_LE(box.maxY(), screen.maxY()) << level;
            // Each icon is compared with those before it, which covers every pair on the page
            // once.
            for (const engine::Rect& other : boxes) EXPECT_FALSE(overlap(box, other)) << level;
            boxes.push_back(box);
        }
        // Without this flag a missing banner would pass, as the checks in the loop would never
        // run.
        bool banner = false;
        for (const engine::Node* child : grid()->getChildren()) {
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
            if (!sprite || pictureOf(sprite) != "title_chp1.png") continue;
            banner = true;
            const engine::Rect box = screenBox(sprite);
            EXPECT_GE(box.minX(), 0);
            EXPECT_LE(box.maxX(), screen.maxX());
            EXPECT_LE(box.maxY(), screen.maxY());
            for (const engine::Rect& icon : boxes) EXPECT_FALSE(overlap(box, icon)) << "the banner clears the icons";
        }
        EXPECT_TRUE(banner);
    }
}

// The walk a player takes with the back key alone, from a grid out of the game.
TEST_F(LevelGrid, TheBackKeyWalksGridMapTitleAndOut) {
    showGrid(1);
    back();
    EXPECT_NE(gametest::runningLayer<ChpScene_Scroll>(), nullptr);
    back();
    EXPECT_NE(gametest::runningLayer<StartScene>(), nullptr);
    // Still zero on the title, so the exit counted below can only come from the last key press.
    EXPECT_EQ(callsTo("MyExit"), 0u);
    back();
    EXPECT_EQ(callsTo("MyExit"), 1u);
}

// And back in again by touches alone.
TEST_F(LevelGrid, TouchesAloneLeadFromTheTitleToALevel) {
    show(StartScene::createScene());
    // Half a second, twice as long as the title's fade-in.
    director().step(30);
    tap(gametest::runningLayer<StartScene>()->playButton);
    ChpScene_Scroll* map = gametest::runningLayer<ChpScene_Scroll>();
    ASSERT_NE(map, nullptr);
    tap(map->chapterButtons.front());
    ASSERT_NE(grid(), nullptr);
    tap(icon(1));
    EXPECT_TRUE(loading());
    // This test sets no chapter itself, so the value has to come from the button tapped on the
    // map.
    EXPECT_EQ(GameScene::GAME_CHARPTER, 1);
    EXPECT_EQ(GameScene::GAME_LEVEL, 1);
}

}  // namespace
