#pragma once

#include "engine/core/node.h"

namespace engine {

// The root of a node tree the Director runs; as large as the logical window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
