#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/texture.h"
#include "engine/services/log.h"
#include "engine/widgets/particle_system.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;

class ParticleTest : public WidgetTest {
protected:
    // Puts the system in the running scene, where director().step() reaches it, and hands it back
    // so that creation and staging fit in one expression. The scene owns it afterwards.
    ParticleSystem* onStage(ParticleSystem* system) {
        scene()->addChild(system);
        return system;
    }

    // One straight-flying particle per emission, with nothing random about it.
    static ParticleConfig plainConfig() {
        // 20 a second living 1 second would keep 20 alive, four times the maximum of 5, so the cap
        // is what limits the count.
        ParticleConfig config;
        config.maxParticles = 5;
        config.emissionRate = 20;
        config.life = 1;
        config.startSize = 4;
        return config;
    }
};

TEST_F(ParticleTest, CountGrowsWithTheClockAndNeverPassesTheMaximum) {
    ParticleSystem* system = onStage(ParticleSystem::createWithConfig(plainConfig()));
    EXPECT_EQ(system->getParticleCount(), 0u);  // nothing before the first frame
    director().step(3);
    EXPECT_EQ(system->getParticleCount(), 1u);  // 20 a second: one every 3 frames
    director().step(3);
    EXPECT_EQ(system->getParticleCount(), 2u);
    std::size_t most = 0;
    // 180 frames are three seconds, enough for particles to die and be replaced. Tracking the peak
    // shows that the cap is reached, not merely respected.
    for (int frame = 0; frame < 180; ++frame) {
        director().step(1);
        most = std::max(most, system->getParticleCount());
        ASSERT_LE(system->getParticleCount(), 5u) << "frame " << frame;
    }
    EXPECT_EQ(most, 5u);
    EXPECT_TRUE(system->isActive());  // no duration: it runs on
}

TEST_F(ParticleTest, AFastEmitterFillsUpToTheMaximumAndNoFurther) {
    ParticleConfig config = plainConfig();
    config.emissionRate = 1000;  // about 17 owed in every frame
    ParticleSystem* system = onStage(ParticleSystem::createWithConfig(config));
    // 1000 / 60 is about 16.7 particles for a single frame, of which 5 find room.
    director().step(1);
    EXPECT_EQ(system->getParticleCount(), 5u);
    runFor(2);  // the first five die and are replaced at once
    EXPECT_EQ(system->getParticleCount(), 5u);
}

// Births that die unborn (no lifespan) at a rate whose interval vanishes next
// to a frame's time: each frame tries a bounded number and goes on.
TEST_F(ParticleTest, BirthsThatCannotLiveAtAnAbsurdRateEndTheFrame) {
    struct Case {
        const char* what;
        float rate;
        float life;
    };
    for (const Case& c : {Case{"no lifespan, huge rate", 1e20f, 0}, Case{"negative lifespan", 1e30f, -1},
                          Case{"no lifespan, ordinary rate", 1000, 0}}) {
        SCOPED_TRACE(c.what);
        ParticleConfig config = plainConfig();
        config.emissionRate = c.rate;
        config.life = c.life;
        ParticleSystem* system = onStage(ParticleSystem::createWithConfig(config));
        director().step(3);
        EXPECT_EQ(system->getParticleCount(), 0u);
        EXPECT_TRUE(system->isActive());
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, AFileThatRunsForeverStaysActiveWithinItsBound) {
    ParticleSystem* system = onStage(ParticleSystem::create("fx/forever.plist"));
    EXPECT_EQ(system->getTotalParticles(), 8);
    EXPECT_FALSE(system->isBlendAdditive());
    // 600 frames, long enough to show that the system neither stops nor drifts from its maximum.
    runFor(10);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 8u);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPath(), "fx/spark.png");  // found beside the file
}

