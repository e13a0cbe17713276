#pragma once

#include <filesystem>

namespace artgen {

class Canvas;

// Both throw std::runtime_error when the file cannot be written.
void writePng(const Canvas& canvas, const std::filesystem::path& file);
// Transparent pixels are laid on black first: JPEG has no alpha.
void writeJpeg(const Canvas& canvas, const std::filesystem::path& file, int quality = 92);

}  // namespace artgen
