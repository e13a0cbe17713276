#pragma once

#include <string>

#include "dialogs/dialog_button.h"
#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// What the two offers made on a failure share, the rate offer and the video
// offer: the shade over the screen, the panel waiting above it, buttons that
// swell while pressed, the bounce of the panel's drop, and play going on when
// an offer is taken.
namespace OfferDialog {

constexpr engine::Color4B kShade{0, 0, 0, 100};
constexpr float kBounceUp = 40;
constexpr float kBounceDown = -25;
constexpr double kBounceUpTime = 0.1;
constexpr double kBounceDownTime = 0.2;

constexpr const char* kFree = "btn_free.png";
constexpr const char* kClose = "btn_close.png";

// The panel picture above the middle of the screen, shrunk on small phones and
// added to `dialog`; an empty stand-in keeps the dialog usable without its art.
engine::Sprite* makePanel(engine::Node* dialog, const std::string& file);

// A picture button that swells while pressed; null when its picture is missing.
engine::Sprite* makeButton(const std::string& file, DialogButton::Handler released);

// The level goes on with `budget` moves or seconds, touch and music back.
void resumePlay(int budget);

}  // namespace OfferDialog
