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

    // The HUD's title plate for this level's kind (moves or seconds) and its
    // height: the HUD is laid out in units of it and the dialogs stay below it;
    // 0 when the plate is missing.
    static const char* plateName();
    static float plateHeight();
};
