#include <gtest/gtest.h>

#include <string>

#include "engine/core/actions.h"
#include "engine/services/log.h"
#include "engine/widgets/bitmap_font.h"
#include "engine/widgets/label.h"
#include "widgets_fixture.h"

namespace {

using namespace engine;
using enginetest::WidgetTest;

// fnt/digits.fnt: line height 20; "0" and "2" advance 10, "1" and "-" advance
// 8; the pair "1","2" is kerned by -2.
constexpr const char* kFont = "fnt/digits.fnt";

// Adds nothing to the widget fixture; it gives these tests a suite name of their own.
class LabelTest : public WidgetTest {};

struct SizeCase {
    const char* text;
    Size size;
};

TEST_F(LabelTest, ContentSizeFollowsAdvancesKerningAndLines) {
    const SizeCase cases[] = {
        {"0", {10, 20}},     {"10", {18, 20}}, {"12", {16, 20}},  // kerned
        {"21", {18, 20}},                                         // the pair only counts in its own order
        {"3-12", {24, 20}},                                       // "3" is not in the font and takes no room
        {"2\n10", {18, 40}},                                      // widest line by two line heights
        {"", {0, 0}},
    };
    Label* label = Label::createWithBMFont(kFont, "");
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.text);
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size);
        EXPECT_EQ(label->getString(), c.text);
    }
}

TEST_F(LabelTest, GlyphQuadsSitOnTheirLinesAndPointIntoThePage) {
    Label* label = Label::createWithBMFont(kFont, "12\n-");
    const auto& quads = label->getGlyphQuads();
    // The line break makes no quad of its own.
    ASSERT_EQ(quads.size(), 3u);
    // First line's top is at y 40; "1" has x offset 2, y offset 4 and is 12 high.
    EXPECT_EQ(quads[0].code, U'1');
    // The y is 40 - 4 - 12 = 24: line top, less the offset, less the glyph's height.
    EXPECT_EQ(quads[0].quad, Rect(2, 24, 6, 12));
    EXPECT_EQ(quads[0].source, Rect(8, 0, 6, 12));
    // "2" starts at the pen after "1" (8) moved back by the kerning (-2), plus its offset 1.
    EXPECT_EQ(quads[1].quad, Rect(7, 24, 8, 12));
    // "-" on the second line, whose top is at y 20.
    EXPECT_EQ(quads[2].quad, Rect(1, 8, 6, 2));
    EXPECT_EQ(quads[2].source, Rect(22, 6, 6, 2));
    ASSERT_NE(label->getPageTexture(0), nullptr);
    EXPECT_EQ(label->getPageTexture(0)->getPath(), "fnt/digits.png");
    // The font has a single page; an index past the end gives null.
    EXPECT_EQ(label->getPageTexture(1), nullptr);
}

TEST_F(LabelTest, IsAnchoredInTheMiddleAndScalesLikeANode) {
    Label* label = Label::createWithBMFont(kFont, "10");
    label->setPosition(100, 50);
    label->setScale(2);
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // The text is 18 x 20, doubled to 36 x 40. Half of that is taken off the position on both
    // axes: 100 - 18 = 82 and 50 - 20 = 30.
    EXPECT_EQ(label->getBoundingBox(), Rect(82, 30, 36, 40));
}

TEST_F(LabelTest, AMissingGlyphIsSkippedWithOneLogLine) {
    LogCapture log;
    Label* label = Label::createWithBMFont(kFont, "1x2");
    EXPECT_EQ(label->getGlyphQuads().size(), 2u);
    // 8 + 10 = 18; with the pair kerned it would be 16.
    EXPECT_EQ(label->getContentSize().width, 18);  // no kerning across the skipped character
    label->setString("x1x");
    label->setString("2x");
    // "x" turned up four times in three strings, but is reported once.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(kFont), std::string::npos);
    EXPECT_NE(log.lines()[0].find("U+0078"), std::string::npos);
}

TEST_F(LabelTest, AMissingOrMalformedFontGivesAnEmptyLabelAndOneLogLine) {
    for (const std::string font : {"fnt/nowhere.fnt", "fnt/broken.fnt"}) {
        SCOPED_TRACE(font);
        // Made anew for each font, so the count of one line is per font and also covers the later
        // setString, which must not log again.
        LogCapture log;
        Label* label = Label::createWithBMFont(font, "120");
        ASSERT_NE(label, nullptr);
        label->setString("2-1");
        EXPECT_FALSE(label->hasFont());
        EXPECT_TRUE(label->getGlyphQuads().empty());
        EXPECT_EQ(label->getContentSize(), Size());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(font), std::string::npos);
    }
}

TEST_F(LabelTest, FadingTheLabelOrItsParentReachesTheGlyphs) {
    Node* parent = addNode();
    Label* label = Label::createWithBMFont(kFont, "0");
    label->setColor(Color3B{10, 20, 30});
    parent->addChild(label);
    parent->setOpacity(128);
    EXPECT_EQ(label->getGlyphColor(), (Color4B{10, 20, 30, 128}));

    // Full opacity is restored first, so that the alpha read below comes from the label's own fade
    // and not from the parent.
    parent->setOpacity(255);
    label->runAction(FadeOut::create(0.5));
    runFor(0.25);
    const int halfway = label->getGlyphColor().a;
    // 15 of the fade's 30 frames have run, so alpha should be near 127; the wide bounds leave room
    // for a frame more or less and for rounding.
    EXPECT_GT(halfway, 100);
    EXPECT_LT(halfway, 155);
    runFor(0.25);
    EXPECT_EQ(label->getGlyphColor().a, 0);
}

