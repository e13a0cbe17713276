/*
 * Checks how picture sizes are read from raw bytes and how sheets and single pictures become
 * frames, textures and sprites. The size tests feed byte strings straight to the reader, while the
 * others load fixture files by name through the shared file service and caches. A sheet is loaded
 * first, its frames are then looked up by name, and sprites are built from those frames. Bad input
 * must give a null, an empty result or false, and where the log is captured the tests also check
 * what it says.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/image_info.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

class Pictures : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The search paths belong to a shared instance, so the old list is kept and put back in
        // TearDown; otherwise later tests would look for their files in this folder.
        savedPaths_ = Files::instance().searchPaths();
        Files::instance().setSearchPaths({std::string(GLIMMORA_FIXTURES) + "/engine"});
    }
    void TearDown() override {
        Files::instance().setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

    static SpriteFrameCache& frames() { return SpriteFrameCache::instance(); }

private:
    std::vector<std::string> savedPaths_;
};

// Takes ints so that values above 127 and computed ones such as height >> 8 can stand in the
// braces without a narrowing error; each is cut to one char.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(char(v));
    return out;
}

// A JPEG header as cameras write it: APP0, a quantisation table, then the
// progressive frame header with the size, padded with a fill byte.
std::string jpegHeader(int width, int height) {
    std::string data = bytes({0xFF, 0xD8});
    // The explicit length 5 keeps the zero byte that ends the JFIF tag. The segment length 0x0010
    // counts itself: 2 + 5 + 9 = 16.
    data += bytes({0xFF, 0xE0, 0x00, 0x10}) + std::string("JFIF\0", 5) + bytes({1, 1, 0, 0, 1, 0, 1, 0, 0});
    data += bytes({0xFF, 0xDB, 0x00, 0x43, 0x00}) + std::string(64, '\x01');
    // Height comes before width, high byte first: 1025 is written as 04 01 and 300 as 01 2C. Both
    // sizes need two bytes and differ, so a reader that swaps bytes or sides fails the test.
    data += bytes({0xFF, 0xFF, 0xC2, 0x00, 0x11, 0x08, height >> 8, height & 0xFF, width >> 8, width & 0xFF, 3});
    data += std::string(9, '\x11');
    data += bytes({0xFF, 0xDA});
    return data;
}

TEST(ImageInfo, ReadsPngAndJpegSizesAndRejectsAnythingElse) {
    const std::string png = Files::instance().readText(std::string(GLIMMORA_FIXTURES) + "/engine/picture.png");
    ASSERT_FALSE(png.empty());
    const auto pngInfo = readImageInfo(png);
    ASSERT_TRUE(pngInfo);
    EXPECT_EQ(pngInfo->width, 37);
    EXPECT_EQ(pngInfo->height, 21);

    const auto jpegInfo = readImageInfo(jpegHeader(300, 1025));
    ASSERT_TRUE(jpegInfo);
    EXPECT_EQ(jpegInfo->width, 300);
    EXPECT_EQ(jpegInfo->height, 1025);

    EXPECT_FALSE(readImageInfo(""));
    // These 20 bytes hold the 8-byte signature, the chunk's length and name, and the width, but
    // not the height.
    EXPECT_FALSE(readImageInfo(png.substr(0, 20)));                    // cut inside the header
    // The segments before the frame header take 2 + 18 + 69 = 89 bytes, so 95 bytes end just
    // before the height.
    EXPECT_FALSE(readImageInfo(jpegHeader(300, 1025).substr(0, 95)));  // cut before the frame header
    EXPECT_FALSE(readImageInfo("GIF89a......................"));
    // A segment length includes its own two bytes, so 0 is invalid, and a reader that stepped by
    // it would not move past the field.
    EXPECT_FALSE(readImageInfo(bytes({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x00})));  // a segment length of 0
}

TEST_F(Pictures, SheetFramesCarryTheirRectanglesRotationAndOriginalSize) {
    LogCapture log;
    ASSERT_TRUE(frames().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(frames().frameCount(), 2u);

    SpriteFrame* candy = frames().getSpriteFrameByName("candy0.png");
    ASSERT_NE(candy, nullptr);
    EXPECT_EQ(candy->getRect(), Rect(2, 2, 40, 28));
    EXPECT_FALSE(candy->isRotated());
    EXPECT_EQ(candy->getOffset(), Vec2(1, -1));
    EXPECT_EQ(candy->getOriginalSize(), Size(44, 30));
    ASSERT_NE(candy->getTexture(), nullptr);
    EXPECT_EQ(candy->getTexture()->getPath(), "sheet_pixels.png");
    EXPECT_EQ(candy->getTexture()->getPixelsWide(), 64);

    SpriteFrame* stick = frames().getSpriteFrameByName("stick.png");
    ASSERT_NE(stick, nullptr);
    EXPECT_TRUE(stick->isRotated());
    // The rectangle keeps the upright size. In the 64-pixel-wide sheet the turned picture takes 18
    // across and 26 down: 44 + 18 = 62 fits, where 44 + 26 = 70 would not.
    EXPECT_EQ(stick->getRect(), Rect(44, 2, 26, 18));
    EXPECT_EQ(stick->getTexture(), candy->getTexture());  // one texture per sheet

    Sprite* sprite = Sprite::createWithSpriteFrameName("candy0.png");
    ASSERT_NE(sprite, nullptr);
    // The sprite takes the original 44 by 30, not the trimmed 40 by 28, so trimming a picture does
    // not change its layout.
    EXPECT_EQ(sprite->getContentSize(), Size(44, 30));
    sprite->setSpriteFrame("stick.png");
    EXPECT_EQ(sprite->getContentSize(), Size(26, 18));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    // An unknown name leaves the current frame in place, while creating a sprite from one gives
    // null.
    sprite->setSpriteFrame("no-such.png");
    EXPECT_EQ(sprite->getSpriteFrame(), stick);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such.png"), nullptr);
}

TEST_F(Pictures, OlderSheetKeysAndTheDefaultPictureNameAreUnderstood) {
    LogCapture log;
    ASSERT_TRUE(frames().addSpriteFramesWithFile("old_keys.plist"));
    SpriteFrame* digit = frames().getSpriteFrameByName("digit0.png");
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->getRect(), Rect(0, 4, 12, 16));
    // The frame is 12 wide within an original 13, and the one trimmed column moves the centre by
    // half a pixel.
    EXPECT_EQ(digit->getOffset(), Vec2(0.5f, 0));
    EXPECT_EQ(digit->getOriginalSize(), Size(13, 16));
    // No metadata: the picture is the sheet's name with .png, absent here.
    EXPECT_EQ(digit->getTexture(), nullptr);
    // A missing picture does not fail the sheet: its frames are added without a texture and one
    // line is logged.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("old_keys.png"));
}

struct BadSheetCase {
    const char* name;
    const char* file;
};

class BadSheet : public Pictures, public ::testing::WithParamInterface<BadSheetCase> {};

TEST_P(BadSheet, LogsOneLineNamingTheFileAndAddsNothing) {
    LogCapture log;
    EXPECT_FALSE(frames().addSpriteFramesWithFile(GetParam().file));
    // The count covers the whole cache, so this also needs it to be empty when the test starts.
    EXPECT_EQ(frames().frameCount(), 0u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(GetParam().file));
}

// The last argument turns each case's name into the test's suffix, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Files, BadSheet,
                         ::testing::Values(BadSheetCase{"Missing", "missing.plist"},
                                           BadSheetCase{"Truncated", "truncated.plist"},
                                           BadSheetCase{"MalformedFrame", "bad_frame.plist"},
                                           BadSheetCase{"NotAPropertyList", "picture.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pictures, SpritesFromPictureFilesTakeThePictureSize) {
    Sprite* sprite = Sprite::create("picture.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(37, 21));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 37, 21));
    // Sprite and cache share one texture object, which is why the aliasing set through the sprite
    // shows up in the cache below.
    EXPECT_EQ(sprite->getTexture(), TextureCache::instance().addImage("picture.png"));
    sprite->getTexture()->setAliasTexParameters();
    EXPECT_TRUE(TextureCache::instance().getTextureForKey("picture.png")->isAliased());

    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    // Capture starts after the missing picture, so the line checked below can only come from the
    // sheet file.
    LogCapture log;
    EXPECT_EQ(Sprite::create("sheet.plist"), nullptr);  // a file that is no picture
    EXPECT_TRUE(log.contains("sheet.plist"));
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
}

}  // namespace
