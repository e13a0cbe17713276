#pragma once

// Timeline files (.csb) — our own text format for effect animations.
//
// UTF-8 text, one statement per line, fields separated by spaces or tabs.
// Blank lines and lines starting with '#' are ignored.
//
//   csb 1                          first statement: the format and its version
//   frames <count>                 frames 0 .. count-1; 0 makes an empty timeline
//   fps <rate>                     frames per second; optional, 60 when absent
//   node <name> <parent> <kind> [<source>]
//       A child node. <parent> is "-" for the loaded root, else the name of
//       a node declared above. <kind> is "frame" (a sprite showing sprite
//       frame <source>), "file" (a sprite showing picture file <source>) or
//       "empty" (a plain node, no source). Nodes draw in file order; names
//       are unique and contain no spaces.
//   key <node> <frame> <property> <values...>
//       A keyframe of a declared node, after "frames", 0 <= frame < count:
//         position <x> <y>     linear between keyframes
//         scale <sx> [<sy>]    linear; <sy> defaults to <sx>
//         rotation <degrees>   linear, clockwise
//         opacity <0..255>     linear
//         visible <0|1>        holds until the next keyframe
//         frame <name>         holds until the next keyframe (sprite nodes)
//       Before its first keyframe a property has the first keyframe's value;
//       after its last, the last one's. A property without keyframes is left
//       as the node has it. Keyframes may come in any order.
//
// Example, a star that flies up and fades in 30 frames:
//   csb 1
//   frames 30
//   node star - frame effect_star.png
//   key star 0 position 0 0
//   key star 29 position 0 40
//   key star 0 opacity 255
//   key star 29 opacity 0

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// Keyframes of one property, sorted by frame, at most one per frame.
template <class T>
struct Keyframes {
    std::vector<std::pair<int, T>> keys;
    bool empty() const { return keys.empty(); }
};

struct TimelineNodeDef {
    enum class Kind { Empty, Frame, File };

    std::string name;
    int parent = -1;  // index of an earlier definition; -1 for the root
    Kind kind = Kind::Empty;
    std::string source;  // sprite frame name or picture file

    Keyframes<Vec2> position;
    Keyframes<Vec2> scale;
    Keyframes<float> rotation;
    Keyframes<float> opacity;
    Keyframes<bool> visible;
    Keyframes<std::string> frame;
};

// What one node shows at one play position, for the properties it has keys of.
struct TimelineNodeSample {
    Vec2 position;
    Vec2 scale;
    float rotation = 0;
    std::uint8_t opacity = 0;
    bool visible = false;
    std::uint32_t frameKey = 0;  // index into the node's frame keys
};

// The nodes' values at play positions already shown. Every play of a file
// starts on a whole frame and steps by the same frame time, so plays started
// at different times show the same positions, and every crush plays an effect:
// each position is worked out once. A few places per whole frame, for the
// positions nearest it; positions past them are sampled as they come.
struct TimelineSamples {
    static constexpr std::size_t kPlacesPerFrame = 2;
    std::vector<double> positions;           // per place; NaN while free
    std::vector<TimelineNodeSample> values;  // per place, one per node definition
};

struct TimelineData {
    static constexpr double kDefaultFps = 60;

    int frameCount = 0;
    double fps = kDefaultFps;
    std::vector<TimelineNodeDef> nodes;
    // Filled as the timeline plays, on the game's thread; the keys above never
    // change once the data is shared.
    mutable TimelineSamples samples;

    int lastFrame() const { return frameCount > 0 ? frameCount - 1 : 0; }
};

// The outcome of reading a timeline's text: the data, or the first fault and its line.
struct TimelineParse {
    std::optional<TimelineData> data;
    int line = 0;
    std::string error;
};

// Any malformed statement rejects the whole file.
TimelineParse parseTimeline(std::string_view text);

}  // namespace engine
