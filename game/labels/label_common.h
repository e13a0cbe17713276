#pragma once

#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// Bitmap-font numbers shared by the floating scores and the dialogs.
class LabelCommon {
public:
    LabelCommon() = delete;

    // `value` as "%d" in `font`, on `parent` (when there is one) at `position`.
    static engine::Label* makeBMF(engine::Node* parent, engine::Vec2 position, int value, const std::string& font);
    // 12600 as "12 600": thousands apart, for the words the dialogs write; negatives as 0.
    static std::string grouped(int number);
    // "a-b": a chapter and level.
    static std::string levelText(int a, int b);
    // "a-b" (a chapter and level) in `font`, on `parent` (when there is one) at `position`.
    static engine::Label* makeBMFLevel(engine::Node* parent, engine::Vec2 position, int a, int b, const std::string& font);
};
