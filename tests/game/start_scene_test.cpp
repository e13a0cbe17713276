/*
 * Drives the title screen the way a player does, with taps, the back key and stepped frames, and
 * checks what follows. A test sets up the stored settings and the activity's answers first,
 * because the scene reads them on its way up, then shows a new scene and steps the director past
 * the entry animation before it taps. Results are read from click and call counters, the running
 * scene, the log and the stored settings. Flag, DataLevel, Settings and StoreTrouble are shared by
 * the whole program, so tests that need a certain state set or reset it themselves. The last tests
 * lock the store's file from a second connection to see how the game copes.
 */
#include "app/start_scene.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "app/layer_loading_data.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "menu_stage.h"
#include "services/store_trouble.h"

namespace {

using TitleMenu = gametest::MenuStage;

// Looks the button up afresh on each call, so no pointer is kept across a change of scene. Gives
// null when another screen is running, when no child has the name, and when that child is not a
// button.
engine::Button* buttonNamed(const std::string& name) {
    StartScene* title = gametest::runningLayer<StartScene>();
    return title ? dynamic_cast<engine::Button*>(title->getChildByName(name)) : nullptr;
}

// The import counts as up while a LayerLoadingData is a direct child of the title layer. It also
// gives false when the title is not the running layer.
bool importIsUp() {
    StartScene* title = gametest::runningLayer<StartScene>();
    if (!title) return false;
    for (engine::Node* child : title->getChildren())
        if (dynamic_cast<LayerLoadingData*>(child)) return true;
    return false;
}

TEST_F(TitleMenu, TheButtonsLeadToTheMapTheRatingAndTheLeaderboardEachWithAClick) {
    show(StartScene::createScene());
    for (const char* name : {"name_button_play", "name_button_rate", "name_button_rank"}) {
        ASSERT_NE(buttonNamed(name), nullptr) << name;
        EXPECT_GT(buttonNamed(name)->getContentSize().height, 0) << name << " has its picture";
    }
    director().step(30);  // past the entry animation, so the play button has its size

    // Rating and leaderboard come first because they leave the title running; the play button
    // replaces the scene, after which buttonNamed would find nothing.
    tap(buttonNamed("name_button_rate"));
    EXPECT_EQ(callsTo("rate"), 1u);
    tap(buttonNamed("name_button_rank"));
    EXPECT_EQ(callsTo("rank"), 1u);
    EXPECT_EQ(clicks(), 2);
    ASSERT_NE(running<StartScene>(), nullptr);

    tap(buttonNamed("name_button_play"));
    EXPECT_NE(running<ChpScene_Scroll>(), nullptr);
    EXPECT_EQ(clicks(), 3);
    EXPECT_EQ(callsTo("rate"), 1u);
}

TEST_F(TitleMenu, AButtonCountsOnlyWhenTheTouchIsReleasedOnIt) {
    show(StartScene::createScene());
    director().step(30);
    engine::Button* play = buttonNamed("name_button_play");
    director().injectTouchBegan(0, middleOf(play));
    director().step(5);
    // The finger is still down here: a press alone must not click. The release then comes away
    // from the button, and the two frames after it leave time for a change of scene to show if one
    // had been started.
    EXPECT_EQ(clicks(), 0);
    director().injectTouchMoved(0, engine::Vec2(20, 780));
    director().injectTouchEnded(0, engine::Vec2(20, 780));
    director().step(2);
    EXPECT_NE(running<StartScene>(), nullptr);
    EXPECT_EQ(clicks(), 0);
}

TEST_F(TitleMenu, ThePlayButtonGrowsInAndPulsesOnlyAfterItsEntry) {
    show(StartScene::createScene());
    engine::Button* play = buttonNamed("name_button_play");
    ASSERT_NE(play, nullptr);
    EXPECT_LT(play->getScale(), 0.2f) << "it starts small";
    director().step(11);  // about 0.2 s in: at its largest
    EXPECT_NEAR(play->getScale(), 1.1f, 0.02f);
    director().step(12);  // the entry is over
    EXPECT_NEAR(play->getScale(), 1.0f, 0.02f);

    // The pulse: up to 1.1 over 2 s, back over 2 s, again and again.
    director().step(120);
    // At 60 frames a second 120 frames are 2 s, so the three samples fall on a peak, a trough and
    // the next peak. The third one tells a repeating pulse from a single one.
    EXPECT_NEAR(play->getScale(), 1.1f, 0.01f);
    director().step(120);
    EXPECT_NEAR(play->getScale(), 1.0f, 0.01f);
    director().step(120);
    EXPECT_NEAR(play->getScale(), 1.1f, 0.01f);
}

TEST_F(TitleMenu, TheSwitchesShowTheStoredStateAndSettingThemFiresNothing) {
    struct Case {
        bool music;
        bool sound;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        DataLevel::setEnMusic(c.music);
        DataLevel::setEnSound(c.sound);
        // Both flags get the opposite of the music setting, so the sound flag starts out wrong in
        // the two cases where the settings agree.
        Flag::flag_en_music = Flag::flag_en_sound = !c.music;  // stale until the store is read
        // Capturing starts before the relaunch and the new scene, so an event fired while the
        // check boxes are being set up would be caught.
        const engine::LogCapture log;
        freshAudio();
        relaunch();
        show(StartScene::createScene());
        StartScene* title = running<StartScene>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->musicCheckBox->isSelected(), !c.music) << "selected is switched off";
        EXPECT_EQ(title->soundCheckBox->isSelected(), !c.sound);
        EXPECT_EQ(Flag::flag_en_music, c.music);
        EXPECT_EQ(Flag::flag_en_sound, c.sound);
        EXPECT_EQ(musicPlaying(), c.music);
        for (const char* event : {"Music On", "Music Off", "Sound On", "Sound Off"})
            EXPECT_FALSE(log.contains(event)) << "nobody touched the switch";
        EXPECT_EQ(clicks(), 0);
    }
}

