/*
 * Turns asset names into files below one root folder. Both byte and picture writers get their path
 * from pathFor, which makes the parent folders first, so callers need no setup.
 */
#include "output.h"

#include <fstream>
#include <stdexcept>

#include "canvas.h"
#include "image_files.h"

namespace artgen {

Output::Output(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Output::pathFor(const std::string& name) const {
    std::filesystem::path file = root_ / name;
    // The error code overload lets the failure be rethrown with the file's name in it.
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) throw std::runtime_error("artgen: cannot make the folder of " + file.string() + ": " + error.message());
    return file;
}

void Output::writeText(const std::string& name, const std::string& text) const {
    writeBytes(name, text.data(), text.size());
}

void Output::writeBytes(const std::string& name, const void* data, std::size_t size) const {
    const std::filesystem::path file = pathFor(name);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), std::streamsize(size));
    // A failed open also leaves the stream in a failed state, so this check covers it too.
    if (!out) throw std::runtime_error("artgen: cannot write " + file.string());
}

void Output::writePicture(const std::string& name, const Canvas& canvas) const {
    const std::string extension = std::filesystem::path(name).extension().string();
    // Any extension but these two lower-case spellings gives PNG.
    if (extension == ".jpg" || extension == ".jpeg") writeJpeg(canvas, pathFor(name));
    else writePng(canvas, pathFor(name));
}

}  // namespace artgen
