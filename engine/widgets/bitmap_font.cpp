/*
 * Turns a text font description into glyph, kerning and page tables and caches the fonts that
 * load. loadBitmapFont reads the file, FontReader parses it line by line into one BitmapFont, and
 * resolvePages then looks up the page pictures. Parsing stops at the first bad line and reports
 * its number with a reason, while a missing picture is only logged. The common line has to come
 * before page and char lines, because it sets the page count and page size they are checked
 * against.
 */
#include "engine/widgets/bitmap_font.h"

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "engine/widgets/asset_path.h"
#include "engine/widgets/named_cache.h"
#include "engine/widgets/number_text.h"

namespace engine {

// The pointer leads into the font's own table, so it must not outlive the font; a code without a
// glyph gives null.
const Glyph* BitmapFont::glyph(char32_t code) const {
    const auto it = glyphs.find(code);
    return it == glyphs.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    const auto it = kernings.find({first, second});
    return it == kernings.end() ? 0 : it->second;
}

namespace {

// Fonts with more pages than this are not something we would ever ship.
constexpr int kMaxPages = 64;

// A line such as `char id=48 x=0 y=0 ...`: its tag and its key=value fields,
// values optionally in double quotes.
struct FontLine {
    std::string tag;
    std::vector<std::pair<std::string, std::string>> fields;

    const std::string* find(std::string_view key) const {
        for (const auto& [name, value] : fields)
            if (name == key) return &value;
        return nullptr;
    }
};

// Lines are split at \n only, so a file with \r\n endings leaves a \r on each; counting it as
// space keeps it out of the last value.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::size_t skipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// Reads one value at `at` (quoted or up to the next space); null for an unterminated quote.
std::optional<std::string> readValue(std::string_view text, std::size_t& at) {
    if (at < text.size() && text[at] == '"') {
        const std::size_t close = text.find('"', at + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string value(text.substr(at + 1, close - at - 1));
        at = close + 1;
        return value;
    }
    const std::size_t start = at;
    while (at < text.size() && !isSpace(text[at])) ++at;
    return std::string(text.substr(start, at - start));
}

// Null when a field has no '=' or a quote is left open.
std::optional<FontLine> splitLine(std::string_view text) {
    FontLine line;
    std::size_t at = skipSpaces(text, 0);
    while (at < text.size() && !isSpace(text[at])) line.tag.push_back(text[at++]);
    while ((at = skipSpaces(text, at)) < text.size()) {
        const std::size_t equals = text.find('=', at);
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string key(text.substr(at, equals - at));
        // A word without its own '=' runs on to the next one: `bold x=1` gives the key `bold x`,
        // and the space in it is what rejects the line.
        if (key.empty() || key.find_first_of(" \t\"") != std::string::npos) return std::nullopt;
        at = equals + 1;
        const std::optional<std::string> value = readValue(text, at);
        if (!value) return std::nullopt;
        line.fields.emplace_back(key, *value);
    }
    return line;
}

// Builds one font in font_ and moves it out at the end of read(), so a reader serves a single
// text. error_ holds the reason of the latest failure.
class FontReader {
public:
    FontParse read(std::string_view text) {
        int lineNumber = 0;
        // The <= gives an empty text one blank line, and a text ending in \n a last blank one. For
        // "a\n" the lines start at 0 and 2, then start becomes 3 and the loop ends. What finish()
        // finds lacking is thus reported at the last line.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++lineNumber;
            if (!readLine(text.substr(start, end - start))) return failure(lineNumber);
            start = end + 1;
        }
        if (!finish()) return failure(lineNumber);
        return FontParse{std::move(font_), 0, ""};
    }

private:
    FontParse failure(int lineNumber) const { return FontParse{std::nullopt, lineNumber, error_}; }

    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool readLine(std::string_view text) {
        const std::optional<FontLine> line = splitLine(text);
        if (!line) return fail("unreadable fields");
        if (line->tag == "common") return readCommon(*line);
        if (line->tag == "page") return readPage(*line);
        if (line->tag == "char") return readChar(*line);
        if (line->tag == "kerning") return readKerning(*line);
        return true;  // "info", "chars", "kernings", blank lines
    }

    // The integer field `key`, or `fallback` when absent; a bad number always fails.
    std::optional<int> number(const FontLine& line, std::string_view key, std::optional<int> fallback = {}) {
        const std::string* text = line.find(key);
        const std::optional<int> value = text ? parseInt(*text) : fallback;
        if (!value) fail("bad or missing " + std::string(key));
        return value;
    }

    bool readCommon(const FontLine& line) {
        const auto lineHeight = number(line, "lineHeight");
        const auto base = number(line, "base", 0);
        const auto width = number(line, "scaleW");
        const auto height = number(line, "scaleH");
        const auto pages = number(line, "pages", 1);
        // Tested only after reading all five, so with several bad fields error_ names the last:
        // lineHeight and scaleH both missing reports scaleH.
        if (!lineHeight || !base || !width || !height || !pages) return false;
        if (*lineHeight <= 0 || *width <= 0 || *height <= 0) return fail("line height and page size must be positive");
        // Has to precede the assign below, where a negative count would turn into a huge
        // std::size_t.
        if (*pages < 1 || *pages > kMaxPages) return fail("page count out of range");
        // Another common line would wipe the page names read so far and change the size that
        // earlier glyphs were checked against.
        if (haveCommon_) return fail("second common line");
        haveCommon_ = true;
        font_.lineHeight = *lineHeight;
        font_.base = *base;
        font_.pageSize = Size(float(*width), float(*height));
        // An empty name marks a page whose page line has not come yet; finish() rejects the font
        // if one remains.
        font_.pages.assign(std::size_t(*pages), "");
        return true;
    }

    bool readPage(const FontLine& line) {
        if (!haveCommon_) return fail("page line before the common line");
        const auto id = number(line, "id");
        const std::string* file = line.find("file");
        if (!id) return false;
        if (*id < 0 || *id >= int(font_.pages.size())) return fail("page id out of range");
        if (!file || file->empty()) return fail("page without a file");
        font_.pages[std::size_t(*id)] = *file;
        return true;
    }

    bool readChar(const FontLine& line) {
        if (!haveCommon_) return fail("char line before the common line");
        const auto id = number(line, "id");
        const auto x = number(line, "x");
        const auto y = number(line, "y");
        const auto width = number(line, "width");
        const auto height = number(line, "height");
        const auto xOffset = number(line, "xoffset");
        const auto yOffset = number(line, "yoffset");
        const auto xAdvance = number(line, "xadvance");
        const auto page = number(line, "page", 0);
        if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance || !page) return false;
        if (*id < 0) return fail("negative char id");
        if (*page < 0 || *page >= int(font_.pages.size())) return fail("char on a page the font does not have");
        if (!insidePage(*x, *y, *width, *height)) return fail("glyph rectangle outside its page");
        font_.glyphs[char32_t(*id)] = Glyph{Rect(float(*x), float(*y), float(*width), float(*height)), *xOffset, *yOffset,
                                            *xAdvance, *page};
        return true;
    }

