#include "app/small_level_scene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "app/scene_fade.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "labels/lable_sprite.h"
#include "pieces/tools.h"
#include "play/game_scene.h"
#include "services/data_level.h"
#include "state/flag.h"

namespace {

constexpr engine::Color4B kClear{255, 85, 0, 0};
constexpr float kGridStep = 0.23f;        // of the window's width
constexpr float kMostGridStretch = 1.1f;  // of the grid's step on tall screens: four columns still fit
constexpr float kSideMargin = 0.02f;      // of the window's width, kept clear at each side
constexpr float kRowStretch = 1.1f;
constexpr float kTitleHeight = 0.9f;
constexpr float kDotsHeight = 0.15f;
constexpr std::array<float, SmallLevelScene::kPages> kDotShares = {0.45f, 0.5f, 0.55f};
constexpr float kNumberAcross = 0.48f;  // of the icon's size
constexpr float kNumberUp = 0.55f;
constexpr float kLockedNumberUp = 0.17f;  // of the icon's height: under the padlock
constexpr float kLockedNumberScale = 0.42f;

// The record itself picks the picture, so a record of 2 shows icon2.png.
std::string iconPicture(const int record) { return "icon" + std::to_string(record) + ".png"; }

}  // namespace

int SmallLevelScene::CURRENT_INDEX = 0;

engine::Scene* SmallLevelScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (SmallLevelScene* layer = create()) scene->addChild(layer);
    SceneFade::over(scene);
    return scene;
}

SmallLevelScene* SmallLevelScene::create() { return engine::createWith<SmallLevelScene>(); }

std::vector<engine::Vec2> SmallLevelScene::getGridPoints() {
    // On tall phones the grid would grow past the screen's sides: it grows no further than fits.
    const float step = Flag::WIN_W * kGridStep * std::min(Flag::scaleY, kMostGridStretch);
    constexpr std::array<float, 4> kColumns = {-1.5f, -0.5f, 0.5f, 1.5f};
    constexpr std::array<float, 4> kRows = {1.5f, 0.5f, -0.5f, -1.5f};
    std::vector<engine::Vec2> points;
    for (const float row : kRows)
        for (const float column : kColumns)
            points.emplace_back(0.5f * Flag::WIN_W + column * step, 0.5f * Flag::WIN_H + row * kRowStretch * step);
    return points;
}

// takeChapter must run first, since the title, dots, pages and icons read the chapter record and
// page index it settles. addPages must come before addIcons, which places the icons on the page
// layers.
bool SmallLevelScene::init() {
    if (!engine::Layer::init()) return false;
    takeChapter();
    listenForTouches();
    listenForBack();
    addBackground();
    addTitle();
    addPageDots();
    addPages();
    addIcons();
    return true;
}

// A different chapter than last time opens on its first page.
void SmallLevelScene::takeChapter() {
    // Remembering the chapter shown lets the map tell later whether another one was chosen.
    Flag::CURRENT_CHARPTER_RECORD = Flag::CURRENT_CHARPTER;
    if (ChpScene_Scroll::flag_fresh_smalllevel) {
        ChpScene_Scroll::flag_fresh_smalllevel = false;
        CURRENT_INDEX = 0;
    }
    // The index is used directly for dotPoints, so it has to stay between 0 and 2.
    CURRENT_INDEX = std::clamp(CURRENT_INDEX, 0, kPages - 1);
}

void SmallLevelScene::listenForTouches() {
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](engine::Touch* touch) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    addTouchListener(listener);
}

void SmallLevelScene::listenForBack() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = [](int) {
        engine::log("BACK CLICKED");
        engine::Director::instance().replaceScene(ChpScene_Scroll::createScene());
    };
    addKeyListener(listener);
}

void SmallLevelScene::addBackground() {
    // Its own plain backdrop: the map's scenery would peek out between the icons.
    Tools::makeSprite(this, "bg_grid.jpg", engine::Vec2(0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H), true, true);
}

void SmallLevelScene::addTitle() {
    const std::string picture = "title_chp" + std::to_string(Flag::CURRENT_CHARPTER_RECORD) + ".png";
    engine::Sprite* title = Tools::makeSprite(this, picture, engine::Vec2(0.5f * Flag::WIN_W, kTitleHeight * Flag::WIN_H),
                                              true);
    if (!title) return;
    // As tall phones stretch it, the banner stays inside the screen's width.
    const float width = title->getContentSize().width;
    const float fits = width > 0 ? (1 - 2 * kSideMargin) * Flag::WIN_W / width : Flag::scaleY;
    title->setScale(std::min(Flag::scaleY, fits));
}

// The dots' places are kept because endPageTurn moves the marker between them. The marker is a
// sprite of its own, placed on the current page's dot.
void SmallLevelScene::addPageDots() {
    for (int page = 0; page < kPages; ++page) {
        const auto index = static_cast<std::size_t>(page);
        dotPoints[index] = engine::Vec2(kDotShares[index] * Flag::WIN_W, kDotsHeight * Flag::WIN_H * Flag::scaleY);
        Tools::makeSprite(this, "ic_down.png", dotPoints[index], true);
    }
    pageMarker = Tools::makeSprite(this, "ic_up.png", dotPoints[static_cast<std::size_t>(CURRENT_INDEX)], true);
}

void SmallLevelScene::addPages() {
    pageLayer = engine::LayerColor::create(kClear);
    // Shifting the wide layer left by whole windows brings the current page into view: with a
    // width of 480 and index 1 the layer is at -480 and page 1, at 480 within it, appears at 0.
    pageLayer->setPosition(-Flag::WIN_W * static_cast<float>(CURRENT_INDEX), 0);
    addChild(pageLayer);
    for (int page = 0; page < kPages; ++page) {
        engine::Layer* layer = engine::Layer::create();
        layer->setPosition(Flag::WIN_W * static_cast<float>(page), 0);
        pageLayer->addChild(layer);
        pages[static_cast<std::size_t>(page)] = layer;
    }
}