TEST_F(TitleMenu, TheSoundSwitchSilencesButtonsAndSwitchingItOnClicksAtOnce) {
    show(StartScene::createScene());
    director().step(30);
    StartScene* title = running<StartScene>();
    tap(title->soundCheckBox);
    EXPECT_TRUE(title->soundCheckBox->isSelected());
    EXPECT_FALSE(Flag::flag_en_sound);
    // The fallback is the opposite of the expected value, so a setting that was never written
    // fails the check instead of passing by default.
    EXPECT_FALSE(engine::Settings::instance().getBool("datasound", true));
    EXPECT_EQ(clicks(), 0) << "switching sound off is silent";

    director().step(30);
    tap(buttonNamed("name_button_rate"));
    EXPECT_EQ(callsTo("rate"), 1u);
    EXPECT_EQ(clicks(), 0) << "no click with sound off";

    director().step(30);
    tap(title->soundCheckBox);
    EXPECT_TRUE(Flag::flag_en_sound);
    EXPECT_TRUE(engine::Settings::instance().getBool("datasound", false));
    EXPECT_GE(clicks(), 1) << "switching sound on plays the click at once";
}

TEST_F(TitleMenu, TheMusicSwitchStopsAndRestartsTheMusicAndIsKept) {
    show(StartScene::createScene());
    director().step(30);
    StartScene* title = running<StartScene>();
    ASSERT_TRUE(musicPlaying());
    tap(title->musicCheckBox);
    EXPECT_FALSE(musicPlaying());
    EXPECT_FALSE(Flag::flag_en_music);
    EXPECT_FALSE(engine::Settings::instance().getBool("datamusic", true));

    relaunch();
    show(StartScene::createScene());
    EXPECT_FALSE(musicPlaying()) << "the next visit keeps it off";
    // The scene was created anew after the relaunch, so the earlier pointer must not be used any
    // more.
    title = running<StartScene>();
    EXPECT_TRUE(title->musicCheckBox->isSelected());
    director().step(30);
    tap(title->musicCheckBox);
    EXPECT_TRUE(musicPlaying());
    EXPECT_TRUE(engine::Settings::instance().getBool("datamusic", false));
}

