#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Picture buttons of the pause, rate and video dialogs: a sprite of a picture
// file with its own swallowing touch listener. A touch that begins on the
// picture is claimed and `pressed` runs on the button; when that touch ends,
// wherever it ends, `released` runs.
namespace DialogButton {

using Handler = std::function<void(engine::Sprite* button)>;

// Null when the picture is missing; the dialog then goes on without it.
engine::Sprite* make(const std::string& file, Handler pressed, Handler released);

// Whether a point in the node's own coordinates lies on its content.
bool isInside(const engine::Node* node, engine::Vec2 local);

// A place on a panel given as fractions of its content size.
engine::Vec2 onPanel(const engine::Node* panel, engine::Vec2 place);

}  // namespace DialogButton
