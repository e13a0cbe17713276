/*
 * Builds the scrolling chapter map and leads from it to a chapter's levels or back to the start
 * scene. Entering the layer creates the scroll view first, then fills it with backgrounds, road,
 * trees and chapter buttons; the sparkle comes after the buttons because it finds its button by
 * tag. Heights are laid out for 800 rows and multiplied by Flag::scaleY, so the metrics in Flag
 * must be set before the layer is entered. The scroll position, the chosen chapter and the refresh
 * flag are statics, since both ways out replace the scene.
 */
#include "app/chp_scene_scroll.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "app/scene_fade.h"
#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/scroll_view.h"
#include "pieces/tools.h"
#include "services/data_level.h"
#include "services/store_trouble.h"
#include "state/flag.h"

namespace {

// The content's height in windows. At 800 rows it is 1200, which leaves room for the highest spot
// at 1101.
constexpr float kContentScreens = 1.5f;
constexpr float kBarGap = 2;
constexpr int kFirstSheetChapter = 4;  // chapters from here on are frames of a sheet

struct Spot {
    float x;
    float y;  // times the screen's height factor
};

// Where the houses stand on the map, chapter 1 first; the last is the coming-soon plate.
constexpr std::array<Spot, 9> kSpots = {
    {{118, 208}, {355, 378}, {130, 496}, {355, 606}, {130, 680}, {355, 825}, {130, 917}, {355, 1009}, {130, 1101}}};

struct RoadPiece {
    const char* picture;
    Spot at;
};

constexpr std::array<RoadPiece, 6> kRoad = {{{"road0.png", {267, 544}},
                                             {"road1.png", {260, 620}},
                                             {"road0.png", {267, 744}},
                                             {"road1.png", {245, 860}},
                                             {"road0.png", {267, 944}},
                                             {"road1.png", {245, 1060}}}};

// Only y is stretched: at a scaleY of 1.2 the first house moves from (118, 208) to (118, 249.6).
engine::Vec2 onMap(const Spot spot) { return engine::Vec2(spot.x, spot.y * Flag::scaleY); }

std::string chapterPicture(const int chapter) { return "fang" + std::to_string(chapter) + ".png"; }

}  // namespace

// Raised when the tapped chapter differs from the recorded one, and lowered each time this scene
// is created.
bool ChpScene_Scroll::flag_fresh_smalllevel = false;

engine::Scene* ChpScene_Scroll::createScene() {
    flag_fresh_smalllevel = false;
    engine::Scene* scene = engine::Scene::create();
    if (ChpScene_Scroll* layer = create()) scene->addChild(layer);
    SceneFade::over(scene);
    return scene;
}

ChpScene_Scroll* ChpScene_Scroll::create() { return engine::createWith<ChpScene_Scroll>(); }

bool ChpScene_Scroll::isChapterLocked(const int chapter) {
    // A chapter counts as locked when its first level does.
    return DataLevel::getLevelData(chapter, 1, DataLevel::kLocked) == DataLevel::kLocked;
}

// Walks up from chapter 1, which is taken as open unasked, and stops before the first locked one.
// With 1 to 3 open, 4 locked and 5 open the answer is 3.
int ChpScene_Scroll::latestOpenChapter() {
    int chapter = 1;
    while (chapter < kChapters && !isChapterLocked(chapter + 1)) ++chapter;
    return chapter;
}

bool ChpScene_Scroll::init() {
    if (!engine::Layer::init()) return false;
    listenForBack();
    return true;
}

void ChpScene_Scroll::listenForBack() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](int) { onBack(); };
    addKeyListener(listener);
}

// Only here is the scroll position kept; a chapter tap leaves the stored one.
void ChpScene_Scroll::onBack() {
    engine::log("-------------------------BACK CLICKED");
    // The key listener is added in init but the view only in onEnter, and scrolledPercent
    // dereferences the view.
    if (scrollView) Flag::scrollPercent = scrolledPercent();
    engine::Director::instance().replaceScene(StartScene::createScene());
}

// 0 is the top of the map and 100 the bottom, the measure jumpToPercentVertical takes back in
// onEnter. With a window of 800 the range is 400: an inner y of 0 gives 100, -100 gives 75 and
// -400 gives 0.
float ChpScene_Scroll::scrolledPercent() const {
    const float range = scrollView->getInnerContainerSize().height - scrollView->getContentSize().height;
    // Content no taller than the window cannot scroll, and a range of 0 would be divided by below.
    if (range <= 0) return 100;
    return (1 - std::fabs(scrollView->getInnerContainerPosition().y / range)) * 100;
}

void ChpScene_Scroll::onEnter() {
    engine::Layer::onEnter();
    makeScrollView();
    addScenery();
    addChapterButtons();
    addComingSoon();
    addSparkle();
    // The jump needs the inner size from makeScrollView, as the percentage is of the height left
    // to scroll.
    scrollView->jumpToPercentVertical(Flag::scrollPercent);
    StoreTrouble::showOnce(this);
}

void ChpScene_Scroll::makeScrollView() {
    const engine::Size window(Flag::WIN_W, Flag::WIN_H);
    scrollView = engine::ScrollView::create();
    scrollView->setContentSize(window);
    scrollView->setInnerContainerSize(engine::Size(window.width, kContentScreens * window.height));
    scrollView->setScrollBarWidth(0);
    scrollView->setScrollBarPositionFromCorner(engine::Vec2(kBarGap, kBarGap));
    scrollView->setScrollBarColor(engine::Color3B{255, 255, 255});
    scrollView->setBounceEnabled(false);
    addChild(scrollView);
}