TEST_F(ParticleTest, AFinishedBurstRemovesItselfWhenAsked) {
    Node* layer = addNode();
    ParticleSystem* burst = ParticleSystem::create("fx/burst.plist");
    ParticleSystem* kept = ParticleSystem::create("fx/burst.plist");
    // Both systems play the same file and differ in this flag alone, so the one left in the layer
    // shows that removal has to be asked for.
    burst->setAutoRemoveOnFinish(true);
    layer->addChild(burst);
    layer->addChild(kept);
    EXPECT_TRUE(burst->isBlendAdditive());

    runFor(0.1);  // the duration: emission stops, particles live on
    EXPECT_FALSE(burst->isActive());
    EXPECT_GT(burst->getParticleCount(), 0u);
    EXPECT_EQ(burst->getParent(), layer);

    // 18 frames, where a life of 0.25 seconds takes 15. The checks go through the layer and kept,
    // since burst may be freed once it is removed.
    runFor(0.3);  // past every particle's quarter second of life
    EXPECT_EQ(layer->getChildrenCount(), 1u);
    EXPECT_EQ(layer->getChildren()[0], kept);
    EXPECT_TRUE(kept->isFinished());
    // A finished system can be started again; emission begins anew from its first frame.
    kept->resetSystem();
    EXPECT_TRUE(kept->isActive());
    director().step(2);  // 40 a second: the first one comes in the second frame
    EXPECT_GT(kept->getParticleCount(), 0u);
}