TEST_F(TitleMenu, TheBackKeyAsksTheActivityToExit) {
    show(StartScene::createScene());
    back();
    EXPECT_EQ(callsTo("MyExit"), 1u);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(TitleMenu, TheNativeAdButtonLineIsConvertedToDesignUnits) {
    relaunch(1080, 1920);  // 2.25 pixels a unit
    activity_->answer("get_Y_Button", "()I", 450);
    show(StartScene::createScene());
    // 450 pixels / 2.25 = 200 units; by the same scale the 1080 pixels of width are 480 units.
    EXPECT_EQ(Flag::Y_button, 200);
}

TEST_F(TitleMenu, TheImportStartsOnlyWhenOldDataExistsAndWasNotYetImported) {
    struct Case {
        int oldData;
        bool imported;
        bool shown;
    };
    // Zero means no old data, while other values, -1 included, start the import. A finished import
    // outweighs the data: 7 shows the layer only while the flag is unset.
    for (const Case c : {Case{0, false, false}, Case{7, false, true}, Case{7, true, false}, Case{-1, false, true}}) {
        SCOPED_TRACE(testing::Message() << "old data " << c.oldData << ", imported " << c.imported);
        relaunch();
        activity_->answer("getData_1_1", "()I", c.oldData);
        Flag::setResumeFlag(c.imported);
        show(StartScene::createScene());
        EXPECT_EQ(importIsUp(), c.shown);
    }
}

TEST_F(TitleMenu, WhileTheImportRunsTheMenuIgnoresTouchesAndItRunsOnce) {
    activity_->answer("getData_1_1", "()I", 3);
    show(StartScene::createScene());
    ASSERT_TRUE(importIsUp());
    director().step(30);
    StartScene* title = running<StartScene>();
    tap(title->soundCheckBox);
    tap(buttonNamed("name_button_play"));
    EXPECT_NE(running<StartScene>(), nullptr);
    EXPECT_FALSE(title->soundCheckBox->isSelected());
    EXPECT_EQ(clicks(), 0);

    // The limit of 600 frames, 10 s, keeps an import that never finishes from hanging the test;
    // the check after the loop then fails.
    for (int frame = 0; frame < 600 && importIsUp(); ++frame) director().step(1);
    EXPECT_FALSE(importIsUp());
    EXPECT_TRUE(Flag::getResumeFlag());
    tap(buttonNamed("name_button_play"));
    EXPECT_NE(running<ChpScene_Scroll>(), nullptr);

    // The activity still answers 3 for the old data, so only the resume flag set by the first
    // import keeps the new title screen from starting another.
    back();
    EXPECT_NE(running<StartScene>(), nullptr);
    EXPECT_FALSE(importIsUp()) << "the import never runs twice";
}

// ---- Progress that cannot be saved ----

// Another copy of the game holding the store's file for the whole run.
class HeldStore {
public:
    // BEGIN EXCLUSIVE takes the lock at once instead of at the first write. No commit follows, so
    // the lock lasts as long as the connection.
    explicit HeldStore(const std::string& path) {
        sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // Closing the connection rolls back the open transaction and so frees the file.
    ~HeldStore() { sqlite3_close(db_); }
    // A copy would share the handle, and both destructors would close it.
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

private:
    sqlite3* db_ = nullptr;
};

// Accepts a null screen, so the result of running() can be passed straight in.
engine::Node* storeBanner(const engine::Node* screen) {
    return screen ? screen->getChildByName("store_trouble") : nullptr;
}

TEST_F(TitleMenu, AStoreHeldByAnotherCopyIsToldOnceInWordsAndTheGameStillPlays) {
    const ProgressStore file;  // a real file, which the other copy then holds
    const std::string path = file.path();
    // The game's own connection has to go first: the other one can then take the lock, and the
    // game meets it on opening the file again.
    engine::Settings::instance().close();
    // Declared after the file, so it is destroyed before it and the lock is gone by the time the
    // file's owner cleans up.
    const HeldStore other(path);
    EXPECT_FALSE(engine::Settings::instance().open(path));
    // The trouble is told once a run, so what earlier tests left is cleared here, and the reset at
    // the end does the same for later ones.
    StoreTrouble::reset();
    engine::LogCapture log;

    show(StartScene::createScene());
    const engine::Sprite* banner = dynamic_cast<const engine::Sprite*>(storeBanner(running<StartScene>()));
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(banner->getTexture(), nullptr);
    EXPECT_EQ(banner->getTexture()->getPath(), "store_in_use.png");
    EXPECT_TRUE(log.contains("Progress cannot be saved: the store is used by another copy of the game"));
    director().step(8 * 60);
    EXPECT_EQ(storeBanner(running<StartScene>()), nullptr) << "it fades and goes";

    tap(buttonNamed("name_button_play"));
    ASSERT_NE(running<ChpScene_Scroll>(), nullptr) << "the game plays on";
    EXPECT_EQ(storeBanner(running<ChpScene_Scroll>()), nullptr) << "told once a run, not on every screen";
    DataLevel::setEnMusic(false);
    EXPECT_FALSE(DataLevel::getEnMusic()) << "the run keeps its values in memory";
    StoreTrouble::reset();
}

TEST_F(TitleMenu, AStoreWithoutTroubleShowsNoBanner) {
    StoreTrouble::reset();
    show(StartScene::createScene());
    EXPECT_EQ(storeBanner(running<StartScene>()), nullptr);
    EXPECT_EQ(StoreTrouble::words(), nullptr);
}

}  // namespace
