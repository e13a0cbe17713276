/*
 * Turns small generated PNG files into SDL textures and checks their pixel format, size and drawn
 * colour. A test typically writes its pictures, adds them to the texture cache by name, then
 * either asks a TextureStore for the SDL texture or renders a scene and reads pixels back. Where
 * pictures are decoded ahead on a thread, a loop in the test stands in for the frames that upload
 * them. The search paths, the texture cache and the log sink outlive a single test, so whatever a
 * test changes there has to be put back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "engine/backend/sdl/canvas.h"
#include "engine/backend/sdl/picture_decoder.h"
#include "engine/backend/sdl/screenshot.h"
#include "engine/backend/sdl/texture_store.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine_fixture.h"

namespace {

using namespace engine;

constexpr Color4B kWhite{255, 255, 255, 255};

// Alpha is left out of the comparison. The channels widen to int before the subtraction, so a
// difference below zero does not wrap. The default tolerance of 3 leaves room for the rounding of
// a blend.
bool near(const Color4B& a, const Color4B& b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult shows(const Color4B& actual, const Color4B& expected) {
    // Returning an AssertionResult instead of a bool lets EXPECT_TRUE print both colours when they
    // differ.
    if (near(actual, expected)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
                                         << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
                                         << int(expected.b) << ")";
}

// Pictures written by each test into a folder of its own, found through the
// engine's search path; a software renderer on a surface to draw them.
class StoreTest : public enginetest::EngineTest {
protected:
    // The base fixture goes first. The old search paths are read before they are replaced, and the
    // cache is emptied because tests reuse names such as solid.png with other contents.
    void SetUp() override {
        EngineTest::SetUp();
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("sdl_store_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder_);
        savedPaths_ = Files::instance().searchPaths();
        Files::instance().setSearchPaths({folder_.string()});
        TextureCache::instance().removeAll();
    }
    // Undoes SetUp in reverse, with the base fixture last.
    void TearDown() override {
        TextureCache::instance().removeAll();
        Files::instance().setSearchPaths(savedPaths_);
        std::filesystem::remove_all(folder_);
        EngineTest::TearDown();
    }

    // A flat picture; `opaque` writes it without an alpha channel, as RGB.
    void writePicture(const std::string& name, int width, int height, Color4B colour, bool opaque = false) const {
        // Depth and format have to agree: 24 bits with RGB24, 32 with RGBA32. The 24-bit surface
        // has no alpha to save, which is what makes the PNG itself opaque, not merely filled with
        // alpha 255.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, opaque ? 24 : 32,
                                                              opaque ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        // SDL_MapRGBA ignores the alpha value when the format has none, so one call serves both
        // kinds of picture.
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, colour.r, colour.g, colour.b, colour.a));
        ASSERT_EQ(IMG_SavePNG(surface, path(name).c_str()), 0);
        SDL_FreeSurface(surface);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // A null texture makes the query fail and leaves the format at UNKNOWN, so a missing texture
    // shows up as a mismatch in the caller's comparison.
    static Uint32 formatOf(SDL_Texture* texture) {
        Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
        SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
        return format;
    }

    // Uploads waiting for the thread, a frame at a time, until `count` are in
    // (or five seconds pass).
    static void uploadUntil(TextureStore& store, std::size_t count) {
        // The steady clock keeps the limit right if the system time is changed. Nothing is
        // reported on a timeout, so the caller has to check store.size() afterwards.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (store.size() < count && std::chrono::steady_clock::now() < deadline) {
            store.uploadOneReady();
            // The pause gives the decoding thread time to finish a picture between two simulated
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    std::filesystem::path folder_;
    std::vector<std::string> savedPaths_;
};

// A software renderer drawing into a small surface of one pixel format.
struct SurfaceRenderer {
    explicit SurfaceRenderer(Uint32 format)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, format)), renderer(SDL_CreateSoftwareRenderer(surface)) {}
    // The renderer draws into the surface, so it has to go first.
    ~SurfaceRenderer() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Members are initialised in the order they are declared here, and the renderer is made from
    // the surface, so surface must stay above renderer.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

// The cached textures stay the same for all cases while the output format changes, so a difference
// in the result comes from the store's choice of format alone.
TEST_F(StoreTest, PicturesAreKeptInTheOutputsLayoutWithAlphaOnlyWhereTheyHaveTransparency) {
    writePicture("clear.png", 4, 4, Color4B{10, 20, 30, 128});
    writePicture("solid.png", 4, 4, Color4B{10, 20, 30, 255}, true);
    Texture* clear = TextureCache::instance().addImage("clear.png");
    Texture* solid = TextureCache::instance().addImage("solid.png");
    ASSERT_TRUE(clear && solid);
    struct Case {
        Uint32 output, clear, solid;
    };
    // On a little-endian machine RGBA32 is another name for ABGR8888, so XBGR8888 in the first row
    // is the same channel order with the alpha byte unused. In the second row the output has no
    // alpha, yet the transparent picture still needs it and gets ARGB8888.
    const Case cases[] = {
        {SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_XBGR8888},
        {SDL_PIXELFORMAT_XRGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888},
        {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_XRGB8888},
    };
    for (const Case& c : cases) {
        SurfaceRenderer target(c.output);
        // Declared after the target so that it is destroyed before the renderer its textures
        // belong to.
        TextureStore store(target.renderer, c.output);
        EXPECT_EQ(formatOf(store.find(*clear)), c.clear) << SDL_GetPixelFormatName(c.output);
        EXPECT_EQ(formatOf(store.find(*solid)), c.solid) << SDL_GetPixelFormatName(c.output);
    }
}

// An opaque picture drawn at full strength is copied, not blended; faded it
// must still blend with what is below.
TEST_F(StoreTest, OpaquePicturesCoverAtFullOpacityAndBlendWhenFaded) {
    writePicture("solid.png", 10, 10, Color4B{200, 0, 0, 255}, true);
    // The order of -1 puts the blue layer behind both sprites, giving the faded one something to
    // blend with.
    scene()->addChild(LayerColor::create(Color4B{0, 0, 200, 255}), -1);
    Sprite* full = Sprite::create("solid.png");
    Sprite* faded = Sprite::create("solid.png");
    ASSERT_TRUE(full && faded);
    full->setScale(10);
    full->setPosition(100, 400);
    faded->setScale(10);
    faded->setPosition(300, 400);
    faded->setOpacity(128);
    scene()->addChild(full);
    scene()->addChild(faded);
    const auto picture = renderPicture(scene(), Size(480, 800), 480, 800);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(shows(picture->at(100, 400), Color4B{200, 0, 0, 255}));
    // Opacity 128 is about 0.502 of full: red is 200 * 0.502 = 100 and the blue below keeps 200 *
    // 0.498 = 100. A plain copy would show 200, 0, 0 here.
    EXPECT_TRUE(shows(picture->at(300, 400), Color4B{100, 0, 100, 255}));
    EXPECT_TRUE(shows(picture->at(200, 400), Color4B{0, 0, 200, 255}));
}

// Translucent fills share one flat picture: each must show its own colour,
// and a later, bigger one its whole size.
TEST_F(StoreTest, TranslucentLayersOfDifferentColoursAndSizesEachShowTheirOwn) {
    scene()->addChild(LayerColor::create(Color4B{0, 0, 0, 255}), -1);
    LayerColor* red = LayerColor::create(Color4B{255, 0, 0, 128}, 100, 100);
    // Wider and taller than the red fill before it, so a flat picture sized for 100 by 100 would
    // not be enough.
    LayerColor* green = LayerColor::create(Color4B{0, 255, 0, 128}, 480, 200);
    LayerColor* solid = LayerColor::create(Color4B{0, 0, 255, 255}, 100, 100);
    red->setPosition(0, 0);
    green->setPosition(0, 300);
    solid->setPosition(300, 0);
    scene()->addChild(red);
    scene()->addChild(green);
    scene()->addChild(solid);
    const auto picture = renderPicture(scene(), Size(480, 800), 480, 800);
    ASSERT_TRUE(picture);
    // Layers are placed with y going up, while the picture's rows count from the top: y 50 is read
    // from row 749.
    const auto at = [&](int x, int y) { return picture->at(x, 800 - 1 - y); };
    EXPECT_TRUE(shows(at(50, 50), Color4B{128, 0, 0, 255}));
    EXPECT_TRUE(shows(at(50, 400), Color4B{0, 128, 0, 255}));
    // The green fill spans x 0 to 480 and y 300 to 500, so this point lies just inside its top
    // right corner.
    EXPECT_TRUE(shows(at(470, 490), Color4B{0, 128, 0, 255})) << "the far corner of the bigger fill";
    EXPECT_TRUE(shows(at(350, 50), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(shows(at(200, 50), Color4B{0, 0, 0, 255})) << "nothing between the fills";
    EXPECT_TRUE(shows(at(50, 550), Color4B{0, 0, 0, 255})) << "nothing above the green fill";
}

// A translucent fill far bigger than the screen borrows a flat picture of the
// part on screen only, not of the whole rectangle, and still covers the screen.
TEST_F(StoreTest, AHugeTranslucentFillBorrowsAFlatPictureNoBiggerThanTheScreen) {
    constexpr int kSide = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // The inner block ends the canvas and the store before the renderer and surface are
        // destroyed by hand below.
        TextureStore store(renderer, SDL_PIXELFORMAT_RGBA32);
        Canvas canvas(renderer, Size(kSide, kSide), &store);
        canvas.clear(Color4B{0, 0, 0, 255});
        struct Case {
            const char* what;
            float left, bottom, right, top;
        };
        // On the 64 by 64 screen the first rectangle covers everything, and the second only the 32
        // by 32 quarter at the top right.
        for (const Case& c : {Case{"all round the screen", -3000, -3000, 3000, 3000},
                              Case{"from the middle out past a corner", 32, 32, 6000, 6000}}) {
            SCOPED_TRACE(c.what);
            const std::vector<Vertex> rectangle = {{Vec2(c.left, c.bottom), Vec2(0, 1)},
                                                   {Vec2(c.right, c.bottom), Vec2(1, 1)},
                                                   {Vec2(c.right, c.top), Vec2(1, 0)},
                                                   {Vec2(c.left, c.top), Vec2(0, 0)}};
            canvas.fillPolygon(nullptr, rectangle, Color4B{255, 0, 0, 128}, Blend::Normal);
            int width = 0, height = 0;
            // Asking for 1 by 1 gives no reason to enlarge the shared flat picture, so a size
            // beyond the screen's would have to come from the fill just made.
            ASSERT_EQ(SDL_QueryTexture(store.flat(SDL_Color{255, 0, 0, 255}, 1, 1), nullptr, nullptr, &width, &height), 0);
            EXPECT_LE(width, kSide);
            EXPECT_LE(height, kSide);
        }
        // SDL may hold draw commands back in a batch; presenting carries them out, so the surface
        // must not be read before this.
        SDL_RenderPresent(renderer);
        const auto* pixels = static_cast<const Uint8*>(surface->pixels);
        // RGBA32 stores red in the first of four bytes on any byte order. Rows are pitch bytes
        // apart, which may be more than the width times four.
        const auto red = [&](int x, int y) { return pixels[y * surface->pitch + x * 4]; };
        EXPECT_NEAR(red(2, 2), 128, 2) << "the first fill over black";
        EXPECT_NEAR(red(kSide - 2, kSide - 2), 128, 2);
        // The first fill leaves 128 over black; the second adds 128/255 of the remaining 127,
        // about 64, which gives 192. Row 2 is near the top, where the second rectangle lies.
        EXPECT_NEAR(red(kSide - 2, 2), 192, 2) << "both fills where they overlap (top right)";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST_F(StoreTest, DecodingAheadUploadsAddedPicturesWithoutADrawAndOnlyOnce) {
    writePicture("sheet.png", 64, 32, kWhite);
    writePicture("other.png", 8, 8, kWhite);
    SurfaceRenderer target(SDL_PIXELFORMAT_RGBA32);
    TextureStore store(target.renderer, SDL_PIXELFORMAT_RGBA32);
    // Switched on before the pictures are added, so that both adds can reach the decoding thread.
    store.decodeAhead();
    Texture* sheet = TextureCache::instance().addImage("sheet.png");
    Texture* other = TextureCache::instance().addImage("other.png");
    ASSERT_TRUE(sheet && other);
    uploadUntil(store, 2);
    ASSERT_EQ(store.size(), 2u) << "both pictures uploaded frame by frame";
    int width = 0, height = 0;
    // This is the first request for the texture. Were the picture decoded again under a new entry,
    // the size checked below would rise to 3.
    SDL_Texture* uploaded = store.find(*sheet);
    ASSERT_EQ(SDL_QueryTexture(uploaded, nullptr, nullptr, &width, &height), 0);
    EXPECT_EQ(width, 64);
    EXPECT_EQ(height, 32);
    EXPECT_EQ(store.size(), 2u) << "the draw found the picture decoded ahead";
}

// The first draw may come before the thread is done: it gets the picture all
// the same, decoded once.
TEST_F(StoreTest, ADrawRightAfterTheAddGetsThePicture) {
    // The widths run from 200 to 205, so a picture handed out for the wrong texture is noticed by
    // its width.
    for (int i = 0; i < 6; ++i) writePicture("p" + std::to_string(i) + ".png", 200 + i, 100, kWhite);
    SurfaceRenderer target(SDL_PIXELFORMAT_RGBA32);
    TextureStore store(target.renderer, SDL_PIXELFORMAT_RGBA32);
    store.decodeAhead();
    std::vector<Texture*> textures;
    for (int i = 0; i < 6; ++i) textures.push_back(TextureCache::instance().addImage("p" + std::to_string(i) + ".png"));
    // Asks in the reverse of the order they were added, so the first request is for the picture
    // the thread is likely to reach last.
    for (int i = 5; i >= 0; --i) {
        int width = 0;
        ASSERT_EQ(SDL_QueryTexture(store.find(*textures[std::size_t(i)]), nullptr, nullptr, &width, nullptr), 0);
        EXPECT_EQ(width, 200 + i);
    }
    // Twenty more frames give a leftover decoded copy the chance to be uploaded; the count must
    // still be 6.
    for (int frame = 0; frame < 20; ++frame) {
        store.uploadOneReady();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(store.size(), 6u);
}

TEST_F(StoreTest, APictureThatDoesNotDecodeAheadIsReportedOnceAndTheStoreGoesCleanly) {
    writePicture("good.png", 8, 8, kWhite);
    writePicture("bad.png", 300, 300, kWhite);
    // A PNG's signature and IHDR chunk take 8 + 25 = 33 bytes, so 60 bytes still hold the width
    // and height, while the compressed pixels are cut off.
    std::filesystem::resize_file(path("bad.png"), 60);  // the header stays, the pixels go
    std::vector<std::string> lines;
    // The sink refers to the local vector, so the saved sink must be back in place before lines
    // goes out of scope.
    const LogSink saved = setLogSink([&](const std::string& line) { lines.push_back(line); });
    {
        SurfaceRenderer target(SDL_PIXELFORMAT_RGBA32);
        TextureStore store(target.renderer, SDL_PIXELFORMAT_RGBA32);
        store.decodeAhead();
        Texture* bad = TextureCache::instance().addImage("bad.png");
        ASSERT_NE(bad, nullptr) << "its size reads from the header";
        // Asked twice on purpose: the second request must give null again without adding another
        // report.
        EXPECT_EQ(store.find(*bad), nullptr);
        EXPECT_EQ(store.find(*bad), nullptr);
        for (int i = 0; i < 20; ++i) TextureCache::instance().addImage("good.png");  // queued as the store goes
    }
    // Emptying the cache makes the next addImage a real load, which would call on the destroyed
    // store if it were still registered.
    TextureCache::instance().removeAll();
    EXPECT_NE(TextureCache::instance().addImage("good.png"), nullptr) << "no store is told any more";
    setLogSink(saved);
    int reports = 0;
    // The comparison counts as 0 or 1, so this adds up the log lines that name bad.png.
    for (const std::string& line : lines) reports += line.find("bad.png") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

// Uses the decoder without a store. Each width is also the file's name, which ties every surface
// handed back to its request.
TEST_F(StoreTest, TheDecoderHandsBackEachPictureInAnyOrderAndNothingItWasNotAsked) {
    const std::vector<int> widths = {30, 31, 32, 33};
    for (const int width : widths) writePicture(std::to_string(width) + ".png", width, 5, kWhite);
    PictureDecoder decoder(nullptr);
    for (const int width : widths) decoder.start(path(std::to_string(width) + ".png"));
    decoder.start(path("30.png"));  // asked twice, decoded once
    for (auto it = widths.rbegin(); it != widths.rend(); ++it) {
        const PictureDecoder::Decoded picture = decoder.take(path(std::to_string(*it) + ".png"));
        ASSERT_NE(picture.surface, nullptr) << *it;
        EXPECT_EQ(picture.surface->w, *it);
        // The surface taken from the decoder belongs to the caller, who has to free it.
        SDL_FreeSurface(picture.surface);
    }
    EXPECT_FALSE(decoder.take(path("30.png")).started) << "taken already";
    // Had the second request for 30.png been decoded separately, its result would still be waiting
    // here.
    EXPECT_EQ(decoder.anyReady(), "");
}

}  // namespace