// --- the font file reader ---

constexpr const char* kGoodCommon = "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\"\n";

// A font text that has to be refused; name is what the trace prints when a case fails.
struct BadFont {
    const char* name;
    std::string text;
};

TEST(BitmapFontReader, RejectsMalformedFontsWithoutReadingPastThem) {
    const BadFont cases[] = {
        {"no common line", "info face=\"x\"\nchar id=48 x=0 y=0 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n"},
        {"only info", "info face=\"x\" size=16\n"},
        {"line height missing", "common base=16 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"},
        {"line height not a number", "common lineHeight=2x scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"},
        {"line height zero", "common lineHeight=0 scaleW=64 scaleH=32\npage id=0 file=\"a.png\"\n"},
        {"page size missing", "common lineHeight=20\npage id=0 file=\"a.png\"\n"},
        {"no pages", "common lineHeight=20 scaleW=64 scaleH=32 pages=0\n"},
        {"absurd page count", "common lineHeight=20 scaleW=64 scaleH=32 pages=100000\n"},
        {"page never named", "common lineHeight=20 scaleW=64 scaleH=32 pages=2\npage id=0 file=\"a.png\"\n"},
        {"page id out of range", "common lineHeight=20 scaleW=64 scaleH=32 pages=1\npage id=1 file=\"a.png\"\n"},
        {"page without file", "common lineHeight=20 scaleW=64 scaleH=32 pages=1\npage id=0\n"},
        {"unterminated quote", "common lineHeight=20 scaleW=64 scaleH=32 pages=1\npage id=0 file=\"a.png\n"},
        {"field without value sign", "common lineHeight=20 scaleW 64 scaleH=32\n"},
        {"truncated char line", std::string(kGoodCommon) + "char id=48 x=0 y=0 width=8"},
        {"char number with junk",
         std::string(kGoodCommon) + "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8q\n"},
        {"char number too big",
         std::string(kGoodCommon) + "char id=48 x=99999999999 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8\n"},
        {"glyph past the right edge",
         std::string(kGoodCommon) + "char id=48 x=60 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8\n"},
        {"glyph past the bottom",
         std::string(kGoodCommon) + "char id=48 x=0 y=30 width=8 height=12 xoffset=0 yoffset=0 xadvance=8\n"},
        {"negative glyph width",
         std::string(kGoodCommon) + "char id=48 x=10 y=0 width=-8 height=12 xoffset=0 yoffset=0 xadvance=8\n"},
        {"negative glyph origin",
         std::string(kGoodCommon) + "char id=48 x=-1 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8\n"},
        {"glyph on a missing page",
         std::string(kGoodCommon) + "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8 page=1\n"},
        {"char before common",
         "char id=48 x=0 y=0 width=8 height=12 xoffset=0 yoffset=0 xadvance=8\n" + std::string(kGoodCommon)},
        {"kerning cut short", std::string(kGoodCommon) + "kerning first=49 second=50\n"},
        {"second common line", std::string(kGoodCommon) + "common lineHeight=20 scaleW=64 scaleH=32\n"},
    };
    for (const BadFont& c : cases) {
        SCOPED_TRACE(c.name);
        const FontParse parsed = parseBitmapFont(c.text);
        EXPECT_FALSE(parsed.font);
        EXPECT_FALSE(parsed.error.empty());
        EXPECT_GT(parsed.line, 0);
    }
}

TEST(BitmapFontReader, ReadsAWellFormedFontWithWindowsLineEnds) {
    const std::string text =
        "info face=\"My Font\" size=16\r\n"
        "common lineHeight=20 base=16 scaleW=64 scaleH=32 pages=1\r\n"
        "page id=0 file=\"my font.png\"\r\n"
        "char id=65 x=56 y=20 width=8 height=12 xoffset=-1 yoffset=+2 xadvance=7 page=0 chnl=15\r\n"
        "kerning first=65 second=65 amount=-1\r\n";
    // The glyph touches the page's limits exactly, 56 + 8 = 64 and 20 + 12 = 32, and must be
    // accepted. The text also has a space inside a quoted name, a signed +2, a field the test does
    // not look at, and a carriage return after the last number of a line.
    const FontParse parsed = parseBitmapFont(text);
    ASSERT_TRUE(parsed.font) << parsed.error << " at line " << parsed.line;
    EXPECT_EQ(parsed.font->pages.at(0), "my font.png");
    const Glyph* glyph = parsed.font->glyph(U'A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->source, Rect(56, 20, 8, 12));
    EXPECT_EQ(glyph->xOffset, -1);
    EXPECT_EQ(glyph->yOffset, 2);
    EXPECT_EQ(parsed.font->kerning(U'A', U'A'), -1);
    // A character the font lacks gives null, so callers have to test the pointer.
    EXPECT_EQ(parsed.font->glyph(U'B'), nullptr);
}

}  // namespace
