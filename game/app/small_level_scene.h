#pragma once

#include <array>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/layer.h"

namespace engine {
class Scene;
class Sprite;
struct Touch;
}  // namespace engine

// The level grid of one chapter: 48 icons on three pages of 4 × 4 showing each
// level's record and, when it can be played, its number. A tap on a playable
// icon starts the level through the loading scene, a horizontal swipe turns the
// page, and the back key returns to the chapter map.
class SmallLevelScene : public engine::Layer {
public:
    static constexpr int kPages = 3;
    static constexpr int kIconsPerPage = 16;
    static constexpr float kSwipeDistance = 60;
    static constexpr double kPageTurnSeconds = 0.3;

    static engine::Scene* createScene();
    static SmallLevelScene* create();

    bool init() override;

    // The 16 icon places of a page, row by row from the top, left to right.
    static std::vector<engine::Vec2> getGridPoints();
    // Turns to the next or previous page unless a turn runs or there is none.
    void movePage(bool next);

    // The page shown; kept across scenes so the same chapter reopens on it.
    static int CURRENT_INDEX;

    engine::LayerColor* pageLayer = nullptr;
    std::array<engine::Layer*, kPages> pages{};
    std::array<engine::Vec2, kPages> dotPoints{};
    engine::Sprite* pageMarker = nullptr;
    bool isMoving = false;
    bool isSwiping = false;
    engine::Vec2 touchBegin;
    std::vector<engine::Sprite*> levelIcons;

private:
    void takeChapter();
    void listenForTouches();
    void listenForBack();
    void addBackground();
    void addTitle();
    void addPageDots();
    void addPages();
    void addIcons();
    engine::Sprite* makeIcon(int page, engine::Vec2 point, int level);
    void setClicker(engine::Sprite* icon, int level);
    void startLevel(int level);
    void endPageTurn(bool next);

    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
};
