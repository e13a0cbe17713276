/*
 * Collects named pictures and, on writing, packs them into one texture and describes it in a
 * property list. The packer sorts the frames once, lays them out at several texture widths and
 * keeps the best result. Sizes, placements and frames_ share one index, the order of adding, and
 * this ties each picture to its place and its list entry.
 */
#include "sheet.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <stdexcept>

#include "output.h"
#include "plist_writer.h"

namespace artgen {

namespace {

// Widths double from here, so kWidest is tried only if it is this value times a power of two.
constexpr int kNarrowest = 64;
// SDL's software renderer maps a texture wrongly onto a quad when both are
// large (a frame 1000 pixels into its texture, drawn 1536 pixels wide, as a
// tablet-sized screenshot does): sheets stay within 1024 x 2048, and the
// tallest frames, packed first, sit near the texture's origin.
constexpr int kWidest = 1024;
constexpr int kTallest = 2048;

// Shelf packing at one texture width: frames in `order` go left to right,
// a new shelf starts when a frame does not fit. Height 0 when a frame is wider
// than the texture.
Packing shelvesAt(int width, const std::vector<std::pair<int, int>>& sizes, const std::vector<std::size_t>& order,
                  int padding) {
    // With padding 2 and width 128, frames of 60 x 40, 60 x 30 and 50 x 20 land at (2,2), (64,2)
    // and (2,44): the third would end at 178, so it opens a shelf at 2 + 40 + 2. The height is 44
    // + 20 + 2 = 66.
    Packing packing;
    packing.width = width;
    packing.placements.resize(sizes.size());
    int x = padding, y = padding, shelf = 0;
    for (const std::size_t i : order) {
        const auto [w, h] = sizes[i];
        if (w + 2 * padding > width) return {};
        if (x + w + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        // Stored under the frame's input index, not its place in the sorted order.
        packing.placements[i] = {x, y, w, h};
        x += w + padding;
        shelf = std::max(shelf, h);
    }
    packing.height = y + shelf + padding;
    return packing;
}

// The smaller area wins; at equal area, the shorter long side does, so 256 x 256 beats 128 x 512.
bool better(const Packing& a, const Packing& b) {
    const long areaA = long(a.width) * a.height, areaB = long(b.width) * b.height;
    if (areaA != areaB) return areaA < areaB;
    return std::max(a.width, a.height) < std::max(b.width, b.height);
}

}  // namespace

Packing packFrames(const std::vector<std::pair<int, int>>& sizes, int padding) {
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Similar heights share a shelf, which wastes less space below the shorter frames. The stable
    // sort keeps equal sizes in input order, so the same input gives the same layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (sizes[a].second != sizes[b].second) return sizes[a].second > sizes[b].second;
        return sizes[a].first > sizes[b].first;
    });
    Packing best;
    for (int width = kNarrowest; width <= kWidest; width *= 2) {
        Packing candidate = shelvesAt(width, sizes, order, padding);
        if (candidate.height == 0 || candidate.height > kTallest) continue;
        // On a full tie the earlier, narrower candidate stays.
        if (best.height == 0 || better(candidate, best)) best = std::move(candidate);
    }
    if (best.height == 0)
        throw std::runtime_error("artgen: the frames of a sheet do not fit a " + std::to_string(kWidest) + " x " +
                                 std::to_string(kTallest) + " texture");
    return best;
}

Sheet::Sheet(std::string plistName) : plistName_(std::move(plistName)) {}

void Sheet::add(const std::string& frameName, Canvas picture) {
    for (const Frame& frame : frames_)
        if (frame.name == frameName) throw std::logic_error("artgen: frame " + frameName + " added twice");
    frames_.push_back({frameName, std::move(picture)});
}

std::vector<std::string> Sheet::frameNames() const {
    std::vector<std::string> names;
    for (const Frame& frame : frames_) names.push_back(frame.name);
    return names;
}

std::string Sheet::textureName() const {
    // Only the file name is kept: "a/b.plist" gives "b.png", and write() puts the folder back in
    // front for the output path.
    return std::filesystem::path(plistName_).filename().replace_extension(".png").string();
}

void Sheet::write(const Output& output) const {
    std::vector<std::pair<int, int>> sizes;
    for (const Frame& frame : frames_) sizes.emplace_back(frame.picture.width(), frame.picture.height());
    // The placements come from the frames' full sizes, so frames_ must keep its order until both
    // outputs are made.
    const Packing packing = packFrames(sizes);

    Canvas texture(packing.width, packing.height);
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Placement& at = packing.placements[i];
        texture.paste(frames_[i].picture, at.x, at.y);
    }
    const std::string folder = std::filesystem::path(plistName_).parent_path().string();
    output.writePicture(folder.empty() ? textureName() : folder + "/" + textureName(), texture);
    output.writeText(plistName_, plistText(packing));
}

std::string Sheet::plistText(const Packing& packing) const {
    PlistWriter plist;
    plist.beginDict().key("frames").beginDict();
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        const Placement& at = packing.placements[i];
        plist.key(frames_[i].name).beginDict();
        plist.key("frame").string(plistRect(at.x, at.y, at.width, at.height));
        // Frames are packed whole, without trimming or turning, so the offset is zero and the
        // source size equals the packed size.
        plist.key("offset").string(plistPoint(0, 0));
        plist.key("rotated").boolean(false);
        plist.key("sourceColorRect").string(plistRect(0, 0, at.width, at.height));
        plist.key("sourceSize").string(plistPoint(at.width, at.height));
        plist.endDict();
    }
    plist.endDict();
    plist.key("metadata").beginDict();
    plist.key("format").integer(2);
    plist.key("size").string(plistPoint(packing.width, packing.height));
    plist.key("textureFileName").string(textureName());
    // Closes the metadata and then the root dict; text() throws if either is left open.
    plist.endDict().endDict();
    return plist.text();
}

}  // namespace artgen
