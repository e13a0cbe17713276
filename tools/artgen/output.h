#pragma once

#include <filesystem>
#include <string>

namespace artgen {

class Canvas;

// The asset folder being written. Names are asset names ("fnt/a.fnt",
// "csb_effect1/piece_ice.png"); folders are made as needed. Every failure
// throws std::runtime_error with the file's name.
class Output {
public:
    explicit Output(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path pathFor(const std::string& name) const;

    void writeText(const std::string& name, const std::string& text) const;
    void writeBytes(const std::string& name, const void* data, std::size_t size) const;
    // PNG or JPEG by the name's extension (".jpg"/".jpeg" give JPEG).
    void writePicture(const std::string& name, const Canvas& canvas) const;

private:
    std::filesystem::path root_;
};

}  // namespace artgen
