/*
 * Draws small scenes through SDL's software renderer and compares single pixels with colours
 * worked out by hand. Most tests write their pictures as PNG files into a folder of their own,
 * build nodes under the fixture's scene, call render, and probe the result with at, which takes
 * design coordinates. Tests that need another output size call renderPicture themselves. Further
 * tests look at how textures are uploaded, at saving a picture as PNG, and at the polygon clipping
 * by itself. Probes sit well inside or outside an edge, so that filtering and rounding at the edge
 * do not decide a result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/texture_mapping.h"
#include "engine/backend/sdl/texture_store.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/sprite_frame.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/widgets/label.h"
#include "engine/widgets/particle_system.h"
#include "engine/widgets/progress_timer.h"
#include "engine/widgets/scroll_view.h"
#include "engine_fixture.h"

namespace {

using namespace engine;
using enginetest::EngineTest;

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
// Surrounds the frame in the sheet test, so that a sample taken beside the frame shows a colour no
// check expects.
constexpr Color4B kMagenta{255, 0, 255, 255};

// The quadrant picture every orientation check uses: red top-left, green
// top-right, blue bottom-left, white bottom-right.
Color4B quadrant(int x, int y, int width, int height) {
    // Rows count down from the top, as in a surface. For 20 x 12, columns 10..19 are the right
    // half and rows 6..11 the bottom half.
    const bool right = x >= width / 2;
    const bool bottom = y >= height / 2;
    if (!bottom) return right ? kGreen : kRed;
    return right ? kWhite : kBlue;
}

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
    // A difference equal to the tolerance still passes, which leaves room for rounding in blends.
    // Alpha is not compared.
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << "), expected ("
               << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ")";
    return ::testing::AssertionSuccess();
}

// A scene drawn by the software renderer at half the design size (480 × 800
// design units onto 240 × 400 pixels). Its pictures are written by the test
// itself, so every expected pixel can be read off the code.
class SoftwareRender : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("sdl_render_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        savedPaths_ = Files::instance().searchPaths();
        // The test's own folder comes first, then the fixtures that hold digits.fnt and its page.
        Files::instance().setSearchPaths({folder_.string(), std::string(GLIMMORA_FIXTURES) + "/engine/widgets/fnt"});
    }
    void TearDown() override {
        Files::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }

    // Saves a picture made pixel by pixel, with y counted from the top row. The ASSERTs leave this
    // helper but not the calling test, which goes on after a failure here.
    void writePicture(const std::string& name, int width, int height,
                      const std::function<Color4B(int x, int y)>& pixel) const {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        auto* rows = static_cast<unsigned char*>(surface->pixels);
        // Relies on Color4B lying in memory as the four bytes r, g, b, a, which is the byte order
        // of RGBA32 on any host. The step to the next row uses the pitch, which may be larger than
        // 4 * width.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) reinterpret_cast<Color4B*>(rows + y * surface->pitch)[x] = pixel(x, y);
        ASSERT_EQ(IMG_SavePNG(surface, (folder_ / name).string().c_str()), 0);
        SDL_FreeSurface(surface);
    }

    void writeQuadrants(const std::string& name, int width, int height) const {
        writePicture(name, width, height, [=](int x, int y) { return quadrant(x, y, width, height); });
    }

    void writeFlat(const std::string& name, int width, int height, Color4B color) const {
        writePicture(name, width, height, [=](int, int) { return color; });
    }

    LayerColor* addBackground(Color4B color) {
        LayerColor* layer = LayerColor::create(color);
        // At z -100 the layer lies under whatever the tests add to the scene, whose z values there
        // start at 0.
        scene()->addChild(layer, -100);
        return layer;
    }

    // Draws the scene as it stands now, so changes made later need another call. If drawing fails,
    // the ASSERT returns from here alone and picture_ keeps its former content.
    void render() {
        const auto picture = renderPicture(scene(), Size(480, 800), 240, 400);
        ASSERT_TRUE(picture);
        picture_ = *picture;
    }

    // The rendered pixel under a design point.
    Color4B at(float x, float y) const { return picture_.at(int(x / 2), int((800 - y) / 2)); }

private:
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
    // Rows run down while design y runs up, hence the 800 - y in at: the design point (240, 600)
    // is pixel (120, 100).
    Picture picture_;
};

TEST_F(SoftwareRender, ColourLayersBlendTheirAlphaAndKeepItFromTheirChildren) {
    addBackground(Color4B{0, 0, 200, 255});
    LayerColor* veil = LayerColor::create(Color4B{255, 0, 0, 128}, 200, 200);
    veil->setPosition(100, 100);
    scene()->addChild(veil);
    writeFlat("white.png", 4, 4, kWhite);
    Sprite* inside = Sprite::create("white.png");
    inside->setScale(10);
    // Relative to the veil at (100, 100), so the centre is at (250, 150) and the 40-unit square
    // covers 230..270 by 130..170. The probe at (250, 250) therefore sees the bare veil.
    inside->setPosition(150, 50);
    veil->addChild(inside);
    render();

    EXPECT_TRUE(near(at(50, 50), Color4B{0, 0, 200, 255}));
    // Alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 200 * 127 / 255, about 100.
    EXPECT_TRUE(near(at(250, 250), Color4B{128, 0, 100, 255}));
    EXPECT_TRUE(near(at(250, 150), kWhite)) << "the layer's alpha is its fill's only";
    EXPECT_TRUE(near(at(350, 350), Color4B{0, 0, 200, 255})) << "the layer ends at its content size";
}

// What shows in each quarter of the sprite's square on screen.
struct Turn {
    // In degrees.
    float rotation;
    bool flippedX;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

TEST_F(SoftwareRender, SpritesTurnClockwiseWithPositiveRotationAndMirrorWhenFlipped) {
    writeQuadrants("quadrants.png", 20, 20);
    // The mirroring comes before the turn. Flipped, the picture reads green, red over white, blue;
    // a clockwise quarter turn then brings the bottom left to the top left, giving white, green
    // over blue, red. Turning first would give red, blue over green, white, which is the row for
    // -90.
    const Turn turns[] = {
        {0, false, kRed, kGreen, kBlue, kWhite},   {90, false, kBlue, kRed, kWhite, kGreen},
        {180, false, kWhite, kBlue, kGreen, kRed}, {270, false, kGreen, kWhite, kRed, kBlue},
        {0, true, kGreen, kRed, kWhite, kBlue},    {90, true, kWhite, kGreen, kBlue, kRed},
        {-90, true, kRed, kBlue, kGreen, kWhite},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(::testing::Message() << "rotation " << turn.rotation << (turn.flippedX ? " flipped" : ""));
        // Clears the sprite of the previous turn, which would otherwise still be drawn.
        scene()->removeAllChildren();
        Sprite* sprite = Sprite::create("quadrants.png");
        sprite->setScale(5);
        sprite->setPosition(240, 400);
        sprite->setRotation(turn.rotation);
        sprite->setFlippedX(turn.flippedX);
        scene()->addChild(sprite);
        render();

        // The sprite is 100 units wide around (240, 400), so 25 units off the centre each way is
        // the middle of a quarter, and y 470 lies 20 above its top edge at 450.
        EXPECT_TRUE(near(at(215, 425), turn.topLeft));
        EXPECT_TRUE(near(at(265, 425), turn.topRight));
        EXPECT_TRUE(near(at(215, 375), turn.bottomLeft));
        EXPECT_TRUE(near(at(265, 375), turn.bottomRight));
        EXPECT_TRUE(near(at(240, 470), kBlack)) << "nothing beyond the picture";
    }
}

// The sheet stores the 20 × 12 picture turned clockwise as a 12 × 20 block at
// (10, 4) of a magenta sheet, trimmed from a 30 × 16 original and placed by its
// offset (3, -1): the picture covers content x 8..28 and y 1..13.
TEST_F(SoftwareRender, RotatedTrimmedSheetFramesShowUprightAtTheirOffset) {
    writePicture("sheet.png", 32, 28, [](int x, int y) {
        const int storedX = x - 10, storedY = y - 4;
        if (storedX < 0 || storedX >= 12 || storedY < 0 || storedY >= 20) return kMagenta;
        // Undoes the clockwise turn: a stored row is a picture column, and stored columns run from
        // the picture's bottom row to its top. Stored (0, 0) is picture (0, 11), the bottom left,
        // so sheet pixel (10, 4) is blue.
        return quadrant(storedY, 11 - storedX, 20, 12);
    });
    Texture* sheet = TextureCache::instance().addImage("sheet.png");
    ASSERT_NE(sheet, nullptr);
    // The rectangle gives the upright size 20 x 12, although the block takes 12 x 20 on the sheet;
    // the flag says that it is turned. The offset counts from the centred place: x starts at (30 -
    // 20) / 2 + 3 = 8 and y at (16 - 12) / 2 - 1 = 1.
    SpriteFrame* frame = SpriteFrame::create(sheet, Rect(10, 4, 20, 12), true, Vec2(3, -1), Size(30, 16));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_EQ(sprite->getContentSize(), Size(30, 16));
    // With the anchor at the bottom left, a content point p lands at 100 + 5 * p, so x 8..28
    // becomes 140..240 and y 1..13 becomes 105..165.
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 100);
    sprite->setScale(5);
    scene()->addChild(sprite);
    render();

    // Design x 140..240, y 105..165.
    EXPECT_TRUE(near(at(150, 155), kRed));
    EXPECT_TRUE(near(at(230, 155), kGreen));
    EXPECT_TRUE(near(at(150, 115), kBlue));
    EXPECT_TRUE(near(at(230, 115), kWhite));
    EXPECT_TRUE(near(at(120, 120), kBlack)) << "the trimmed margin is empty";
    EXPECT_TRUE(near(at(190, 101), kBlack)) << "the offset moves the picture up from the bottom";
    EXPECT_TRUE(near(at(250, 120), kBlack)) << "no sheet pixel beside the frame shows";
}

TEST_F(SoftwareRender, DrawOrderFollowsZThenArrivalWithNegativeChildrenBelowTheirParent) {
    writeFlat("red.png", 10, 10, kRed);
    writeFlat("green.png", 10, 10, kGreen);
    writeFlat("blue.png", 10, 10, kBlue);
    Sprite* onTop = Sprite::create("red.png");
    Sprite* below = Sprite::create("green.png");
    for (Sprite* s : {onTop, below}) {
        s->setScale(10);
        s->setPosition(240, 600);
    }
    // The sprite with the higher z is added first, so drawing in order of arrival alone would put
    // green on top and fail.
    scene()->addChild(onTop, 5);
    scene()->addChild(below, 1);

    Sprite* parent = Sprite::create("red.png");
    parent->setScale(10);
    parent->setPosition(240, 200);
    scene()->addChild(parent);
    Sprite* under = Sprite::create("blue.png");  // reaches out to the right of its parent
    // Child positions count from the parent's bottom-left corner in its unscaled units. The parent
    // covers x 190..290; (10, 5) is the middle of its right edge, so the blue square covers
    // 240..340 and shares 240..290 with it.
    under->setPosition(10, 5);
    parent->addChild(under, -1);
    Sprite* over = Sprite::create("green.png");  // covers the parent's left edge
    // The middle of the parent's left edge: the green square covers x 140..240, so the probe at x
    // 200 lies on both.
    over->setPosition(0, 5);
    parent->addChild(over, 1);
    render();

    EXPECT_TRUE(near(at(240, 600), kRed)) << "higher z draws later";
    EXPECT_TRUE(near(at(250, 200), kRed)) << "negative z draws under the parent";
    EXPECT_TRUE(near(at(320, 200), kBlue));
    EXPECT_TRUE(near(at(200, 200), kGreen)) << "positive z draws over the parent";
}

TEST_F(SoftwareRender, OpacityCascadesAndTintMultiplies) {
    writeFlat("white.png", 10, 10, kWhite);
    Node* faded = Node::create();
    // Set on a plain node that draws nothing itself; the child keeps its own opacity, so the grey
    // below can come from the parent alone. White at 128 over black gives 128.
    faded->setOpacity(128);
    scene()->addChild(faded);
    Sprite* child = Sprite::create("white.png");
    child->setScale(10);
    child->setPosition(120, 400);
    faded->addChild(child);

    Sprite* tinted = Sprite::create("white.png");
    tinted->setScale(10);
    tinted->setPosition(360, 400);
    // The tint multiplies channel by channel: white times (255, 128, 0) is the tint itself.
    tinted->setColor(Color3B{255, 128, 0});
    scene()->addChild(tinted);

    Node* hidden = Node::create();
    hidden->setVisible(false);
    scene()->addChild(hidden);
    Sprite* unseen = Sprite::create("white.png");
    unseen->setScale(10);
    unseen->setPosition(240, 650);
    hidden->addChild(unseen);
    render();

    EXPECT_TRUE(near(at(120, 400), Color4B{128, 128, 128, 255}));
    EXPECT_TRUE(near(at(360, 400), Color4B{255, 128, 0, 255}));
    EXPECT_TRUE(near(at(240, 650), kBlack)) << "a hidden parent hides its children";
}

TEST_F(SoftwareRender, AdditiveSpritesAddToWhatIsBelow) {
    addBackground(Color4B{100, 0, 0, 255});
    writeFlat("glow.png", 10, 10, Color4B{0, 100, 0, 255});
    Sprite* glow = Sprite::create("glow.png");
    glow->setScale(10);
    glow->setPosition(120, 400);
    // Adds (0, 100, 0) to the background's (100, 0, 0), giving (100, 100, 0). The plain sprite
    // beside it is opaque and replaces the background instead.
    glow->setBlendAdditive(true);
    scene()->addChild(glow);
    Sprite* plain = Sprite::create("glow.png");
    plain->setScale(10);
    plain->setPosition(360, 400);
    scene()->addChild(plain);
    render();

    EXPECT_TRUE(near(at(120, 400), Color4B{100, 100, 0, 255}));
    EXPECT_TRUE(near(at(360, 400), Color4B{0, 100, 0, 255}));
}

// A 200 × 100 bar filling from its left edge, and a sweep from twelve o'clock.
TEST_F(SoftwareRender, ProgressTimersShowOnlyTheirVisiblePart) {
    writeFlat("bar.png", 20, 10, kWhite);
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("bar.png"));
    bar->setType(ProgressTimer::Type::Bar);
    // The bar grows from its left edge, and the change rate below lets the percentage act on the
    // width alone. Scaled, the bar spans x 140..340, so 50 percent ends at 240, between the probes
    // at 230 and 250.
    bar->setMidpoint(Vec2(0, 0.5f));
    bar->setBarChangeRate(Vec2(1, 0));
    bar->setPercentage(50);
    bar->setScale(10);
    bar->setPosition(240, 600);
    scene()->addChild(bar);

    ProgressTimer* sweep = ProgressTimer::create(Sprite::create("bar.png"));
    sweep->setType(ProgressTimer::Type::Radial);
    // A quarter of the circle, clockwise from the top: of the area 140..340 by 200..300 this fills
    // x 240..340, y 250..300. The four probes are the middles of the quarters.
    sweep->setPercentage(25);
    sweep->setScale(10);
    sweep->setPosition(240, 250);
    scene()->addChild(sweep);
    render();

    EXPECT_TRUE(near(at(150, 600), kWhite));
    EXPECT_TRUE(near(at(230, 640), kWhite));
    EXPECT_TRUE(near(at(250, 600), kBlack)) << "the bar is half full";
    EXPECT_TRUE(near(at(330, 560), kBlack));

    EXPECT_TRUE(near(at(290, 275), kWhite)) << "a quarter sweep covers the top right";
    EXPECT_TRUE(near(at(190, 275), kBlack));
    EXPECT_TRUE(near(at(290, 225), kBlack));
    EXPECT_TRUE(near(at(190, 225), kBlack));
}

// One 40-unit particle turned by 45 degrees, drawn additively: a green
// diamond added onto red.
TEST_F(SoftwareRender, ParticlesAreTurnedSquaresInTheirSystemsBlend) {
    addBackground(Color4B{255, 0, 0, 255});
    writeFlat("spark.png", 4, 4, kWhite);
    ParticleConfig config;
    // The rate would emit many particles in the one-second step below, but the cap holds it to
    // one, and a life of 10 keeps that one alive for the picture.
    config.maxParticles = 1;
    config.emissionRate = 1000;
    config.life = 10;
    config.startSize = 40;
    config.startColor = Color4F{0, 1, 0, 1};
    // The same colour at both ends keeps the expected pixel independent of the particle's age.
    config.finishColor = config.startColor;
    config.rotationStart = config.rotationEnd = 45;
    config.blendAdditive = true;
    ParticleSystem* system = ParticleSystem::createWithConfig(config);
    system->setTexture(TextureCache::instance().addImage("spark.png"));
    system->setPosition(240, 400);
    scene()->addChild(system);
    // Time has to pass before the system holds a particle to draw.
    director().step(1);
    ASSERT_EQ(system->getParticleCount(), 1u);
    render();

    const Color4B yellow{255, 255, 0, 255};
    EXPECT_TRUE(near(at(240, 400), yellow));
    // Half the diagonal of a 40-unit square is 20 * 1.414, about 28. A point 25 units out is thus
    // inside the diamond but outside the unturned square, which ends at 20.
    EXPECT_TRUE(near(at(265, 400), yellow)) << "the diamond's point reaches 28 units out";
    EXPECT_TRUE(near(at(240, 375), yellow));
    // At 17 units both ways the point lies inside the unturned square, but 17 + 17 = 34 is more
    // than 28, so it is outside the diamond.
    EXPECT_TRUE(near(at(257, 417), kRed)) << "the unturned square's corner stays empty";
    EXPECT_TRUE(near(at(223, 383), kRed));
}

// Each glyph shows its own part of the font's page, in the label's colour.
TEST_F(SoftwareRender, LabelsDrawTheirGlyphsFromTheFontPage) {
    Label* label = Label::createWithBMFont("digits.fnt", "20");
    ASSERT_TRUE(label->hasFont());
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 300);
    label->setScale(8);
    label->setColor(Color3B{255, 0, 0});
    scene()->addChild(label);
    render();

    SDL_Surface* loaded = IMG_Load((std::string(GLIMMORA_FIXTURES) + "/engine/widgets/fnt/digits.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // Converted so that four bytes can be read as a Color4B, whatever format the PNG was loaded
    // in.
    SDL_Surface* page = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(page, nullptr);
    const auto pagePixel = [&](float x, float y) {
        return reinterpret_cast<const Color4B*>(static_cast<const unsigned char*>(page->pixels) +
                                                int(y) * page->pitch)[int(x)];
    };
    // Without this count the loop below would pass on a label that has no glyphs.
    ASSERT_EQ(label->getGlyphQuads().size(), 2u);
    for (const GlyphQuad& glyph : label->getGlyphQuads()) {
        // A quarter into the glyph from its bottom-left, away from the pixel edges.
        for (const Vec2 share : {Vec2(0.3f, 0.3f), Vec2(0.5f, 0.5f), Vec2(0.7f, 0.8f)}) {
            const Vec2 inQuad(glyph.quad.minX() + share.x * glyph.quad.size.width,
                              glyph.quad.minY() + share.y * glyph.quad.size.height);
            // Quads have y going up and the page has y going down, so a share of 0.3 above the
            // quad's bottom is taken 0.3 above the source's lower edge, maxY.
            const Color4B source = pagePixel(glyph.source.minX() + share.x * glyph.source.size.width,
                                             glyph.source.maxY() - share.y * glyph.source.size.height);
            const Vec2 world = label->convertToWorldSpace(inQuad);
            // The red tint removes green and blue, and the glyph's alpha over black scales what is
            // left: red 255 at alpha 128 gives 128.
            const Color4B expected{std::uint8_t(source.r * source.a / 255), 0, 0, 255};
            EXPECT_TRUE(near(at(world.x, world.y), expected, 12)) << "glyph " << char(glyph.code);
        }
    }
    // The line's room below the baseline's glyphs stays empty.
    const Rect first = label->getGlyphQuads().front().quad;
    // Makes sure there is a gap to probe: halfway down it is more than 0.5 label units from the
    // glyph, which at scale 8 is over 4 design units, or 2 pixels.
    ASSERT_GT(first.minY(), 1);
    const Vec2 below = label->convertToWorldSpace(Vec2(first.midX(), first.minY() / 2));
    EXPECT_TRUE(near(at(below.x, below.y), kBlack));
    SDL_FreeSurface(page);
    SDL_FreeSurface(loaded);
}

// A 200 × 100 window onto a 200 × 300 white page: only the window shows it.
TEST_F(SoftwareRender, ScrollViewsClipTheirContentAndDrawTheirBar) {
    ScrollView* view = ScrollView::create();
    // The window covers x 100..300 and y 400..500. The probes at y 520 and 380 are 20 units beyond
    // it on either side.
    view->setContentSize(Size(200, 100));
    view->setInnerContainerSize(Size(200, 300));
    view->setPosition(100, 400);
    scene()->addChild(view);
    view->addChild(LayerColor::create(Color4B{255, 255, 255, 255}, 200, 300));
    render();

    EXPECT_TRUE(near(at(150, 450), kWhite));
    EXPECT_TRUE(near(at(150, 520), kBlack)) << "the page above the window is cut off";
    EXPECT_TRUE(near(at(150, 380), kBlack)) << "and so is the page below it";
    const Rect bar = view->getScrollBarRect();
    ASSERT_GT(bar.size.height, 0);
    // The bar's rectangle is in the view's own space, while at expects design coordinates.
    const Vec2 barMiddle = view->convertToWorldSpace(Vec2(bar.midX(), bar.midY()));
    const Color3B& barColor = view->getScrollBarColor();
    EXPECT_TRUE(near(at(barMiddle.x, barMiddle.y), Color4B{barColor.r, barColor.g, barColor.b, 255}));
}

// A node's own clip cuts it and its children, in its own space: here a white
// square 100 high whose upper half (and its child's) is clipped away.
TEST_F(SoftwareRender, AClipRectangleCutsTheNodeAndItsSubtree) {
    LayerColor* square = LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100);
    square->setPosition(100, 300);
    // In the square's space, y -50..50; on screen that is y 250..350. The square covers 300..400,
    // so it shows up to 350, and the child at 400..500 does not show at all.
    square->setClipRect(Rect(-50, -50, 200, 100));
    scene()->addChild(square);
    LayerColor* child = LayerColor::create(Color4B{255, 255, 255, 255}, 100, 100);
    child->setPosition(0, 100);  // wholly above the clip
    square->addChild(child);
    LayerColor* beside = LayerColor::create(Color4B{255, 255, 255, 255}, 50, 200);
    beside->setPosition(300, 300);  // no clip of its own: drawn whole
    // Added after the clipped square, so a clip still in force once that subtree is drawn would
    // cut this layer too.
    scene()->addChild(beside);
    render();

    EXPECT_TRUE(near(at(150, 320), kWhite)) << "the lower half shows";
    EXPECT_TRUE(near(at(150, 380), kBlack)) << "the upper half is cut";
    EXPECT_TRUE(near(at(150, 450), kBlack)) << "so is the child above it";
    EXPECT_TRUE(near(at(320, 480), kWhite)) << "a sibling is not clipped";
}

// A tablet frame: the design keeps its width and the height follows the
// frame, so the window's top-right corner is the picture's.
TEST_F(SoftwareRender, DesignSpaceSpansTheWholeOutput) {
    const Size win(480, 640);
    LayerColor* corner = LayerColor::create(Color4B{0, 255, 0, 255}, 20, 20);
    corner->setPosition(460, 620);
    scene()->addChild(corner);
    // One pixel is 5 design units both ways, so the 20-unit corner square becomes columns 92..95
    // and rows 0..3. The probes at (88, 0) and (95, 5) fall just outside it.
    const auto picture = renderPicture(scene(), win, 96, 128);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->at(95, 0), kGreen));
    EXPECT_TRUE(near(picture->at(93, 3), kGreen));
    EXPECT_TRUE(near(picture->at(88, 0), kBlack));
    EXPECT_TRUE(near(picture->at(95, 5), kBlack));
}

// A full-screen picture on a phone frame: SDL's software triangle path read
// out of bounds stretching a 480 x 800 picture to 1080 x 1920 pixels.
TEST_F(SoftwareRender, AFullScreenPictureStretchesToALargePhoneFrame) {
    writeQuadrants("screen.png", 480, 800);
    Sprite* screen = Sprite::create("screen.png");
    ASSERT_NE(screen, nullptr);
    // Centred, the 480 x 800 picture fills the design space exactly. The output stretches it by
    // 2.25 across and 2.4 down, so the quadrants meet at pixel (540, 960).
    screen->setPosition(240, 400);
    scene()->addChild(screen);
    const auto picture = renderPicture(scene(), Size(480, 800), 1080, 1920);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(near(picture->at(10, 10), kRed));
    EXPECT_TRUE(near(picture->at(1070, 10), kGreen));
    EXPECT_TRUE(near(picture->at(10, 1910), kBlue));
    EXPECT_TRUE(near(picture->at(1070, 1910), kWhite));
}

TEST_F(SoftwareRender, TexturesSampleTheWayTheyAsk) {
    writeFlat("border.png", 4, 4, kWhite);
    writeFlat("candy.png", 4, 4, kWhite);
    Texture* border = TextureCache::instance().addImage("border.png");
    Texture* candy = TextureCache::instance().addImage("candy.png");
    // Set before the store first sees the texture, so the mode read below is the one given at
    // upload. The other texture is left as loaded and shows the default.
    border->setAliasTexParameters();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The store's SDL textures belong to the renderer, so the inner scope ends the store
        // first.
        TextureStore store(renderer);
        SDL_ScaleMode mode{};
        ASSERT_EQ(SDL_GetTextureScaleMode(store.find(*border), &mode), 0);
        EXPECT_EQ(mode, SDL_ScaleModeNearest);
        ASSERT_EQ(SDL_GetTextureScaleMode(store.find(*candy), &mode), 0);
        EXPECT_EQ(mode, SDL_ScaleModeLinear);
        EXPECT_EQ(store.find(*candy), store.find(*candy)) << "uploaded once";
        // Four lookups of two textures leave two entries.
        EXPECT_EQ(store.size(), 2u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(SoftwareRender, ScreenshotsRoundTripThroughPng) {
    addBackground(Color4B{10, 20, 30, 255});
    writeQuadrants("quadrants.png", 20, 20);
    Sprite* sprite = Sprite::create("quadrants.png");
    sprite->setScale(5);
    sprite->setPosition(240, 400);
    scene()->addChild(sprite);
    const auto picture = renderPicture(scene(), Size(480, 800), 240, 400);
    ASSERT_TRUE(picture);
    // Lies beside the fixture's folder, not in it, so TearDown does not remove it and the test
    // does so itself at the end.
    const std::string path = (std::filesystem::path(::testing::TempDir()) / "sdl_round_trip.png").string();
    ASSERT_TRUE(savePng(*picture, path));

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 240);
    EXPECT_EQ(rgba->h, 400);
    const auto pixel = [&](int x, int y) {
        return reinterpret_cast<const Color4B*>(static_cast<const unsigned char*>(rgba->pixels) + y * rgba->pitch)[x];
    };
    // The sprite covers pixels 95..145 by 175..225 with its centre at (120, 200). The first point
    // is background and the other four lie one in each quadrant. PNG loses nothing, so the colours
    // must match exactly, without near's tolerance.
    for (const auto& [x, y] : {std::pair{2, 2}, {115, 195}, {125, 195}, {115, 205}, {125, 205}})
        EXPECT_EQ(pixel(x, y), picture->at(x, y)) << x << "," << y;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(path);
}

TEST(ClipPolygon, KeepsThePartInsideTheRectangle) {
    const Rect box(0, 0, 10, 10);
    struct Case {
        std::vector<Vec2> polygon;
        float area;
    };
    // The shoelace formula: the cross products of neighbouring corners add up to twice the area.
    // The absolute value makes the winding direction irrelevant, and an empty polygon gives 0. For
    // the first case the sum is -12 + 48 + 0 = 36, so the area is 18.
    const auto areaOf = [](const std::vector<Vec2>& p) {
        float twice = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            // The modulo joins the last corner back to the first.
            const Vec2 a = p[i], b = p[(i + 1) % p.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::abs(twice) / 2;
    };
    // The areas can be checked by hand. The second triangle keeps the box's right half, 5 x 10 =
    // 50, because its slanted sides pass through the corners (10, 0) and (10, 10). The sides of
    // the third pass exactly through the box's two top corners and so cut nothing off.
    const Case cases[] = {
        {{Vec2(2, 2), Vec2(8, 2), Vec2(8, 8)}, 18},           // wholly inside
        {{Vec2(5, -5), Vec2(15, 5), Vec2(5, 15)}, 50},        // a triangle cut by three edges
        {{Vec2(-10, -10), Vec2(20, -10), Vec2(5, 20)}, 100},  // covers the box
        {{Vec2(20, 20), Vec2(30, 20), Vec2(25, 30)}, 0},      // outside
    };
    for (const Case& c : cases) EXPECT_NEAR(areaOf(clipPolygon(c.polygon, box)), c.area, 1e-3);
}

}  // namespace
