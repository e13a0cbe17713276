#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/chp_scene_scroll.h"
#include "app/loading_scene.h"
#include "app/small_level_scene.h"
#include "app/start_scene.h"
#include "board/cube.h"
#include "common/board_fixture.h"
#include "common/level_player.h"
#include "dialogs/dialog_fail.h"
#include "dialogs/dialog_paused.h"
#include "dialogs/dialog_success.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/services/settings.h"
#include "level_files.h"
#include "menu_stage.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "services/data_level.h"

namespace {

constexpr int kUp = 1;
constexpr int kSuccessButtonsReady = 48 + 12 + 30;  // the panel's slide, the third button's wait and pop-in
constexpr int kFailButtonsReady = 48 + 6 + 30;
constexpr int kPauseButtonsReady = 26 + 45;

// Both levels teach the swap, so their only move is the lesson's drag. No line
// of three anywhere; on 1-1 the lesson's swap, (4, 3) up, lines four blues
// (1280 points, past chapter 1's 1000).
const char* const kFourBlues =
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R B B Y B Y P G\n"
    "Y P G R B P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

// On 1-2 the lesson's swap, (3, 2) up, lines only three blues, far short of 1000 points.
const char* const kThreeBlues =
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n"
    "Y B B R Y P G R Y\n"
    "G R Y B G R Y P G\n"
    "Y P G R Y P G R Y\n"
    "G R Y P G R Y P G\n";

// A player's first session, by touches and keys only, over the generated
// assets, with chapter 1's first two levels cut down to a single move each.
class Journey : public gametest::MenuStage {
protected:
    void SetUp() override {
        MenuStage::SetUp();
        levels_ = std::filesystem::temp_directory_path() / ("glimmora-journey-" + std::to_string(::getpid()));
        std::filesystem::remove_all(levels_);
        std::filesystem::create_directories(levels_ / "data1");
        for (const char* file : {"data1.txt", "data2.txt"}) std::ofstream(levels_ / "data1" / file) << oneMoveLevel();
        std::vector<std::string> paths = engine::Files::instance().searchPaths();
        paths.insert(paths.begin(), levels_.string());
        engine::Files::instance().setSearchPaths(paths);
        // The lessons copy the board's candies, so their pictures are loaded as the preloading scene leaves them.
        for (const char* sheet : {"glimmora1-kivo-yuansu.plist", "glimmora1-kivo-border.plist"})
            engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
        activity_->answer("can_PlayVideo", "()Z", engine::BridgeValue(false));
        Flag::flag_has_native = Flag::flag_has_pop = false;
        Flag::TIME_OF_FAIL = 0;
        MoveBonus::is_movebonus_doing = false;
    }

    void TearDown() override {
        GameScene::listOfRunningNodes.clear();
        GameScene::clearBoard();  // the last level's board stays in the statics until the next level
        MoveBonus::is_movebonus_doing = false;
        MoveBonus::list_target.clear();
        GameScene::GAME_CHARPTER = GameScene::GAME_LEVEL = 1;
        MenuStage::TearDown();
        std::filesystem::remove_all(levels_);
    }

    static std::string oneMoveLevel() {
        std::vector<std::string> lines = gametest::plainLevelLines();
        lines.at(0) =
            "target       [(mode:M)__(num:1)__(score:5000)__(color:4)__(brick:y)__(f0:0,f1:0,())__"
            "(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]";
        return gametest::joinLines(lines);
    }

    template <class Condition>
    static bool stepUntil(Condition condition, const int frames = 600) {
        for (int frame = 0; frame < frames && !condition(); ++frame) director().step(1);
        return condition();
    }

    // Through the loading scene into the play scene of `chapter`-`level`,
    // whose candies become `board`; then the goal dialog touched away.
    bool arriveAt(const int chapter, const int level, const char* board) {
        if (!stepUntil([] { return running<GameScene>() != nullptr; }, 300)) return false;
        player_ = host::LevelPlayer{};
        std::srand(3);  // candies that fall in the same on every run, and line up too little to win
        EXPECT_EQ(GameScene::GAME_CHARPTER, chapter);
        EXPECT_EQ(GameScene::GAME_LEVEL, level);
        std::string error;
        const std::optional<host::BoardFixture> fixture = host::BoardFixture::parse(board, error);
        if (!fixture || !fixture->applyToBoard(error)) {
            ADD_FAILURE() << error;
            return false;
        }
        // Play starts with the lesson up.
        return player_.closeGoalDialog() && GameScene::dialogGuide != nullptr;
    }

