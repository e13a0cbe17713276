/*
 * Checks when the texture cache calls its added listener: on a real addition, whether asked for
 * directly or by a loading sheet, and not on a repeat or a failure. The fixture empties the shared
 * caches, then records the path of every texture the listener hears of in told_, which the tests
 * compare with what they added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine_fixture.h"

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
        // A picture left over from an earlier test would be found in the cache and never reported,
        // so both caches are emptied before the listener goes in.
        TextureCache::instance().removeAll();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().setAddedListener([this](const Texture& texture) { told_.push_back(texture.getPath()); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to be gone before the fixture is
        // destroyed.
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
    // setLogSink returns the sink it replaces, which is put back once the two failing additions
    // have been made.
    const LogSink quiet = setLogSink([](const std::string&) {});
    ASSERT_NE(TextureCache::instance().addImage("picture.png"), nullptr);
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(TextureCache::instance().addImage("no_such.png"), nullptr);
    EXPECT_EQ(TextureCache::instance().addImage("sheet.plist"), nullptr) << "not a picture";
    setLogSink(quiet);
    EXPECT_EQ(told_, std::vector<std::string>{"picture.png"});

    TextureCache::instance().removeAll();
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(told_.size(), 2u) << "added again after the cache was emptied";
}

TEST_F(TextureListener, HearsOfASheetsPictureAsTheSheetLoads) {
    ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile("sheet.plist"));
    ASSERT_EQ(told_.size(), 1u);
    EXPECT_NE(told_[0].find(".png"), std::string::npos);

    TextureCache::instance().setAddedListener(nullptr);
    // Emptying the cache makes the next call a true addition; otherwise an unchanged count could
    // just mean the picture was already cached.
    TextureCache::instance().removeAll();
    TextureCache::instance().addImage("picture.png");
    EXPECT_EQ(told_.size(), 1u) << "an empty listener stops the telling";
}

}  // namespace
