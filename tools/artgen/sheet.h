#pragma once

#include <string>
#include <vector>

#include "canvas.h"

namespace artgen {

class Output;

// Where a frame landed in its sheet's texture.
struct Placement {
    int x = 0, y = 0, width = 0, height = 0;
};

// Packs frames of the given sizes on shelves, tallest first, into the
// narrowest power-of-two width (up to 1024, and as high) that keeps the texture squarish.
// Frames keep `padding` clear pixels around them so filtering never mixes
// neighbours. Returns the placements in input order and the texture size.
struct Packing {
    std::vector<Placement> placements;
    int width = 0, height = 0;
};
Packing packFrames(const std::vector<std::pair<int, int>>& sizes, int padding = 2);

// A sprite sheet: named frames packed into one PNG texture, described by a
// property list in the common sheet format ("frames" with "frame", "offset",
// "rotated", "sourceColorRect", "sourceSize"; "metadata" with
// "textureFileName"). The texture sits beside the list with the same base name.
class Sheet {
public:
    explicit Sheet(std::string plistName);

    const std::string& plistName() const { return plistName_; }
    // Frame names are unique within the game; adding one twice throws.
    void add(const std::string& frameName, Canvas picture);
    std::vector<std::string> frameNames() const;

    // Writes the texture and the list.
    void write(const Output& output) const;

private:
    struct Frame {
        std::string name;
        Canvas picture;
    };
    std::string textureName() const;  // relative to the list's folder
    std::string plistText(const Packing& packing) const;

    std::string plistName_;
    std::vector<Frame> frames_;
};

}  // namespace artgen
