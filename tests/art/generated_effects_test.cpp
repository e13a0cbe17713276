// The fonts, particle files and timelines the generator draws into the
// build's asset folder, read back with the engine's own readers, as the game
// would read them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/ref.h"
#include "engine/core/director.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame_cache.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/timeline.h"

namespace {

using namespace engine;

// Loads each generated asset through the engine and looks at what it becomes: labels, particle
// systems and timeline nodes. The tables of fonts, particles and timelines drive the tests, so an
// asset is covered by giving it a row. The fixture must point the file search at the asset folder,
// load the sheets and start a scene before a test body runs. The loading tests clear the captured
// log before each asset and expect it to be empty afterwards, and tear-down checks that no engine
// object is left alive.
const char* const kSheets[] = {
    "glimmora1-kivo-yuansu.plist",  "glimmora1-kivo-border.plist", "glimmora1-num-kivo.plist",
    "glimmora1-kivo-barrier.plist", "glimmora1-kivo-chp.plist",    "glimmora1-kivo-chp2.plist",
    "csb_effect1/effect.plist",
};

// Every font the game names, with every character its labels show.
struct FontCase {
    const char* file;
    // One glyph quad is expected for each byte of this text, spaces included, so it must stay
    // plain ASCII.
    const char* shows;
};
const FontCase kFonts[] = {
    {"fnt/a.fnt", "0123456789"},
    {"fnt/b.fnt", "0123456789-"},
    {"fnt/c.fnt", "0123456789"},
    {"fnt/d.fnt", "0123456789"},
    {"fnt/t.fnt", "0123456789"},
    {"fnt/b1.fnt", "0123456789-"},
    {"fnt/e.fnt", "0123456789"},
    {"fnt/e1.fnt", "0123456789"},
    {"fnt/score_green.fnt", "0123456789"},
    {"fnt/score_red.fnt", "0123456789"},
    {"fnt/score_yellow.fnt", "0123456789"},
    {"fnt/score_purple.fnt", "0123456789"},
    {"fnt/score_blue.fnt", "0123456789"},
    {"fnt/words.fnt", "Reach 0123456789 New best! Out of moves time Touch to start Level goal"},
};

// Bursts play once and go; the loading swirl and the map's sparkle run on.
struct ParticleCase {
    const char* file;
    bool burst;
};
// The burst test matches systems to these rows by position, so it creates them in this same order.
const ParticleCase kParticles[] = {
    {"play_effect_particle_loading.plist", false},
    {"play_effect_particle_ditu_star.plist", false},
    {"csb_effect1/particle_zhangaiwu_01.plist", true},
    {"particle_xingxing_star.plist", true},
};

// How a timeline must end: faded out (the game removes it then), on the
// blocker it stands for at rest (the blocker shows again in its place), or
// where it began (it loops).
enum class Ending { FadedOut, BlockerAtRest, Loops };
struct TimelineCase {
    // An owning string, unlike the other tables, because many of the names are put together at run
    // time from a colour.
    std::string file;
    Ending ending;
};

std::vector<TimelineCase> timelineCases() {
    std::vector<TimelineCase> cases;
    // Five colours with three effects each make 15 cases; the lists below bring the total to 24.
    for (const std::string colour : {"green", "red", "yellow", "purple", "blue"}) {
        cases.push_back({"csb_effect1/effect_yuansuxiaochu_" + colour + ".csb", Ending::FadedOut});
        cases.push_back({"csb_effect1/effect_shubaozha_" + colour + ".csb", Ending::FadedOut});
        cases.push_back({"csb_effect1/effect_same_exp_" + colour + ".csb", Ending::FadedOut});
    }
    for (const char* file : {"csb_effect1/effect_time_bomb.csb", "csb_effect1/effect_bomb.csb",
                             "csb_effect1/effect_same_exp.csb", "csb_effect1/effect_hecheng.csb"})
        cases.push_back({file, Ending::FadedOut});
    cases.push_back({"csb_effect1/effect_door.csb", Ending::Loops});
    for (const char* file : {"moveable_a.csb", "moveable_b.csb", "virus.csb", "virus_shooter.csb"})
        cases.push_back({file, Ending::BlockerAtRest});
    return cases;
}

// showsBlocker uses these names to tell the blocker itself, which must end at rest, from the other
// sprites of its timeline, which must fade.
const char* const kBlockerFrames[] = {"moveable.png", "moveableX.png", "virus.png", "virus_shooter.png"};

// The engine pointed at the build's asset folder with every sheet loaded, a
// running scene, and the log collected.
class GeneratedArt : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::is_directory(GLIMMORA_BUILD_ASSETS))
            << "no generated assets at " << GLIMMORA_BUILD_ASSETS << "; build the glimmora_assets target";
        // The reset comes before the count, so that objects the Director still holds from earlier
        // work are not taken into the baseline.
        Director::instance().reset();
        baseline_ = Ref::liveCount();
        savedPaths_ = Files::instance().searchPaths();
        // Replaces the whole search list, so an asset missing from the build folder cannot be
        // found through one of the earlier paths.
        Files::instance().setSearchPaths({GLIMMORA_BUILD_ASSETS});
        for (const char* sheet : kSheets)
            ASSERT_TRUE(SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) << sheet;
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        // Messages from the set-up are dropped here, so the tests see only those their own loading
        // causes.
        log_.clear();
    }
    void TearDown() override {
        // The order matters: the scene goes first, then the frames and textures the caches hold,
        // and only then is the count compared. The baseline was taken before the sheets were
        // loaded, so counting with the caches still filled would report their contents as leaks.
        Director::instance().reset();
        SpriteFrameCache::instance().removeAll();
        TextureCache::instance().removeAll();
        Files::instance().setSearchPaths(savedPaths_);
        EXPECT_EQ(Ref::liveCount(), baseline_) << "objects outlived the Director reset";
    }

    Scene* scene() const { return scene_; }
    LogCapture log_;

