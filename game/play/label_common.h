#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// Bitmap-font numbers shared by the floating scores and the dialogs. The rest
// of the label helpers and classes join this file with the heads-up display.
class LabelCommon {
public:
    LabelCommon() = delete;

    // `value` as "%d" in `font`, on `parent` (when there is one) at `position`.
    static engine::Label* makeBMF(engine::Node* parent, engine::Vec2 position, int value, const std::string& font);
};
