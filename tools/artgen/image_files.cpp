#include "image_files.h"

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "canvas.h"

namespace artgen {

void writePng(const Canvas& canvas, const std::filesystem::path& file) {
    cairo_surface_flush(canvas.surface());
    if (cairo_surface_write_to_png(canvas.surface(), file.c_str()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("artgen: cannot write " + file.string());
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