TEST_F(ParticleTest, StopSystemEndsEmissionButLetsParticlesPlayOut) {
    ParticleSystem* system = onStage(ParticleSystem::createWithConfig(plainConfig()));
    // At one particle every 3 frames the maximum of 5 is reached at frame 15. The first was born
    // at frame 3 and lives 60 frames, so none has died by frame 30.
    runFor(0.5);
    const std::size_t before = system->getParticleCount();
    ASSERT_GT(before, 0u);
    system->stopSystem();
    director().step(1);
    // An equal count rules out both a late birth and a clearing of the living particles.
    EXPECT_EQ(system->getParticleCount(), before);
    runFor(1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
}

// Two systems made from one file and stepped together must match exactly, which holds only if
// their random values come out in the same sequence. Random numbers shared between systems would
// break it.
TEST_F(ParticleTest, SameFileSameParticles) {
    ParticleSystem* a = onStage(ParticleSystem::create("fx/burst.plist"));
    ParticleSystem* b = onStage(ParticleSystem::create("fx/burst.plist"));
    runFor(0.1);
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    // At least two are needed, as the spread check at the end compares the first with the second.
    ASSERT_GT(a->getParticleCount(), 1u);
    for (std::size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
        EXPECT_EQ(a->getParticles()[i].size, b->getParticles()[i].size);
    }
    // The spread is real: particles of one burst differ.
    EXPECT_NE(a->getParticles()[0].position, a->getParticles()[1].position);
}

TEST_F(ParticleTest, GravityParticlesFlyAlongTheirAngleAndFall) {
    ParticleConfig config = plainConfig();
    config.maxParticles = 1;
    config.emissionRate = 1000;  // born in the first frame
    config.angle = 90;           // straight up
    config.speed = 100;
    config.gravity = Vec2(0, -100);
    config.finishColor = Color4F{1, 1, 1, 0};
    ParticleSystem* system = onStage(ParticleSystem::createWithConfig(config));
    runFor(0.5);
    ASSERT_EQ(system->getParticleCount(), 1u);
    const Particle& particle = system->getParticles()[0];
    // y = v t - g t^2 / 2 = 50 - 12.5 after half a second, give or take a frame's step.
    EXPECT_NEAR(particle.position.x, 0, 1e-3);
    EXPECT_NEAR(particle.position.y, 37.5, 1.5);
    EXPECT_NEAR(particle.color.a, 0.5, 0.05);  // halfway to transparent
}

// All particles keep the distance 20 and turn with age. Births 3 frames apart are 0.05 seconds, or
// 4.5 degrees at 90 a second, so the first two must be at different places.
TEST_F(ParticleTest, RadiusParticlesCircleTheOrigin) {
    ParticleConfig config = plainConfig();
    config.emitter = ParticleConfig::Emitter::Radius;
    config.startRadius = 20;
    config.rotatePerSecond = 90;
    ParticleSystem* system = onStage(ParticleSystem::createWithConfig(config));
    runFor(0.5);
    ASSERT_GT(system->getParticleCount(), 1u);
    for (const Particle& particle : system->getParticles()) EXPECT_NEAR(particle.position.length(), 20, 1e-3);
    EXPECT_NE(system->getParticles()[0].position, system->getParticles()[1].position);
}

TEST_F(ParticleTest, TheTextureCanBeReplacedByAPicture) {
    ParticleSystem* system = ParticleSystem::create("fx/burst.plist");
    // Goes through the texture cache, which keeps its own hold on the picture; the system has to
    // give back this same texture, not the one from its file.
    Texture* piece = TextureCache::instance().addImage("ui/dial.png");
    ASSERT_NE(piece, nullptr);
    system->setTexture(piece);
    EXPECT_EQ(system->getTexture(), piece);
}

TEST_F(ParticleTest, AMissingOrMalformedFileGivesAnIdleSystemAndOneLogLine) {
    // The first file does not exist, the second does but is not a property list.
    for (const std::string file : {"fx/nowhere.plist", "fx/fly.csb"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        ParticleSystem* system = ParticleSystem::create(file);
        ASSERT_NE(system, nullptr);
        scene()->addChild(system);
        // A reset starts a normal system again, but one without a usable config has to stay idle
        // and must not log a second time.
        system->resetSystem();
        runFor(1);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(file), std::string::npos);
    }
}

// --- the particle file reader ---

std::string plist(const std::string& body) { return "<plist version=\"1.0\">" + body + "</plist>"; }

TEST(ParticleConfigReader, RejectsFilesWithoutAUsableMaximum) {
    // Every text is a valid property list, so the refusal must come from the config reader and not
    // the parser. The last case is a string that number parsing may well accept, which is why
    // being a number is not enough and the value must be finite too.
    const std::pair<const char*, std::string> cases[] = {
        {"root is an array", plist("<array><integer>1</integer></array>")},
        {"maximum missing", plist("<dict><key>duration</key><real>1</real></dict>")},
        {"maximum not a number", plist("<dict><key>maxParticles</key><string>many</string></dict>")},
        {"maximum negative", plist("<dict><key>maxParticles</key><real>-3</real></dict>")},
        {"maximum absurd", plist("<dict><key>maxParticles</key><real>1e9</real></dict>")},
        {"maximum not finite", plist("<dict><key>maxParticles</key><string>nan</string></dict>")},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        const auto root = parsePropertyList(text);
        ASSERT_TRUE(root);
        std::string error;
        EXPECT_FALSE(particleConfigFromPlist(*root, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(ParticleConfigReader, BadValuesFallBackToDefaultsAndRateFollowsLife) {
    const auto root = parsePropertyList(
        plist("<dict><key>maxParticles</key><integer>30</integer>"
              "<key>particleLifespan</key><real>1.5</real>"
              "<key>speed</key><string>fast</string>"
              "<key>angle</key><string>inf</string>"
              "<key>emitterType</key><real>1</real>"
              "<key>finishColorAlpha</key><real>0.25</real></dict>"));
    ASSERT_TRUE(root);
    std::string error;
    const auto config = particleConfigFromPlist(*root, error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->maxParticles, 30);
    EXPECT_FLOAT_EQ(config->emissionRate, 20);  // enough to keep the maximum alive
    EXPECT_EQ(config->speed, 0);
    EXPECT_EQ(config->angle, 0);
    EXPECT_EQ(config->emitter, ParticleConfig::Emitter::Radius);
    EXPECT_FLOAT_EQ(config->finishColor.a, 0.25f);
    EXPECT_FLOAT_EQ(config->finishColor.r, 1);
    EXPECT_LT(config->duration, 0);  // runs until stopped
}

}  // namespace