private:
    Scene* scene_ = nullptr;
    std::vector<std::string> savedPaths_;
    std::size_t baseline_ = 0;
};

// Comparing this text with an empty string makes a failed check print the messages themselves, not
// just their number.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Every sprite under `root`, depth first.
void forEachSprite(Node* root, const std::function<void(Sprite&)>& visit) {
    // The root itself is not visited, only what lies below it, each parent before its children. An
    // unchanged tree gives the same order on every walk, which lets the ending test pair sprites
    // by index.
    for (Node* child : root->getChildren()) {
        if (auto* sprite = dynamic_cast<Sprite*>(child)) visit(*sprite);
        forEachSprite(child, visit);
    }
}

// How much of a sprite shows: nothing when hidden, else its opacity times its size.
float presence(const Sprite& sprite) {
    if (!sprite.isVisible()) return 0;
    // Half opacity at half scale gives about 0.25. The larger axis counts, so a sprite squashed
    // flat on one axis still shows, and the absolute value makes mirrored sprites count too. Only
    // the sprite's own values enter, not those of its parents.
    return float(sprite.getOpacity()) / 255.0f * std::max(std::abs(sprite.getScaleX()), std::abs(sprite.getScaleY()));
}

bool showsBlocker(const Sprite& sprite) {
    const SpriteFrame* frame = sprite.getSpriteFrame();
    // Frames are compared by address, so this relies on the sprite using the very frame object
    // held in the cache. A sprite without a frame is no blocker.
    for (const char* name : kBlockerFrames)
        if (frame && frame == SpriteFrameCache::instance().getSpriteFrameByName(name)) return true;
    return false;
}

TEST_F(GeneratedArt, EveryFontReadsWithItsPagePictureAndEveryCharacterItsLabelsShow) {
    for (const FontCase& font : kFonts) {
        SCOPED_TRACE(font.file);
        log_.clear();
        Label* label = Label::createWithBMFont(font.file, font.shows);
        scene()->addChild(label);
        EXPECT_TRUE(label->hasFont());
        EXPECT_EQ(joined(log_.lines()), "");
        // A fatal check, as are the ones on the page below: the first font to fail one ends the
        // test and later fonts are not tried.
        ASSERT_EQ(label->getGlyphQuads().size(), std::string(font.shows).size());

        // The label does not give the page size and advances used here, so the font is also loaded
        // directly.
        const std::shared_ptr<const LoadedFont> loaded = loadBitmapFont(font.file);
        ASSERT_NE(loaded, nullptr);
        // With exactly one page allowed, looking at page 0 covers the whole font.
        ASSERT_EQ(loaded->pageAssets.size(), 1u);
        const Texture* page = label->getPageTexture(0);
        ASSERT_NE(page, nullptr);
        // Glyph rectangles are in the page's pixels: a page of another size would show the wrong pieces.
        EXPECT_EQ(page->getContentSize(), loaded->font.pageSize);
        // Counters must not wobble as their numbers change.
        const int digitAdvance = loaded->font.glyph(U'0')->xAdvance;
        for (char32_t digit = U'1'; digit <= U'9'; ++digit) EXPECT_EQ(loaded->font.glyph(digit)->xAdvance, digitAdvance);
    }
}

TEST_F(GeneratedArt, EveryParticleFileReadsWithItsTexture) {
    for (const ParticleCase& particles : kParticles) {
        SCOPED_TRACE(particles.file);
        log_.clear();
        ParticleSystem* system = ParticleSystem::create(particles.file);
        EXPECT_EQ(joined(log_.lines()), "");
        EXPECT_GT(system->getTotalParticles(), 0);
        EXPECT_NE(system->getTexture(), nullptr);
    }
}

