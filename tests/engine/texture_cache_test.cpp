/*
 * Checks when the texture cache announces a picture and when it reads a file again. One group
 * loads fixed fixture files and records each path the listener is given; the other writes its own
 * small pictures and sheets to a temporary folder, changes them and loads them again. Both work on
 * shared caches and search paths, so each test starts with emptied caches, and teardown empties
 * them again and restores the paths. Emptying the caches between loads matters, because a picture
 * still cached is not announced again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine_fixture.h"

#include <unistd.h>

namespace {

using namespace engine;

// The cache's listener is how a renderer learns of a picture early enough to
// decode it before it is drawn.
class TextureListener : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        saved_ = Files::instance().searchPaths();
        Files::instance().setSearchPaths({std::string(GLIMMORA_FIXTURES) + "/engine"});
        // Emptied before the listener is set, so that pictures left by an earlier test can neither
        // hide an addition nor put anything in told_.
        TextureCache::instance().removeAll();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().setAddedListener([this](const Texture& texture) { told_.push_back(texture.getPath()); });
    }
    void TearDown() override {
        // The listener holds a pointer to this test object, and the cache outlives it, so it is
        // removed before anything else.
        TextureCache::instance().setAddedListener(nullptr);
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        Files::instance().setSearchPaths(saved_);
        EngineTest::TearDown();  // drains the textures the cache let go
    }

    std::vector<std::string> told_;

private:
    std::vector<std::string> saved_;
};

TEST_F(TextureListener, HearsOfEachPictureOnceWhenFirstAddedAndNotOfMissingOnes) {
    // setLogSink hands back the sink it replaces; it is kept so that the expected complaints stay
    // out of the output and the old sink can return afterwards.
    const LogSink quiet = setLogSink([](const std::string&) {});
    ASSERT_NE(TextureCache::instance().addImage("picture.png"), nullptr);
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(TextureCache::instance().addImage("no_such.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("sheet.plist"), nullptr) << "not a picture";
    setLogSink(quiet);
    // Four requests give one entry: the first adds the picture, the second finds it cached, and
    // the two failures are not announced.
    EXPECT_EQ(told_, std::vector<std::string>{"picture.png"});

    TextureCache::instance().removeAll();
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(told_.size(), 2u) << "added again after the cache was emptied";
}

TEST_F(TextureListener, HearsOfASheetsPictureAsTheSheetLoads) {
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    ASSERT_EQ(told_.size(), 1u);
    // Nothing here asks for the picture itself, so the one entry comes from loading the sheet.
    EXPECT_NE(told_[0].find(".png"), std::string::npos);

    TextureCache::instance().setAddedListener(nullptr);
    TextureCache::instance().removeAll();
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(told_.size(), 1u) << "an empty listener stops the telling";
}

// Levels load their sheets again after the caches are emptied; what was read
// before stands only while the file is as it was.
class ReloadedFiles : public enginetest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes running at the same time out of each other's folder.
        folder_ = std::filesystem::temp_directory_path() / ("glimmora_reload_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        saved_ = Files::instance().searchPaths();
        Files::instance().setSearchPaths({folder_.string()});
        emptyCaches();
    }
    void TearDown() override {
        emptyCaches();
        Files::instance().setSearchPaths(saved_);
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }

    // Clears frames and textures together, so the next load has to go through the files' names
    // again, as at a level start.
    static void emptyCaches() {
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
    }

    // A picture header of the given size: all the cache reads of it.
    void writePicture(const std::string& name, int width, int height) {
        // The length 16 is given because the text holds zero bytes: 8 of signature, 4 of chunk
        // length (13) and 4 of chunk name.
        std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Each size is written as four bytes, highest first: 640 becomes 00 00 02 80.
        for (const int value : {width, height})
            for (const int shift : {24, 16, 8, 0}) bytes.push_back(char((value >> shift) & 0xff));
        // Five bytes of picture format, then a checksum left at zero. The file is 16 + 8 + 9 = 33
        // bytes whatever the size, which the same-length test below depends on.
        bytes.append(std::string("\x08\x06\0\0\0\0\0\0\0", 9));
        write(name, bytes);
    }

    // Writes a sheet with one 2 by 2 frame. The names go into the XML unescaped, so they must not
    // contain characters such as & or <.
    void writeSheet(const std::string& name, const std::string& picture, const std::string& frame) {
        write(name, "<plist version=\"1.0\"><dict><key>frames</key><dict><key>" + frame +
                        "</key><dict><key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>"
                        "<key>metadata</key><dict><key>textureFileName</key><string>" +
                        picture + "</string></dict></dict></plist>");
    }

    void write(const std::string& name, const std::string& bytes) {
        // Replaces any earlier file. The temporary stream closes at the end of the statement, so
        // the bytes are written out before the next load, and binary mode keeps the line ends in
        // the picture signature unchanged.
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    std::filesystem::path folder_;

private:
    std::vector<std::string> saved_;
};

TEST_F(ReloadedFiles, AChangedPictureOrSheetIsReadAgainAndAGoneOneIsMissing) {
    writePicture("art.png", 4, 4);
    writeSheet("art.plist", "art.png", "old.png");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("art.plist"));
    ASSERT_NE(TextureCache::instance().getTextureForKey("art.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("art.png")->getPixelsWide(), 4);

    emptyCaches();
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("art.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("old.png")) << "the same file loads the same frames";

    emptyCaches();
    writePicture("art.png", 640, 2);
    // The new frame name is ten characters longer, so the sheet changes in length as well as in
    // content.
    writeSheet("art.plist", "art.png", "renamed_frame.png");
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("art.plist"));
    EXPECT_TRUE(SpriteFrameCache::instance().hasFrame("renamed_frame.png"));
    // The old name must be gone: the new sheet replaces what was read before and is not merged
    // with it.
    EXPECT_FALSE(SpriteFrameCache::instance().hasFrame("old.png"));
    ASSERT_NE(TextureCache::instance().getTextureForKey("art.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("art.png")->getPixelsWide(), 640);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("art.png")->getPixelsHigh(), 2);

    // Both files were read successfully earlier, so this shows that remembered contents are not
    // served once the file is gone.
    emptyCaches();
    std::filesystem::remove(folder_ / "art.png");
    std::filesystem::remove(folder_ / "art.plist");
    const LogSink quiet = setLogSink([](const std::string&) {});
    EXPECT_EQ(TextureCache::instance().addImage("art.png"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::instance().addSpriteFramesWithFile("art.plist"));
    setLogSink(quiet);
}

// A picture redrawn at a new size keeps its file's length: the write time
// alone tells the cache to read it again at the next level start.
TEST_F(ReloadedFiles, APictureRewrittenToTheSameLengthIsReadAgain) {
    writePicture("art.png", 4, 4);
    const std::filesystem::file_time_type then = std::filesystem::last_write_time(folder_ / "art.png");
    ASSERT_NE(TextureCache::instance().addImage("art.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().getTextureForKey("art.png")->getPixelsWide(), 4);

    emptyCaches();
    writePicture("art.png", 9, 4);
    // The time is set by hand because two quick writes could get the same stamp on a coarse file
    // clock. The step is one millisecond, so comparing whole seconds would usually miss the
    // change.
    std::filesystem::last_write_time(folder_ / "art.png", then + std::chrono::milliseconds(1));
    ASSERT_NE(TextureCache::instance().addImage("art.png"), nullptr);
    // A width of 4 here would mean the earlier reading was used again.
    EXPECT_EQ(TextureCache::instance().getTextureForKey("art.png")->getPixelsWide(), 9);
}

}  // namespace
