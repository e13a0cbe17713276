#include "image_files.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "canvas.h"

namespace artgen {

namespace {

// cairo keeps colours premultiplied by alpha; a PNG wants them straight,
// rounded as cairo's own writer rounds them.
std::uint8_t unpremultiplied(std::uint32_t channel, std::uint32_t alpha) {
    return std::uint8_t((channel * 255 + alpha / 2) / alpha);
}

std::vector<unsigned char> rgbaRows(const Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    std::vector<unsigned char> rgba(std::size_t(canvas.width()) * std::size_t(canvas.height()) * 4);
    std::size_t at = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t alpha = row[x] >> 24;
            for (const int shift : {16, 8, 0})
                rgba[at++] = alpha == 0 ? 0 : unpremultiplied((row[x] >> shift) & 0xff, alpha);
            rgba[at++] = std::uint8_t(alpha);
        }
    }
    return rgba;
}

// libpng reports errors by a long jump back here, so nothing in this frame
// needs destroying on the way out but what it frees itself.
bool writeRows(std::FILE* out, const std::vector<unsigned char>& rgba, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba.data() + std::size_t(y) * std::size_t(width) * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

// Rows go unfiltered: a sheet then inflates in about half the time the
// adaptive filters take to undo, for a file a few per cent larger (or
// smaller); the game decodes its big sheets while it loads.
void writePng(const Canvas& canvas, const std::filesystem::path& file) {
    const std::vector<unsigned char> rgba = rgbaRows(canvas);
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) throw std::runtime_error("artgen: cannot write " + file.string());
    const bool written = writeRows(out, rgba, canvas.width(), canvas.height());
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) throw std::runtime_error("artgen: cannot write " + file.string());
}

namespace {

// RGB rows of the picture laid on black (cairo's data is premultiplied, so
// that is just dropping alpha).
std::vector<unsigned char> rgbRows(const Canvas& canvas) {
    cairo_surface_flush(canvas.surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    const int stride = cairo_image_surface_get_stride(canvas.surface());
    std::vector<unsigned char> rgb(std::size_t(canvas.width()) * std::size_t(canvas.height()) * 3);
    std::size_t at = 0;
    for (int y = 0; y < canvas.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < canvas.width(); ++x) {
            rgb[at++] = (unsigned char)((row[x] >> 16) & 0xff);
            rgb[at++] = (unsigned char)((row[x] >> 8) & 0xff);
            rgb[at++] = (unsigned char)(row[x] & 0xff);
        }
    }
    return rgb;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void writeJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality) {
    std::vector<unsigned char> rgb = rgbRows(canvas);
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) throw std::runtime_error("artgen: cannot write " + file.string());

    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, out.get());
    info.image_width = JDIMENSION(canvas.width());
    info.image_height = JDIMENSION(canvas.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t rowBytes = std::size_t(canvas.width()) * 3;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = rgb.data() + std::size_t(info.next_scanline) * rowBytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    if (std::ferror(out.get())) throw std::runtime_error("artgen: cannot write " + file.string());
}

}  // namespace artgen
