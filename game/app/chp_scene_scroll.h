#pragma once

#include <vector>

#include "engine/core/layer.h"

namespace engine {
class Scene;
class ScrollView;
class Sprite;
}  // namespace engine

// The chapter map: a picture one and a half screens high scrolled vertically,
// a winding road and one house per chapter. Open chapters lead to their level
// grid; locked ones carry a padlock and ignore taps. A sparkle marks the most
// recent open chapter. The back key goes to the title menu and remembers where
// the map was scrolled to.
class ChpScene_Scroll : public engine::Layer {
public:
    static constexpr int kChapters = 8;
    static constexpr int kSparkleZ = 2;
    static constexpr float kSparkleScale = 0.8f;

    // Also forgets any earlier chapter change for the level grid.
    static engine::Scene* createScene();
    static ChpScene_Scroll* create();

    bool init() override;
    void onEnter() override;

    // Level 1 of the chapter is still locked in the progress store.
    static bool isChapterLocked(int chapter);
    // The highest chapter reached by walking up while the next one is open.
    static int latestOpenChapter();

    // Set when the chosen chapter differs from the one the grid last showed.
    static bool flag_fresh_smalllevel;

    engine::ScrollView* scrollView = nullptr;
    std::vector<engine::Sprite*> chapterButtons;

private:
    void listenForBack();
    void onBack();
    void makeScrollView();
    void addScenery();
    void addTrees(engine::Node* content);
    void addChapterButtons();
    engine::Sprite* makeChapterButton(int chapter);
    void makeEvents(engine::Sprite* button, int chapter);
    void openChapter(int chapter);
    void addComingSoon();
    void addSparkle();
    // 0 when the content's top end shows, 100 when its bottom end does.
    float scrolledPercent() const;
};
