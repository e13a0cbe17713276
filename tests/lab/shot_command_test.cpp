/*
 * Runs the lab's shot command through runLab and judges each run by its exit status, its printed
 * text and the PNG it leaves. Status 0 goes with a written picture, 1 with well-formed arguments
 * whose level file is not there, and 2 with arguments that are refused. The fixture gives each
 * test its own folder with a tiny sprite sheet and an output path, and deletes both afterwards.
 * The last test also shares the Settings singleton with the run, so it closes the store before the
 * shot and opens it again to see what stayed on disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/services/settings.h"
#include "lab_run.h"

namespace {

namespace fs = std::filesystem;

using labtest::LabRun;
using labtest::runLab;

// A folder of assets holding one sprite sheet with a single 10 × 10 red frame.
class LabShot : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not delete each other's files in TearDown.
        folder_ = fs::path(::testing::TempDir()) /
                  ("lab_shot_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder_);
        SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
        IMG_SavePNG(red, (folder_ / "dots.png").string().c_str());
        SDL_FreeSurface(red);
        // The stream is a temporary, closed at the end of this statement, so the plist is complete
        // on disk before a test body starts. The frame covers the whole sheet, with no offset and
        // no trimming.
        std::ofstream(folder_ / "dots.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>frames</key><dict><key>dot.png</key><dict>"
               "<key>frame</key><string>{{0,0},{10,10}}</string><key>offset</key><string>{0,0}</string>"
               "<key>rotated</key><false/><key>sourceSize</key><string>{10,10}</string></dict></dict>"
               "<key>metadata</key><dict><key>textureFileName</key><string>dots.png</string></dict>"
               "</dict></plist>\n";
        // Lies inside folder_, so TearDown removes the picture too.
        out_ = (folder_ / "shot.png").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string assets() const { return folder_.string(); }

    fs::path folder_;
    std::string out_;
};

TEST_F(LabShot, RefusesScenesTheGameDoesNotHaveYetAndBadOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The second and last rows differ on purpose: leaving --out away is one message, giving it
    // without a value is another.
    const Case cases[] = {
        {{"shot", "--scene", "credits", "--out", "x.png"}, "no scene credits"},
        {{"shot", "--scene", "assets"}, "--scene and --out are needed"},
        {{"shot", "--scene", "assets", "--frame", "480by800", "--out", "x.png"}, "--frame needs WIDTHxHEIGHT"},
        {{"shot", "--scene", "assets", "--frames", "-1", "--out", "x.png"}, "--frames needs a whole number"},
        {{"shot", "--scene", "assets", "--out"}, "--out needs a value"},
    };
    for (const Case& c : cases) {
        const LabRun run = runLab(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // The path is relative, so the working directory must not hold an x.png of its own when
        // the test starts.
        EXPECT_FALSE(fs::exists("x.png")) << "nothing is written for a refused shot";
    }
}

// The frame keeps its own size in the gallery: 10 × 10 design units are
// 5 × 5 pixels on a 240 × 400 frame.
TEST_F(LabShot, DrawsTheAssetGalleryAtTheFrameSize) {
    const LabRun run = runLab({"shot", "--scene", "assets", "--assets", assets(), "--frame", "240x400", "--out", out_});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("240x400"), std::string::npos);

    SDL_Surface* loaded = IMG_Load(out_.c_str());
    ASSERT_NE(loaded, nullptr);
    // The loaded PNG may have another pixel layout. After the conversion each pixel is four bytes
    // in the order R, G, B, A, which the loop below relies on.
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 240);
    EXPECT_EQ(picture->h, 400);
    int red = 0, background = 0;
    for (int y = 0; y < picture->h; ++y) {
        // The pitch is a row's length in bytes and may be more than 4 * w, so rows are stepped by
        // it and not by the width.
        const auto* row = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch;
        for (int x = 0; x < picture->w; ++x) {
            const Uint8* p = row + 4 * x;
            // Matches are exact and ignore alpha: a pixel blended at the frame's edge counts as
            // neither red nor background.
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++red;
            if (p[0] == 40 && p[1] == 40 && p[2] == 48) ++background;
        }
    }
    EXPECT_EQ(red, 25);
    // 240 * 400 is 96000 pixels, so 95975 must be plain background beside the 25 red ones. A
    // single stray or blended pixel breaks the sum.
    EXPECT_EQ(red + background, 240 * 400) << "nothing but the frame on the background";
    SDL_FreeSurface(picture);
    SDL_FreeSurface(loaded);
}

TEST_F(LabShot, OpensALevelAndFailsWithoutItsFile) {
    // The literals are joined at compile time, so GLIMMORA_FIXTURES has to be a string literal
    // itself.
    const std::string levels = GLIMMORA_FIXTURES "/levels";
    const LabRun played = runLab({"shot", "--scene", "level", "--assets", levels, "--chapter", "2", "--level", "7",
                                  "--frames", "3", "--out", out_});
    EXPECT_EQ(played.status, 0) << played.err;
    EXPECT_TRUE(fs::exists(out_));
    EXPECT_NE(played.out.find("after 3 frames"), std::string::npos);

    // Writes to a name of its own, because out_ already exists from the first shot and could not
    // show that nothing was written.
    const LabRun missing = runLab({"shot", "--scene", "level", "--assets", levels, "--chapter", "2", "--level", "8",
                                   "--out", (folder_ / "none.png").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no level file data2/data8.txt"), std::string::npos) << missing.err;
    EXPECT_FALSE(fs::exists(folder_ / "none.png"));
}

// --native-ad is a switch: the pause dialog then takes the layout round the
// advertisement, which has no panel to slide in (so no second "Move Start"
// in the game's log, which --log shows).
TEST_F(LabShot, TheNativeAdSwitchGivesThePauseDialogItsNativeLayout) {
    const std::string levels = GLIMMORA_FIXTURES "/levels";
    // Searches again from one past each hit. With hits at 5 and 40 it looks from 0, 6 and 41, and
    // returns 2.
    const auto slides = [](const std::string& log) {
        int count = 0;
        for (std::size_t at = log.find("Move Start"); at != std::string::npos; at = log.find("Move Start", at + 1))
            ++count;
        return count;
    };
    const LabRun standard = runLab({"shot", "--scene", "pause", "--assets", levels, "--chapter", "2", "--level", "7",
                                    "--frames", "60", "--log", "--out", out_});
    ASSERT_EQ(standard.status, 0) << standard.err;
    EXPECT_EQ(slides(standard.err), 2) << "the goal panel and the pause panel";
    // The switch stands right before --scene, so a parser that took a value for it would swallow
    // that word.
    const LabRun native = runLab({"shot", "--native-ad", "--scene", "pause", "--assets", levels, "--chapter", "2",
                                  "--level", "7", "--frames", "60", "--log", "--out", out_});
    ASSERT_EQ(native.status, 0) << native.err;
    EXPECT_EQ(slides(native.err), 1) << "the goal panel only";
    EXPECT_TRUE(fs::exists(out_));
}

// A shot reads the player's store but never writes it: the win it shows
// books its stars and the next level's unlocking into a scratch copy.
TEST_F(LabShot, AShotOfAWinLeavesThePlayersStoreAsItWas) {
    const fs::path data = folder_ / "data";
    fs::create_directories(data);
    const std::string file = (data / "settings.db").string();
    {
        engine::Settings& store = engine::Settings::instance();
        ASSERT_TRUE(store.open(file));
        // The has() checks below use the same key spelling. A misspelt key would be absent anyway,
        // and those checks would pass without proving anything.
        ASSERT_TRUE(store.setInt("charpter1_level_best6", 123));
        store.close();
    }
    const LabRun run = runLab({"shot", "--scene", "success", "--chapter", "1", "--level", "6", "--frames", "90",
                               "--data-dir", data.string(), "--out", out_});
    ASSERT_EQ(run.status, 0) << run.err;
    engine::Settings& store = engine::Settings::instance();
    ASSERT_TRUE(store.open(file));
    // The fallback of -1 tells a lost entry from a changed one.
    EXPECT_EQ(store.getInt("charpter1_level_best6", -1), 123) << "the best score the shot read, unbeaten in the store";
    EXPECT_FALSE(store.has("charpter1_level6")) << "no stars booked";
    EXPECT_FALSE(store.has("charpter1_level7")) << "nothing unlocked";
    store.close();
    std::size_t scratch = 0;
    for (const auto& entry : fs::directory_iterator(fs::temp_directory_path())) {
        // rfind with position 0 tests only the start of the name, so this adds 1 for each entry
        // beginning with the prefix and this process's id.
        scratch += entry.path().filename().string().rfind("glimmora-scratch-" + std::to_string(::getpid()), 0) == 0;
    }
    EXPECT_EQ(scratch, 0u) << "the scratch copy goes with the shot";
}

}  // namespace