// Levels count from 1 through all pages: the first icon of page 1 is level 17 and the last of page
// 2 is level 48. An icon that can't be made is left out of levelIcons, so the tag, not the index,
// gives an icon's level.
void SmallLevelScene::addIcons() {
    const std::vector<engine::Vec2> points = getGridPoints();
    for (int page = 0; page < kPages; ++page) {
        for (int i = 0; i < kIconsPerPage; ++i) {
            const int level = kIconsPerPage * page + i + 1;
            engine::Sprite* icon = makeIcon(page, points[static_cast<std::size_t>(i)], level);
            if (!icon) continue;
            levelIcons.push_back(icon);
            icon->setTag(level);
            setClicker(icon, level);
        }
    }
}

// A playable level shows its number on the icon.
engine::Sprite* SmallLevelScene::makeIcon(const int page, const engine::Vec2 point, const int level) {
    const int record = DataLevel::getLevelData(Flag::CURRENT_CHARPTER_RECORD, level, DataLevel::kLocked);
    engine::Sprite* icon = Tools::makeSprite(pages[static_cast<std::size_t>(page)], iconPicture(record), point, true);
    if (!icon) return nullptr;
    // A tablet's grid is closer: the icons shrink with it and keep their gaps.
    if (Flag::scaleY < 1) icon->setScale(Flag::scaleY);
    const engine::Size size = icon->getContentSize();
    if (record == DataLevel::kLocked) {
        // A locked level keeps its number, small, under the padlock, so the grid still reads in order.
        LableSprite::make(icon, engine::Vec2(0.5f * size.width, kLockedNumberUp * size.height), level, kLockedNumberScale,
                          Tools::getArray("sl"));
        return icon;
    }
    LableSprite::make(icon, engine::Vec2(kNumberAcross * size.width, kNumberUp * size.height), level, 1.0f,
                      Tools::getArray("sl"));
    return icon;
}

// The icon listens without swallowing: the layer sees the same touch after it,
// so a touch that became a swipe has already been marked when the icon hears
// it end.
void SmallLevelScene::setClicker(engine::Sprite* icon, const int level) {
    // A locked level gets no listener at all, so tapping it does nothing.
    if (DataLevel::getLevelData(Flag::CURRENT_CHARPTER_RECORD, level, DataLevel::kLocked) == DataLevel::kLocked) return;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [icon](engine::Touch* touch) {
        const engine::Size size = icon->getContentSize();
        // Testing in the icon's own space keeps the hit area right wherever the page layer has
        // been moved.
        const engine::Vec2 point = icon->convertToNodeSpace(touch->getLocation());
        if (!engine::Rect(0, 0, size.width, size.height).containsPoint(point)) return false;
        Flag::pressedAction(icon);
        return true;
    };
    listener->onTouchEnded = [this, level](engine::Touch*) {
        if (!isSwiping) startLevel(level);
    };
    icon->addTouchListener(listener);
}

// Both values must be stored before the loading scene takes over, as the level is built from them
// after its delay. CURRENT_CHARPTER is the chapter that takeChapter copied into the record.
void SmallLevelScene::startLevel(const int level) {
    GameScene::GAME_CHARPTER = Flag::CURRENT_CHARPTER;
    GameScene::GAME_LEVEL = level;
    engine::Director::instance().replaceScene(LoadingScene::createScene());
}

// Accepts every touch, wherever it lands, so that a swipe may start on an icon or between icons.
bool SmallLevelScene::onTouchBegan(engine::Touch* touch) {
    touchBegin = touch->getLocation();
    isSwiping = false;
    return true;
}

// Checked on every move, so one long drag can turn a second page once the first turn is over.
void SmallLevelScene::onTouchMoved(engine::Touch* touch) {
    const float dx = touch->getLocation().x - touchBegin.x;
    // Only horizontal distance counts, and it must exceed the limit: 60 is still a tap, while -61
    // turns to the next page. Once set, the mark stays until the touch ends, even if the finger
    // comes back.
    if (std::fabs(dx) <= kSwipeDistance) return;
    isSwiping = true;
    movePage(dx < 0);
}

void SmallLevelScene::onTouchEnded(engine::Touch*) {
    touchBegin = engine::Vec2(0, 0);
    isSwiping = false;
}

// A running turn blocks another because the index is still the old one; a second move would be
// checked against the wrong page and add to the first. With three pages, next is refused at index
// 2 and previous at index 0.
void SmallLevelScene::movePage(const bool next) {
    if (isMoving) return;
    if (next ? CURRENT_INDEX > kPages - 2 : CURRENT_INDEX < 1) return;
    isMoving = true;
    // The next page lies to the right, so the layer moves left by one window width to show it.
    const float shift = next ? -Flag::WIN_W : Flag::WIN_W;
    pageLayer->runAction(engine::Sequence::create(engine::MoveBy::create(kPageTurnSeconds, engine::Vec2(shift, 0)),
                                                  engine::CallFunc::create([this, next] { endPageTurn(next); })));
}

// Runs as the last step of the turn's sequence. The index must change before the marker is placed,
// because it selects the dot, and clearing isMoving allows the next turn.
void SmallLevelScene::endPageTurn(const bool next) {
    CURRENT_INDEX += next ? 1 : -1;
    isMoving = false;
    if (pageMarker) pageMarker->setPosition(dotPoints[static_cast<std::size_t>(CURRENT_INDEX)]);
    engine::log(next ? "page MOVE END!!----%d" : "page MOVE END!!----- %d", CURRENT_INDEX);
}
