// The cream pictures of the blocker sheet, decoded as the game draws them and
// looked at by colour. "cream5.png" is both the board's last cream layer and
// the cream goal's icon in the goal panel and the goal dialog, so it has to
// carry the colours of the cream a board starts with, whichever thickness
// that is, and not read as a grey block beside them.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/property_list.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kSheet = "glimmora1-kivo-barrier.plist";
constexpr const char* kGoalIcon = "cream5.png";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Hsv {
    double h = 0, s = 0, v = 0;  // hue in degrees
};

Hsv toHsv(Uint8 r8, Uint8 g8, Uint8 b8) {
    const double r = r8 / 255.0, g = g8 / 255.0, b = b8 / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b}), span = high - low;
    Hsv hsv{0, high > 0 ? span / high : 0, high};
    if (span > 0) {
        if (high == r) hsv.h = 60 * std::fmod((g - b) / span + 6, 6);
        else if (high == g) hsv.h = 60 * ((b - r) / span + 2);
        else hsv.h = 60 * ((r - g) / span + 4);
    }
    return hsv;
}

double hueApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A pixel tinted enough to read as a colour on a phone, not white or grey.
bool tinted(const Hsv& p) { return p.s >= 0.15 && p.v >= 0.3; }

// The opaque pixels of every cream frame, by frame name.
class CreamPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const fs::path folder = GLIMMORA_BUILD_ASSETS;
        const auto root = engine::parsePropertyList(readFile(folder / kSheet));
        ASSERT_TRUE(root) << kSheet << " is no sheet";
        const engine::PlistValue* frames = root->find("frames");
        const engine::PlistValue* metadata = root->find("metadata");
        ASSERT_TRUE(frames && metadata);
        const fs::path texture = folder / metadata->stringAt("textureFileName");
        SDL_Surface* loaded = IMG_Load(texture.string().c_str());
        ASSERT_NE(loaded, nullptr) << texture << ": " << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr);
        for (int layer = 1; layer <= 5; ++layer) {
            const std::string name = "cream" + std::to_string(layer) + ".png";
            const engine::PlistValue* entry = frames->find(name);
            ASSERT_NE(entry, nullptr) << name << " is not in " << kSheet;
            ASSERT_FALSE(entry->boolAt("rotated")) << name << " is stored turned; this test reads it upright";
            const auto rect = engine::parsePlistRect(entry->stringAt("frame"));
            ASSERT_TRUE(rect) << name;
            std::vector<Hsv>& pixels = pixels_[name];
            for (int y = int(rect->origin.y); y < int(rect->origin.y + rect->size.height); ++y)
                for (int x = int(rect->origin.x); x < int(rect->origin.x + rect->size.width); ++x) {
                    const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
                    if (p[3] >= 200) pixels.push_back(toHsv(p[0], p[1], p[2]));
                }
            ASSERT_GT(pixels.size(), 2000u) << name << " is nearly empty";
        }
        SDL_FreeSurface(rgba);
    }

    static const std::vector<Hsv>& pixels(const std::string& name) { return pixels_[name]; }

    // The hue a single-flavour layer reads as: the mean of its tinted pixels' hues.
    static double flavourHue(const std::string& name) {
        double x = 0, y = 0;
        for (const Hsv& p : pixels(name))
            if (tinted(p)) {
                x += std::cos(p.h * std::numbers::pi / 180);
                y += std::sin(p.h * std::numbers::pi / 180);
            }
        return std::fmod(std::atan2(y, x) * 180 / std::numbers::pi + 360, 360);
    }

    static double share(const std::string& name, bool (*counts)(const Hsv&, double), double hue = 0) {
        const auto& all = pixels(name);
        const auto n = std::count_if(all.begin(), all.end(), [&](const Hsv& p) { return counts(p, hue); });
        return double(n) / double(all.size());
    }

private:
    static inline std::map<std::string, std::vector<Hsv>> pixels_;
};

// The thicker layers are told apart by colour too, so the goal icon can only
// match them all by carrying each one's hue.
TEST_F(CreamPictures, ThickerLayersEachHaveAFlavourOfTheirOwn) {
    std::vector<double> hues;
    for (int layer = 1; layer <= 4; ++layer) {
        const std::string name = "cream" + std::to_string(layer) + ".png";
        EXPECT_GT(share(name, [](const Hsv& p, double) { return tinted(p); }), 0.8) << name << " is not tinted";
        const double hue = flavourHue(name);
        for (double other : hues) EXPECT_GT(hueApart(hue, other), 40) << name << " shares a flavour";
        hues.push_back(hue);
    }
}

TEST_F(CreamPictures, GoalIconCarriesTheColoursOfEveryThickerLayer) {
    EXPECT_GT(share(kGoalIcon, [](const Hsv& p, double) { return tinted(p); }), 0.7)
        << kGoalIcon << " reads as white or grey";
    for (int layer = 1; layer <= 4; ++layer) {
        const std::string name = "cream" + std::to_string(layer) + ".png";
        const double hue = flavourHue(name);
        const double near = share(
            kGoalIcon, [](const Hsv& p, double want) { return tinted(p) && hueApart(p.h, want) <= 20; }, hue);
        EXPECT_GT(near, 0.06) << kGoalIcon << " has " << near * 100 << "% of its pixels in the colour of " << name
                              << " (hue " << hue << ")";
    }
}

}  // namespace