    // Takes long long so that the sums cannot overflow: x=2147483647 with width=1 would not fit an
    // int. Touching the edge is allowed, so on a page 256 wide x=250 with width=6 passes and
    // width=7 fails. Empty rectangles pass too.
    bool insidePage(long long x, long long y, long long width, long long height) const {
        return x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= (long long)font_.pageSize.width &&
               y + height <= (long long)font_.pageSize.height;
    }

    // Needs no common line before it and does not ask whether the font has glyphs for the two ids.
    // A repeated pair takes the later amount.
    bool readKerning(const FontLine& line) {
        const auto first = number(line, "first");
        const auto second = number(line, "second");
        const auto amount = number(line, "amount");
        if (!first || !second || !amount) return false;
        if (*first < 0 || *second < 0) return fail("negative kerning char id");
        font_.kernings[{char32_t(*first), char32_t(*second)}] = *amount;
        return true;
    }

    bool finish() {
        if (!haveCommon_) return fail("no common line");
        for (const std::string& page : font_.pages)
            if (page.empty()) return fail("a page has no picture file");
        return true;
    }

    BitmapFont font_;
    bool haveCommon_ = false;
    std::string error_;
};

std::shared_ptr<const LoadedFont> resolvePages(const std::string& file, BitmapFont font) {
    auto loaded = std::make_shared<LoadedFont>();
    for (const std::string& page : font.pages) {
        // A missing picture still adds its "", which keeps pageAssets in step with font.pages, so
        // a glyph's page number indexes both.
        loaded->pageAssets.push_back(siblingAsset(file, page));
        if (loaded->pageAssets.back().empty())
            log("engine: font %s names page picture %s, which is missing", file.c_str(), page.c_str());
    }
    loaded->font = std::move(font);
    return loaded;
}

}  // namespace

FontParse parseBitmapFont(std::string_view text) { return FontReader().read(text); }

std::shared_ptr<const LoadedFont> loadBitmapFont(const std::string& file) {
    static NamedCache<std::shared_ptr<const LoadedFont>> cache;  // every crush floats its points in a font
    if (const auto* known = cache.find(file)) return *known;

    const std::string text = Files::instance().readText(file);
    if (text.empty()) {
        log("engine: font %s is missing or empty", file.c_str());
        return nullptr;
    }
    FontParse parsed = parseBitmapFont(text);
    if (!parsed.font) {
        log("engine: font %s is malformed at line %d: %s", file.c_str(), parsed.line, parsed.error.c_str());
        return nullptr;
    }
    auto loaded = resolvePages(file, std::move(*parsed.font));
    // Reached only by a font that parsed, even if some of its pictures are missing. A missing or
    // malformed file returned earlier without an entry, so the next call reads it and logs again.
    cache.add(file, loaded);
    return loaded;
}

}  // namespace engine
