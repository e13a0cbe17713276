/*
 * Builds the title menu and handles its input: a play button, two side buttons, the music and
 * sound switches and the back key. init only registers the back key; onEnter puts up the rest,
 * with the play button first because the heights of the other controls are worked out from it. One
 * handler serves the three buttons and tells them apart by node name, while each switch has its
 * own handler that stores the setting. The play button's intro and its pulse are joined by
 * introDone, which an action sets and update consumes.
 */
#include "app/start_scene.h"

#include <algorithm>

#include "app/chp_scene_scroll.h"
#include "app/layer_loading_data.h"
#include "app/scene_fade.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "pieces/tools.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "services/store_trouble.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

constexpr float kPlayHeight = 330.0f / 800;
constexpr float kLogoDrop = 190;  // the logo's middle under the top edge, in the sky's 800 rows
constexpr float kIntroStartScale = 0.1f;
constexpr float kSideButtonScale = 0.85f;
constexpr float kSideButtonOffset = 120;
constexpr float kSwitchOffset = 60;
constexpr float kSideRowDrop = 0.85f;  // of the play button's height
constexpr float kSwitchRowDrop = 0.5f;

constexpr const char* kPlayName = "name_button_play";
constexpr const char* kRateName = "name_button_rate";
constexpr const char* kRankName = "name_button_rank";

// The play button's own height, before any scale.
float playHeight(const engine::Button* button) { return button ? button->getContentSize().height : 0.0f; }

}  // namespace

engine::Scene* StartScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    if (StartScene* layer = create()) scene->addChild(layer);
    SceneFade::over(scene);
    return scene;
}

StartScene* StartScene::create() { return engine::createWith<StartScene>(); }

bool StartScene::init() {
    if (!engine::Layer::init()) return false;
    listenForBack();
    return true;
}

void StartScene::listenForBack() {
    engine::KeyListener* listener = engine::KeyListener::create();
    listener->onKeyReleased = [this](int) { onBack(); };
    addKeyListener(listener);
}

void StartScene::onBack() {
    engine::log("-------------------------BACK CLICKED");
    Flag::playSound(Sound::kButton);
    ADUtil::MyExit();
}

void StartScene::onEnter() {
    engine::Layer::onEnter();
    addBackground();
    addPlayButton();
    addSideButtons();
    addSwitches();
    // Must come after addSwitches: reading the stored settings there refreshes flag_en_music, and
    // an earlier test would go by whatever the flag held before.
    if (Flag::flag_en_music) Flag::playMusic(Music::kBackground);
    scheduleUpdate();
    readButtonLine();
    offerImport();
    StoreTrouble::showOnce(this);
}

// The sky stretches to the screen; the logo and the candies on the hills
// keep their shape: the logo where the sky's art leaves room for it, shrunk
// on a tablet, the candies along the bottom edge.
void StartScene::addBackground() {
    Tools::makeSprite(this, "startbg.png", engine::Vec2(0.5f * Flag::WIN_W, 0.5f * Flag::WIN_H), true, true);
    if (engine::Sprite* logo = Tools::makeSprite(
            this, "title_logo.png", engine::Vec2(0.5f * Flag::WIN_W, Flag::WIN_H - kLogoDrop * Flag::scaleY), true)) {
        // The logo shrinks but is not enlarged: a scaleY of 0.8 gives 0.8, while 1.2 leaves it at
        // 1.
        logo->setScale(std::min(1.0f, Flag::scaleY));
    }
    if (engine::Sprite* candies = Tools::makeSprite(this, "title_candies.png", engine::Vec2(0.5f * Flag::WIN_W, 0),
                                                    true)) {
        // With the anchor in the middle of its lower edge, y 0 puts the whole picture above the
        // window's bottom.
        candies->setAnchorPoint(engine::Vec2(0.5f, 0));
    }
}

// It grows in past its size, settles, and only then starts to pulse.
void StartScene::addPlayButton() {
    playButton = addButton("btn_play.png", kPlayName, engine::Vec2(0.5f * Flag::WIN_W, Flag::WIN_H * kPlayHeight),
                           kIntroStartScale * Flag::scaleY);
    // At a scaleY of 1 the button goes from 0.1 to kSwell and back to 1. The callback only raises
    // a flag; the pulse itself is started by the next update that sees it.
    playButton->runAction(engine::Sequence::create(engine::ScaleTo::create(kIntroHalf, kSwell * Flag::scaleY),
                                                   engine::ScaleTo::create(kIntroHalf, Flag::scaleY),
                                                   engine::CallFunc::create([this] { introDone = true; })));
}

void StartScene::addSideButtons() {
    const float offset = kSideButtonOffset * Flag::scaleY;
    const float scale = kSideButtonScale * Flag::scaleY;
    addButton("btn_rate.png", kRateName, engine::Vec2(0.5f * Flag::WIN_W - offset, sideButtonsY()), scale);
    addButton("btn_rank.png", kRankName, engine::Vec2(0.5f * Flag::WIN_W + offset, sideButtonsY()), scale);
}

engine::Button* StartScene::addButton(const char* picture, const char* name, const engine::Vec2 position,
                                      const float scale) {
    engine::Button* button = engine::Button::create(picture, picture);
    button->setName(name);
    button->setPosition(position);
    button->setScale(scale);
    button->setPressedActionEnabled(true);
    button->addTouchEventListener(
        [this](engine::Ref* sender, engine::Widget::TouchEventType type) { onButtonClick(sender, type); });
    addChild(button, kButtonZ);
    return button;
}

