#pragma once

#include <functional>
#include <string>

#include "engine/core/node.h"
#include "engine/widgets/timeline_action.h"

namespace engine {

// A loaded timeline file: its root node, with the file's nodes built inside,
// and the action that plays them, already running on the root. Run nothing
// else for it: start it with `action->play(0, false)`.
struct LoadedTimeline {
    Node* node = nullptr;
    TimelineAction* action = nullptr;
};

class Timeline {
public:
    // Never null parts: a missing, empty or malformed file logs one line with
    // its name and gives an empty root whose timeline has no frames, so a
    // play still calls its last-frame function on the next frame. Sprites
    // whose frame or picture is missing stay empty, with one line each.
    static LoadedTimeline load(const std::string& csbFile);

    // Loads `csbFile` at `position` and `scale` as a child of `parent` and plays
    // it once; at its last frame `atEnd` (if any) runs and the node is removed.
    // Returns the node, so a caller may turn or move it meanwhile.
    static Node* playOnce(const std::string& csbFile, Node& parent, Vec2 position, float scale,
                          std::function<void()> atEnd = nullptr);

    // A node of a loaded timeline by its name in the file.
    static Node* findNode(Node* root, const std::string& name) { return findNodeByName(root, name); }
};

}  // namespace engine