    // The only move, the lesson's drag, then frames until the level's end is decided and shown.
    bool playTheMove(const int row, const int col) { return player_.swipe(row, col, kUp) && player_.settle(); }

    host::LevelPlayer player_;

private:
    std::filesystem::path levels_;
};

TEST_F(Journey, TitleMapGridWinNextLoseRetryPauseAndBackToTheMap) {
    show(StartScene::createScene());
    director().step(30);
    ASSERT_NE(running<StartScene>(), nullptr);
    tap(running<StartScene>()->playButton);

    ChpScene_Scroll* map = running<ChpScene_Scroll>();
    ASSERT_NE(map, nullptr);
    tap(map->chapterButtons.front());

    SmallLevelScene* grid = running<SmallLevelScene>();
    ASSERT_NE(grid, nullptr);
    tap(grid->levelIcons.front());
    EXPECT_NE(running<LoadingScene>(), nullptr);

    // Level 1-1 won with its only move.
    ASSERT_TRUE(arriveAt(1, 1, kFourBlues));
    ASSERT_TRUE(playTheMove(4, 3));
    EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Won);
    ASSERT_TRUE(stepUntil([] { return GameScene::dialogSuccess != nullptr; }, 200));
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    const int firstRecord = DataLevel::getLevelData(1, 1, DataLevel::kLocked);
    const int firstBest = DataLevel::getBestScore(1, 1);
    EXPECT_GE(firstRecord, 1);
    EXPECT_LE(firstRecord, 3);
    EXPECT_GE(firstBest, 1000);
    EXPECT_EQ(DataLevel::getLevelData(1, 2, DataLevel::kLocked), DataLevel::kOpen) << "the next level opened";

    director().step(kSuccessButtonsReady);
    tap(DialogSuccess::bg->getChildByTag(0));  // next
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);
    EXPECT_NE(running<LoadingScene>(), nullptr);

    // Level 1-2 lost: the only move falls short.
    ASSERT_TRUE(arriveAt(1, 2, kThreeBlues));
    ASSERT_TRUE(playTheMove(3, 2));
    EXPECT_EQ(player_.ended(), host::LevelPlayer::Ended::Lost);
    ASSERT_TRUE(stepUntil([] { return GameScene::dialogFail != nullptr; }, 200));
    EXPECT_EQ(GameScene::dialogSuccess, nullptr);

    director().step(kFailButtonsReady);
    tap(DialogFail::bg->getChildByTag(1));  // retry
    EXPECT_EQ(GameScene::dialogFail, nullptr);
    EXPECT_NE(running<LoadingScene>(), nullptr);

    // The same level again, paused, and left for the map.
    ASSERT_TRUE(arriveAt(1, 2, kThreeBlues));
    back();
    ASSERT_NE(GameScene::dialogPaused, nullptr);
    director().step(kPauseButtonsReady);
    ASSERT_NE(DialogPaused::bg, nullptr);
    tap(DialogPaused::bg->getChildByTag(DialogPaused::kMenuTag));
    director().step(1);
    EXPECT_NE(running<ChpScene_Scroll>(), nullptr);
    EXPECT_EQ(GameScene::dialogPaused, nullptr);

    // Only the win was booked: the loss and the retry left every record alone.
    EXPECT_EQ(DataLevel::getLevelData(1, 1, DataLevel::kLocked), firstRecord);
    EXPECT_EQ(DataLevel::getBestScore(1, 1), firstBest);
    EXPECT_EQ(DataLevel::getLevelData(1, 2, DataLevel::kLocked), DataLevel::kOpen);
    EXPECT_EQ(DataLevel::getBestScore(1, 2), 0);
    EXPECT_EQ(DataLevel::getLevelData(1, 3, DataLevel::kLocked), DataLevel::kLocked);
    EXPECT_EQ(engine::Settings::instance().getInt(DataLevel::levelKey(1, 1), -1), firstRecord);
}

}  // namespace
