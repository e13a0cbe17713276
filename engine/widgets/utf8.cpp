/*
 * Decodes UTF-8 one sequence at a time: the lead byte gives the length and the first bits, each
 * continuation byte adds six more, and the code point is kept only in its shortest valid form.
 */
#include "engine/widgets/utf8.h"

namespace engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Length of the sequence a lead byte announces and the bits it carries; 0 for a bad lead.
int sequenceLength(unsigned char lead, char32_t& bits) {
    if (lead < 0x80) {
        bits = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        return 2;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        return 3;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        return 4;
    }
    return 0;
}

bool isShortest(char32_t code, int length) {
    // Indexed by sequence length, so slot 0 is filler. C0 80 decodes to 0, below the 0x80 that two
    // bytes need, and is refused.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= smallest[length] && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF);
}

}  // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const int length = sequenceLength(static_cast<unsigned char>(text[at]), code);
        // A sequence cut off by the end of the text fails here, before the loop could read past
        // it.
        bool valid = length > 0 && at + std::size_t(length) <= text.size();
        for (int i = 1; valid && i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + std::size_t(i)]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (valid && isShortest(code, length)) {
            out.push_back(code);
            at += std::size_t(length);
        } else {
            out.push_back(kReplacement);
            // Skipping a single byte keeps what follows a broken lead: C3 41 gives U+FFFD, then
            // "A".
            ++at;
        }
    }
    return out;
}

}  // namespace engine
