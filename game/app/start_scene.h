#pragma once

#include "engine/core/layer.h"
#include "engine/widgets/button.h"
#include "engine/widgets/check_box.h"

namespace engine {
class Scene;
}

// The title menu: a pulsing play button leading to the chapter map, rate and
// leaderboard buttons, the music and sound switches, and the back key that
// leaves the app. On the first run after an update it starts the import of the
// progress the earlier version kept.
class StartScene : public engine::Layer {
public:
    static constexpr double kIntroHalf = 0.2;
    static constexpr double kPulseHalf = 2.0;
    static constexpr float kSwell = 1.1f;
    static constexpr int kButtonZ = 1;
    static constexpr int kImportZ = 10;

    static engine::Scene* createScene();
    static StartScene* create();

    bool init() override;
    void onEnter() override;
    // Starts the endless pulse once the entry animation has ended.
    void update(float dt) override;

    // Only a release on the button counts.
    void onButtonClick(engine::Ref* sender, engine::Widget::TouchEventType type);
    // A selected switch is switched off.
    void SelectedEvent_Music(engine::Ref* sender, engine::CheckBox::EventType type);
    void SelectedEvent_Sound(engine::Ref* sender, engine::CheckBox::EventType type);

    static void Rate_GooglePlay();
    static void Rank_GooglePlay();

    engine::Button* playButton = nullptr;
    engine::CheckBox* musicCheckBox = nullptr;
    engine::CheckBox* soundCheckBox = nullptr;
    bool introDone = false;

private:
    void listenForBack();
    void onBack();
    void addBackground();
    void addPlayButton();
    void addSideButtons();
    void addSwitches();
    engine::Button* addButton(const char* picture, const char* name, engine::Vec2 position, float scale);
    engine::CheckBox* addSwitch(const char* onPicture, const char* offPicture, float x, bool switchedOff);
    void readButtonLine();
    void offerImport();
    void startPulse();

    // Rows of the side buttons (y1) and of the switches (y2).
    float sideButtonsY() const;
    float switchesY() const;
};