// Reading the switches also mirrors them in Flag.
void StartScene::addSwitches() {
    // The gap counts in 480ths of the window's width: at a scaleY of 1 the switches stand at
    // 180/480 and 300/480, which is 0.375 and 0.625 of the width.
    const float gap = kSwitchOffset * Flag::scaleY;
    musicCheckBox = addSwitch("music_on.png", "music_off.png", Flag::WIN_W * (240 - gap) / 480, !DataLevel::getEnMusic());
    musicCheckBox->addEventListener(
        [this](engine::Ref* sender, engine::CheckBox::EventType type) { SelectedEvent_Music(sender, type); });
    soundCheckBox = addSwitch("sound_on.png", "sound_off.png", Flag::WIN_W * (240 + gap) / 480, !DataLevel::getEnSound());
    soundCheckBox->addEventListener(
        [this](engine::Ref* sender, engine::CheckBox::EventType type) { SelectedEvent_Sound(sender, type); });
}

engine::CheckBox* StartScene::addSwitch(const char* onPicture, const char* offPicture, const float x,
                                        const bool switchedOff) {
    engine::CheckBox* box = engine::CheckBox::create(onPicture, onPicture, offPicture, offPicture, offPicture);
    box->setPosition(x, switchesY());
    box->setScale(Flag::scaleY);
    // Selected stands for off, which is why the callers pass the stored setting negated and why
    // the handlers take an Unselected event as switching on.
    box->setSelected(switchedOff);
    addChild(box);
    return box;
}

// Needs playButton to exist. It multiplies the unscaled height by scaleY instead of using the
// button's current scale, which is still the small intro one when the rows are laid out. With a
// height of 100 and a scaleY of 1, the side buttons stand 85 below the play button and the
// switches another 50 below them, 135 in all.
float StartScene::sideButtonsY() const {
    return playButton->getPositionY() - kSideRowDrop * playHeight(playButton) * Flag::scaleY;
}

float StartScene::switchesY() const { return sideButtonsY() - kSwitchRowDrop * playHeight(playButton) * Flag::scaleY; }

// The activity gives the native-ad button line in device pixels.
void StartScene::readButtonLine() {
    // The division is done in float and the fraction then cut off: 301 pixels at a scale_change of
    // 2 give 150.
    Flag::Y_button = static_cast<int>(static_cast<float>(Flag::get_Y_Button()) / Flag::scale_change);
    engine::log("Flag::Y_button --- %d", Flag::Y_button);
}

void StartScene::offerImport() {
    // The import is skipped in two cases: LayerLoadingData has already set this flag at the end of
    // a full run, or getData_1_1 gives 0, which is taken as nothing to bring over.
    if (Flag::getResumeFlag()) return;
    const int oldData = Flag::getData_1_1();
    if (oldData == 0) return;
    engine::log("data :%d", oldData);
    if (LayerLoadingData* import = LayerLoadingData::make()) addChild(import, kImportZ);
}

void StartScene::update(float) {
    if (!introDone) return;
    // Lowered before the pulse starts, so the endless action is added once and not again on every
    // frame.
    introDone = false;
    startPulse();
}

void StartScene::startPulse() {
    // ScaleTo aims at absolute scales, so the rounds don't drift: each one ends at scaleY, where
    // the intro left the button.
    playButton->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::ScaleTo::create(kPulseHalf, kSwell * Flag::scaleY), engine::ScaleTo::create(kPulseHalf, Flag::scaleY))));
}

void StartScene::onButtonClick(engine::Ref* sender, const engine::Widget::TouchEventType type) {
    if (type != engine::Widget::TouchEventType::Ended) return;
    Flag::playSound(Sound::kButton);
    const std::string& name = static_cast<engine::Node*>(sender)->getName();
    engine::log("%s", name.c_str());
    if (name == kPlayName) {
        engine::Director::instance().replaceScene(ChpScene_Scroll::createScene());
    } else if (name == kRateName) {
        Rate_GooglePlay();
    } else if (name == kRankName) {
        Rank_GooglePlay();
    }
}

void StartScene::SelectedEvent_Music(engine::Ref* sender, const engine::CheckBox::EventType type) {
    if (type == engine::CheckBox::EventType::Unselected) {
        engine::log("Music On");
        DataLevel::setEnMusic(true);
        Flag::playMusic(Music::kBackground);
    } else {
        engine::log("Music Off");
        DataLevel::setEnMusic(false);
        Flag::stopMusic();
    }
    Flag::playSound(Sound::kButton);
    Flag::pressedAction(static_cast<engine::Node*>(sender));
}

void StartScene::SelectedEvent_Sound(engine::Ref* sender, const engine::CheckBox::EventType type) {
    if (type == engine::CheckBox::EventType::Unselected) {
        engine::log("Sound On");
        DataLevel::setEnSound(true);
        // The setting is stored first, so sound is already on when this click is asked for;
        // switching off asks for none.
        Flag::playSound(Sound::kButton);
    } else {
        engine::log("Sound Off");
        DataLevel::setEnSound(false);
    }
    Flag::pressedAction(static_cast<engine::Node*>(sender));
}

void StartScene::Rate_GooglePlay() { ADUtil::rate(); }

void StartScene::Rank_GooglePlay() { ADUtil::rank(); }
