/*
 * Checks that redrawing just the damaged part of a window gives the same pixels as drawing the
 * whole tree. The fixture draws a small scene once into a kept surface and remembers the survey of
 * that frame. A test changes the tree and calls showChanges, which surveys again, compares with
 * the remembered survey and redraws the rectangle that differs. matchesAFreshDraw then draws the
 * same tree into a second surface and compares the two pixel by pixel. The remembered survey must
 * always describe what the kept surface shows, or the next damage would be wrong.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/backend/sdl/frame_survey.h"
#include "engine/backend/sdl/tree_renderer.h"
#include "engine/core/layer.h"
#include "engine/services/files.h"
#include "engine/widgets/label.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

constexpr int kWidth = 240, kHeight = 400;  // half the design size
const Size kDesign(480, 800);

// A window's pixels kept between frames, as the desktop window keeps them:
// drawn whole once, then only where a survey says the picture changed.
class PartialRedraw : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        savedPaths_ = Files::instance().searchPaths();
        Files::instance().setSearchPaths({std::string(GLIMMORA_FIXTURES) + "/engine/widgets/fnt"});
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        tree_.emplace(renderer_, surface_->format->format);
        backdrop_ = LayerColor::create(Color4B{20, 40, 60, 255});
        scene()->addChild(backdrop_, -10);
        for (int i = 0; i < 3; ++i) {
            // The boxes are translucent (alpha 200), so where two overlap the pixels depend on
            // which is drawn last. They start apart: 80 wide and 110 from one to the next.
            LayerColor* box = LayerColor::create(Color4B{Uint8(200 - 60 * i), Uint8(60 * i), 90, 200}, 80, 80);
            box->setPosition(60.0f + 110.0f * float(i), 300.0f + 40.0f * float(i));
            scene()->addChild(box, i);
            boxes_[i] = box;
        }
        label_ = Label::createWithBMFont("digits.fnt", "20");
        label_->setPosition(240, 100);
        scene()->addChild(label_, 4);
        // The survey and the whole draw see the same tree, which makes this the baseline for the
        // first showChanges.
        shown_ = tree_->survey(scene(), kDesign);
        tree_->draw(scene(), kDesign);
        // SDL may queue draw commands; the flush makes them reach the surface before its pixels
        // are read.
        SDL_RenderFlush(renderer_);
    }
    void TearDown() override {
        // The tree renderer works through renderer_, and renderer_ draws into surface_, so they go
        // in that order.
        tree_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        Files::instance().setSearchPaths(savedPaths_);
        EngineTest::TearDown();
    }

    // Redraws what changed since the last frame shown; the rectangle redrawn.
    std::optional<SDL_Rect> showChanges() {
        FrameSurvey now = tree_->survey(scene(), kDesign);
        const std::optional<SDL_Rect> damage = FrameSurvey::damage(shown_, now);
        // Without damage nothing is drawn, and the kept pixels stay as they were.
        if (damage) tree_->drawArea(scene(), kDesign, *damage);
        SDL_RenderFlush(renderer_);
        // Replaced after the comparison, so the next call reports just the changes made from here
        // on.
        shown_ = std::move(now);
        return damage;
    }

    // Whether the kept pixels are those of the whole tree drawn afresh.
    ::testing::AssertionResult matchesAFreshDraw() {
        SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(fresh);
        {
            // The inner scope ends the tree renderer before its SDL renderer is destroyed.
            TreeRenderer tree(renderer, fresh->format->format);
            tree.draw(scene(), kDesign);
            SDL_RenderFlush(renderer);
        }
        int differing = 0;
        for (int y = 0; y < kHeight; ++y) {
            // Rows are found through the pitch, since a surface row may be longer than 4 * width
            // bytes.
            const auto* kept = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
            const auto* drawn = static_cast<const Uint8*>(fresh->pixels) + y * fresh->pitch;
            // Adds one for a pixel with any differing byte, alpha included; there is no tolerance.
            for (int x = 0; x < kWidth; ++x) differing += std::memcmp(kept + 4 * x, drawn + 4 * x, 4) != 0;
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(fresh);
        if (differing == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << differing << " pixels differ from a fresh draw";
    }

    static int area(const SDL_Rect& r) { return r.w * r.h; }

    LayerColor* backdrop_ = nullptr;
    LayerColor* boxes_[3] = {};
    Label* label_ = nullptr;

private:
    std::vector<std::string> savedPaths_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::optional<TreeRenderer> tree_;
    FrameSurvey shown_;
};

TEST_F(PartialRedraw, AnUnchangedTreeRedrawsNothing) {
    EXPECT_FALSE(showChanges());
    boxes_[1]->setPosition(boxes_[1]->getPosition());  // set, but to what it was
    EXPECT_FALSE(showChanges());
}

// Each change leaves the kept pixels as a fresh draw would, redrawing less
// than the whole window where the change is local.
TEST_F(PartialRedraw, EveryKindOfChangeRedrawsWhereItShows) {
    LayerColor& box = *boxes_[1];
    // The changes run in this order on one tree and add up: the box is already moved when it is
    // scaled. Hiding it comes last, because further changes to a hidden box would not show.
    const struct {
        std::string what;
        std::function<void()> make;
    } changes[] = {
        {"moved", [&] { box.setPosition(box.getPosition() + Vec2(30, -20)); }},
        {"scaled", [&] { box.setScale(1.3f); }},
        {"turned", [&] { box.setRotation(30); }},
        {"faded", [&] { box.setOpacity(90); }},
        {"recoloured",
         [&] {
             box.setColor(Color3B{10, 250, 10});
         }},
        {"resized", [&] { box.setContentSize(Size(40, 120)); }},
        {"relabelled", [&] { label_->setString("02"); }},
        {"given a child",
         [&] {
             LayerColor* dot = LayerColor::create(Color4B{255, 255, 0, 255}, 10, 10);
             dot->setPosition(5, 5);
             box.addChild(dot);
         }},
        {"removed", [&] { boxes_[2]->removeFromParent(); }},
        {"hidden", [&] { box.setVisible(false); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        change.make();
        const std::optional<SDL_Rect> damage = showChanges();
        ASSERT_TRUE(damage);
        // Half the window is 240 * 400 / 2 = 48000 pixels.
        EXPECT_LT(area(*damage), kWidth * kHeight / 2) << "a local change redraws locally";
        EXPECT_TRUE(matchesAFreshDraw());
        EXPECT_FALSE(showChanges()) << "and once shown, nothing is left to redraw";
    }
}

TEST_F(PartialRedraw, ChangingWhatCoversWhatRedrawsTheOverlapAndStaysExact) {
    // Box 1 stands at (170, 340), so box 0 goes to (150, 320) and they share a square of 60 by 60
    // design units. The showChanges below makes this the baseline, leaving the reordering as the
    // next difference.
    boxes_[0]->setPosition(boxes_[1]->getPosition() - Vec2(20, 20));  // the two overlap
    showChanges();
    // Nothing moves here: z goes from 0 to 5, past the 1 of the other box, so the survey has to
    // notice order as well as place.
    boxes_[0]->setLocalZOrder(5);  // the lower one comes on top
    ASSERT_TRUE(showChanges());
    EXPECT_TRUE(matchesAFreshDraw());
    backdrop_->setColor(Color3B{200, 200, 200});
    const std::optional<SDL_Rect> damage = showChanges();
    ASSERT_TRUE(damage);
    EXPECT_EQ(area(*damage), kWidth * kHeight) << "the backdrop spans the window";
    EXPECT_TRUE(matchesAFreshDraw());
}

}  // namespace