// Pieces are placed through the view, so they land on its scrolling content.
void ChpScene_Scroll::addScenery() {
    engine::Node* content = scrollView->getInnerContainer();
    Tools::makeSprite(content, "bg_schapter.jpg", engine::Vec2(0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H), true, true);
    // This centre lies on the content's top edge, 1.5 windows up, so only the picture's lower half
    // can scroll into view.
    Tools::makeSprite(content, "bg_schapter2.jpg", engine::Vec2(0.5f * Flag::WIN_W, 1.5f * Flag::WIN_H), true, true);
    for (const RoadPiece& piece : kRoad) Tools::makeSprite(content, piece.picture, onMap(piece.at), true);
    addTrees(content);
}

// The lollipop trees stand on the stretched halves where the halves' art
// puts them, but keep their round tops at any screen's height.
void ChpScene_Scroll::addTrees(engine::Node* content) {
    struct Tree {
        const char* picture;
        float x;
        float fromTop;  // of its half, in the half's 800 rows
        float size;     // of the tree, against its picture's own
        int half;       // 0 the lower, 1 the upper
    };
    static constexpr Tree kTrees[] = {
        {"map_tree1.png", 60, 422.5f, 1, 0}, {"map_tree2.png", 430, 285, 1, 0},
        {"map_tree3.png", 420, 506, 1, 0},   {"map_tree4.png", 458, 157.5f, 1, 0},
        {"map_tree5.png", 60, 715, 1, 0},    {"map_tree1.png", 455, 687.5f, 50.0f / 70, 1},
        {"map_tree6.png", 36, 717.5f, 1, 1},
    };
    constexpr float kHalfRows = 800;
    for (const Tree& tree : kTrees) {
        // fromTop counts downwards while y grows upwards, hence the subtraction. In an 800-row
        // window the first tree stands at 377.5, and the same picture in the upper half at 800 +
        // 112.5 = 912.5.
        const float y = Flag::WIN_H * static_cast<float>(tree.half) + (kHalfRows - tree.fromTop) * Flag::scaleY;
        engine::Sprite* sprite = Tools::makeSprite(content, tree.picture, engine::Vec2(tree.x, y), true);
        // One factor for both axes keeps the tops round. A shorter screen shrinks the trees, a
        // scaleY of 0.8 giving 0.8, while a taller one leaves them at their own size.
        if (sprite) sprite->setScale(tree.size * std::min(1.0f, Flag::scaleY));
    }
}

void ChpScene_Scroll::addChapterButtons() {
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        engine::Sprite* button = makeChapterButton(chapter);
        // A missing picture leaves a gap, so an index in chapterButtons need not match a chapter;
        // the tag does.
        if (!button) continue;
        chapterButtons.push_back(button);
        if (isChapterLocked(chapter)) {
            const engine::Size size = button->getContentSize();
            // The lock is a child placed in the button's own coordinates. A locked button gets no
            // listener, so tapping it opens nothing.
            Tools::makeSprite(button, "chp_lock.png", engine::Vec2(0.5f * size.width, 0.5f * size.height), true);
        } else {
            makeEvents(button, chapter);
        }
    }
}

engine::Sprite* ChpScene_Scroll::makeChapterButton(const int chapter) {
    const bool fromFile = chapter < kFirstSheetChapter;
    // Spots count from 0 and chapters from 1, so the chapter must be at least 1 and kChapters may
    // not outgrow kSpots.
    engine::Sprite* button = Tools::makeSprite(scrollView->getInnerContainer(), chapterPicture(chapter),
                                               onMap(kSpots[static_cast<std::size_t>(chapter - 1)]), fromFile);
    // addSparkle looks the button up by this tag.
    if (button) button->setTag(chapter);
    return button;
}

// The map scrolls under the same touch, so the listener lets it through.
void ChpScene_Scroll::makeEvents(engine::Sprite* button, const int chapter) {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [button](engine::Touch* touch) {
        const engine::Size size = button->getContentSize();
        // In the button's own space the test holds wherever the map has been scrolled to.
        const engine::Vec2 point = button->convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(point)) return false;
        Flag::pressedAction(button);
        return true;
    };
    listener->onTouchEnded = [this, chapter](engine::Touch*) { openChapter(chapter); };
    button->addTouchListener(listener);
}

void ChpScene_Scroll::openChapter(const int chapter) {
    engine::log("sprite  onTouchesEnded.. ");
    // Stored before the level scene is created below, so that its construction can already read
    // the choice.
    Flag::CURRENT_CHARPTER = chapter;
    if (chapter != Flag::CURRENT_CHARPTER_RECORD) flag_fresh_smalllevel = true;
    engine::log("You click the chp : %d", chapter);
    engine::Director::instance().replaceScene(SmallLevelScene::createScene());
}

void ChpScene_Scroll::addComingSoon() {
    Tools::makeSprite(scrollView->getInnerContainer(), "chp_comingsoon.png", onMap(kSpots.back()), true);
}

void ChpScene_Scroll::addSparkle() {
    const int chapter = latestOpenChapter();
    engine::Node* button = scrollView->getInnerContainer()->getChildByTag(chapter);
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create("play_effect_particle_ditu_star.plist");
    // The button is null when its picture could not be made; the map then goes without a sparkle.
    if (!button || !sparkle) return;
    sparkle->setScale(kSparkleScale);
    // A tenth of the button's height below its position: a button 100 high at y 300 puts the
    // sparkle at 290.
    sparkle->setPosition(button->getPositionX(), button->getPositionY() - button->getContentSize().height / 10);
    scrollView->addChild(sparkle, kSparkleZ);
}
