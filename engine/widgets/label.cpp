/*
 * Turns UTF-8 text into positioned glyph rectangles for a bitmap font. Setting the string rebuilds
 * all the quads: the text is decoded, split into lines and laid out one line at a time with a
 * moving pen, and the content size comes out of the same pass. The font must be loaded before the
 * string is set, as layout reads its metrics.
 */
#include "engine/widgets/label.h"

#include <algorithm>

#include "engine/services/log.h"
#include "engine/widgets/utf8.h"

namespace engine {

namespace {

// Begins with one empty line, so "a\n" gives two lines, the second empty, and still takes two line
// heights.
std::vector<std::u32string> splitLines(const std::u32string& text) {
    std::vector<std::u32string> lines(1);
    for (const char32_t code : text) {
        if (code == U'\n') lines.emplace_back();
        else lines.back().push_back(code);
    }
    return lines;
}

}  // namespace

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::createWithBMFont(const std::string& fontFile, const std::string& text) {
    return createWith<Label>(fontFile, text);
}

bool Label::init(const std::string& fontFile, const std::string& text) { return initWithBMFont(fontFile, text); }

bool Label::initWithBMFont(const std::string& fontFile, const std::string& text) {
    if (!Node::init()) return false;
    fontFile_ = fontFile;
    font_ = loadBitmapFont(fontFile);
    pages_.clear();
    // A missing picture keeps a null entry, so that indexes in pages_ stay equal to the font's
    // page numbers.
    if (font_)
        for (const std::string& asset : font_->pageAssets)
            pages_.emplace_back(asset.empty() ? nullptr : TextureCache::instance().addImage(asset));
    setString(text);
    return true;
}

void Label::setString(const std::string& text) {
    text_ = text;
    layout();
}

Texture* Label::getPageTexture(int page) const {
    if (page < 0 || std::size_t(page) >= pages_.size()) return nullptr;
    return pages_[std::size_t(page)].get();
}

Color4B Label::getGlyphColor() const {
    const Color3B& color = getColor();
    return Color4B{color.r, color.g, color.b, getDisplayedOpacity()};
}

void Label::layout() {
    quads_.clear();
    if (!font_ || text_.empty()) {
        setContentSize(Size());
        return;
    }
    const std::vector<std::u32string> lines = splitLines(decodeUtf8(text_));
    const float lineHeight = float(font_->font.lineHeight);
    const float height = lineHeight * float(lines.size());
    float width = 0;
    // Content space has y up, so the first line hangs from the full height: three lines of 20 have
    // their tops at 60, 40 and 20.
    for (std::size_t i = 0; i < lines.size(); ++i) layoutLine(lines[i], height - lineHeight * float(i), width);
    setContentSize(Size(width, height));
}

// Places one line's glyphs below `lineTop`, widening `width` to the pen's end.
void Label::layoutLine(const std::u32string& line, float lineTop, float& width) {
    const BitmapFont& font = font_->font;
    float pen = 0;
    char32_t previous = 0;
    for (const char32_t code : line) {
        const Glyph* glyph = font.glyph(code);
        if (!glyph) {
            reportMissing(code);
            // Forgetting the previous character stops kerning from being applied across the
            // skipped one.
            previous = 0;
            continue;
        }
        if (previous) pen += float(font.kerning(previous, code));
        const Size size = glyph->source.size;
        // Flips the font's downward offset into a bottom edge: a top of 60, an offset of 4 and a
        // height of 10 put it at 46.
        const Rect quad(pen + float(glyph->xOffset), lineTop - float(glyph->yOffset) - size.height, size.width,
                        size.height);
        quads_.push_back(GlyphQuad{code, glyph->page, glyph->source, quad});
        pen += float(glyph->xAdvance);
        previous = code;
    }
    width = std::max(width, pen);
}

void Label::reportMissing(char32_t code) {
    if (!reportedMissing_.insert(code).second) return;
    log("engine: font %s has no glyph for character U+%04X; it is skipped", fontFile_.c_str(), unsigned(code));
}

}  // namespace engine
