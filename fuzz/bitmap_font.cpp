// A bitmap font's text (.fnt) as the label reads it.
#include "engine/widgets/bitmap_font.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::parseBitmapFont(fuzz::textOf(data, size));
    return 0;
}
