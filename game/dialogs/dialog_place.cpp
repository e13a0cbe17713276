#include "dialogs/dialog_place.h"

#include <algorithm>

#include "engine/core/node.h"
#include "play/flag.h"
#include "play/hud.h"

namespace {

constexpr float kGap = 8;       // design units between a tablet's panel and the HUD, and the screen's bottom
constexpr float kTouching = 4;  // a panel that only touches the HUD's lower edge stays as it is

}  // namespace

void DialogPlace::keepUnderHud(engine::Node* panel) {
    if (!panel) return;
    const float plate = Hud::plateHeight();
    const float own = panel->getContentSize().height;
    if (plate <= 0 || own <= 0) return;
    const float hudBottom = Flag::WIN_H - plate;
    const float half = 0.5f * own * panel->getScaleY();
    if (panel->getPositionY() + half <= hudBottom + kTouching) return;
    if (!Flag::beSmallPhone) {
        // A phone has room enough: the panel keeps its middle and shrinks to fit under the HUD.
        const float room = hudBottom - panel->getPositionY();
        if (room > 0) panel->setScale(panel->getScaleX() * room / half);
        return;
    }
    // A tablet's panel comes down into the room under the HUD, shrunk only if it is too tall for it.
    const float room = hudBottom - 2 * kGap;
    if (2 * half > room && room > 0) panel->setScale(panel->getScaleX() * room / (2 * half));
    const float placed = 0.5f * own * panel->getScaleY();
    panel->setPositionY(std::min(panel->getPositionY(), hudBottom - kGap - placed));
}
