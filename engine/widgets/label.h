#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/widgets/bitmap_font.h"

namespace engine {

// One glyph of a label as the renderer draws it: `source` in page `page`'s
// picture (pixels, y down), `quad` in the label's content space (y up).
struct GlyphQuad {
    char32_t code = 0;
    int page = 0;
    Rect source;
    Rect quad;
};

// Text drawn with a bitmap font. The content size follows the text: the
// widest line's advances (with kerning) by the line count times the line
// height. Lines are split on "\n" and start at the left edge. Anchored at
// its middle. The glyphs take the label's colour and displayed opacity, so
// fading the label (or a cascading parent) fades the text.
class Label : public Node {
public:
    Label();

    // Never null: a missing or malformed font logs one line and gives a label
    // that shows nothing and keeps a zero size whatever its text.
    static Label* createWithBMFont(const std::string& fontFile, const std::string& text);
    using Node::init;
    bool init(const std::string& fontFile, const std::string& text);
    bool initWithBMFont(const std::string& fontFile, const std::string& text);

    // Characters the font lacks are skipped; each logs one line the first
    // time this label meets it.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }

    bool hasFont() const { return font_ != nullptr; }
    const std::string& getFontFile() const { return fontFile_; }
    int getLineHeight() const { return font_ ? font_->font.lineHeight : 0; }

    const std::vector<GlyphQuad>& getGlyphQuads() const { return quads_; }
    // The picture of page `page`; null when the font or the picture is missing.
    Texture* getPageTexture(int page) const;
    // Colour and displayed opacity the glyphs are drawn with.
    Color4B getGlyphColor() const;

private:
    void layout();
    void layoutLine(const std::u32string& line, float lineTop, float& width);
    void reportMissing(char32_t code);

    std::string fontFile_;
    std::shared_ptr<const LoadedFont> font_;
    std::vector<RefPtr<Texture>> pages_;
    std::string text_;
    std::vector<GlyphQuad> quads_;
    std::set<char32_t> reportedMissing_;
};

}  // namespace engine
