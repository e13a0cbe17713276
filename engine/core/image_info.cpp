/*
 * Finds a picture's size without decoding any pixels. PNG has it at fixed offsets, while JPEG
 * needs a walk from segment to segment until a frame header turns up; malformed or truncated input
 * gives an empty result.
 */
#include "engine/core/image_info.h"

#include <cstdint>

namespace engine {

namespace {

// The caller must ensure that four bytes exist from `at`. The cast to an unsigned byte stops a
// negative char from spreading its sign: 00 00 01 E0 gives 480.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

std::uint16_t bigEndian16(std::string_view bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) << 8 | std::uint8_t(bytes[at + 1]));
}

std::optional<ImageInfo> pngInfo(std::string_view bytes) {
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
    // The size test comes first because substr throws when its start lies past the end.
    if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    // The upper limit keeps both values within int.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return std::nullopt;
    return ImageInfo{int(width), int(height)};
}

// Start-of-frame markers carry the size; C4 (Huffman tables), C8 and CC (arithmetic coding) do not.
bool isStartOfFrame(std::uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<ImageInfo> jpegInfo(std::string_view bytes) {
    if (bytes.size() < 4 || std::uint8_t(bytes[0]) != 0xFF || std::uint8_t(bytes[1]) != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (std::uint8_t(bytes[at]) != 0xFF) return std::nullopt;
        const std::uint8_t marker = std::uint8_t(bytes[at + 1]);
        if (marker == 0xFF) {  // fill byte
            // Steps one byte only, so the last FF of a run still introduces its marker.
            ++at;
            continue;
        }
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data began before any size
        const std::uint16_t length = bigEndian16(bytes, at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return std::nullopt;
        if (isStartOfFrame(marker)) {
            // length(2) precision(1) height(2) width(2)
            if (at + 9 > bytes.size()) return std::nullopt;
            const int height = bigEndian16(bytes, at + 5);
            const int width = bigEndian16(bytes, at + 7);
            if (width == 0 || height == 0) return std::nullopt;
            return ImageInfo{width, height};
        }
        // The length excludes the marker, hence the extra 2: a segment at offset 2 with length 16
        // leads to offset 20. A length running past the end stops the loop.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageInfo> readImageInfo(std::string_view bytes) {
    if (auto png = pngInfo(bytes)) return png;
    return jpegInfo(bytes);
}

}  // namespace engine