TEST_F(GeneratedArt, BurstsFinishSoonAndTheSparklesRunOn) {
    std::vector<ParticleSystem*> systems;
    for (const ParticleCase& particles : kParticles) {
        systems.push_back(ParticleSystem::create(particles.file));
        scene()->addChild(systems.back());
    }
    // All systems run in the one scene, so this single call advances them together.
    Director::instance().step(90);  // 1.5 s
    for (std::size_t i = 0; i < systems.size(); ++i) {
        SCOPED_TRACE(kParticles[i].file);
        if (kParticles[i].burst) {
            EXPECT_TRUE(systems[i]->isFinished());
        } else {
            // Being active is not enough: a system that is switched on but has nothing in the air
            // after 90 steps fails the next check.
            EXPECT_TRUE(systems[i]->isActive());
            EXPECT_GT(systems[i]->getParticleCount(), 0u);
        }
    }
}

TEST_F(GeneratedArt, EveryTimelineLoadsWithEveryFrameItDrawsAndLastsAsItShould) {
    for (const TimelineCase& timeline : timelineCases()) {
        SCOPED_TRACE(timeline.file);
        log_.clear();
        const LoadedTimeline loaded = Timeline::load(timeline.file);
        scene()->addChild(loaded.node);
        EXPECT_EQ(joined(log_.lines()), "");
        // The visitor never runs for a timeline without sprites, so without this count an empty
        // one would pass.
        int sprites = 0;
        forEachSprite(loaded.node, [&](Sprite& sprite) {
            ++sprites;
            EXPECT_NE(sprite.getSpriteFrame(), nullptr);
        });
        EXPECT_GT(sprites, 0);
        // At 60 frames a second the limits mean 18 to 48 frames for a timeline that ends: 18 gives
        // 0.3 s and passes, 17 gives about 0.28 s and fails. A looping one needs at least 30
        // frames and has no upper limit.
        const double seconds = loaded.action->getFrameCount() / 60.0;
        if (timeline.ending == Ending::Loops) {
            EXPECT_GE(seconds, 0.5);
        } else {
            EXPECT_GE(seconds, 0.3);
            EXPECT_LE(seconds, 0.8);
        }
    }
}

TEST_F(GeneratedArt, EveryTimelineEndsCleanly) {
    for (const TimelineCase& timeline : timelineCases()) {
        SCOPED_TRACE(timeline.file);
        const LoadedTimeline loaded = Timeline::load(timeline.file);
        scene()->addChild(loaded.node);
        std::vector<float> first;
        // The opening pose is recorded before jumping to the last frame, since both are read from
        // the same sprites. Only the looping case compares the two.
        loaded.action->gotoFrameAndPause(0);
        forEachSprite(loaded.node, [&](Sprite& sprite) { first.push_back(presence(sprite)); });
        loaded.action->gotoFrameAndPause(loaded.action->getLastFrame());
        std::size_t index = 0;
        forEachSprite(loaded.node, [&](Sprite& sprite) {
            const float last = presence(sprite);
            switch (timeline.ending) {
                // At full scale the limit falls between opacity 5, about 0.0196, and opacity 6,
                // about 0.0235. A sprite that is hidden or shrunk to nothing passes as well.
                case Ending::FadedOut: EXPECT_LT(last, 0.02f) << "sprite " << sprite.getName() << " still shows"; break;
                case Ending::BlockerAtRest:
                    // The blocker must end exactly upright, unscaled, opaque and at its parent's
                    // origin, since any offset would show as a jump when the board's own blocker
                    // takes over.
                    if (showsBlocker(sprite)) {
                        EXPECT_EQ(sprite.getPosition(), Vec2(0, 0)) << sprite.getName();
                        EXPECT_FLOAT_EQ(sprite.getScaleX(), 1) << sprite.getName();
                        EXPECT_FLOAT_EQ(sprite.getScaleY(), 1) << sprite.getName();
                        EXPECT_FLOAT_EQ(sprite.getRotation(), 0) << sprite.getName();
                        EXPECT_EQ(sprite.getOpacity(), 255) << sprite.getName();
                    } else {
                        EXPECT_LT(last, 0.02f) << "sprite " << sprite.getName() << " still shows";
                    }
                    break;
                case Ending::Loops:
                    // One frame's step at most, so the jump back to the start is not seen.
                    EXPECT_NEAR(last, first[index], 0.05f) << "sprite " << sprite.getName();
                    break;
            }
            // Counts every sprite whatever the ending, so that the index stays in step with the
            // walk that filled the opening values.
            ++index;
        });
    }
}

}  // namespace
