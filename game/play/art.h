#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Sprite;
}

// Pictures the HUD and dialogs lay out. Missing art is reported and the
// layout goes on without it.
class Art {
public:
    Art() = delete;

    // A sprite of the picture file `file`; null (and a warning) when it is missing.
    static engine::Sprite* picture(const std::string& file);
    // Size of the sheet frame `frame`; zero when there is no such frame.
    static engine::Size frameSize(const std::string& frame);
};
