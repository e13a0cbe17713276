#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/core/layer.h"

// A number drawn with one sprite per decimal digit (the level grid's numbers).
// The digits overlap slightly; the layer is as wide as the digits side by side.
class LableSprite : public engine::LayerColor {
public:
    // `digitNames` are the sheet frames of the digits 0..9.
    static LableSprite* make(engine::Node* parent, engine::Vec2 position, int number, float scale,
                             const std::vector<std::string>& digitNames);

    bool init() override;

private:
    void addDigits(const std::string& text, const std::vector<std::string>& digitNames);
};
