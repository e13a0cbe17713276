#include "dialogs/dialog_place.h"

#include <algorithm>

#include "engine/core/node.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

constexpr float kGap = 8;       // design units between a tablet's panel and the HUD, and the screen's bottom
constexpr float kTouching = 4;  // a panel that only touches the HUD's lower edge stays as it is

}  // namespace

void DialogPlace::keepUnderHud(engine::Node* panel) {
    if (!panel) return;
    const float plate = Art::plateHeight();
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

float DialogPlace::sideBySide(const std::vector<engine::Node*>& buttons, const std::vector<float>& shares,
                              const float most) {
    constexpr float kButtonGap = 6;  // design units between two buttons, and at the edges
    constexpr float kLeast = 0.1f;
    float scale = most;
    const float w = Flag::WIN_W;
    for (std::size_t i = 0; i < buttons.size() && i < shares.size(); ++i) {
        if (!buttons[i]) continue;
        const float width = buttons[i]->getContentSize().width;
        if (width <= 0) continue;
        const float x = shares[i] * w;
        scale = std::min(scale, 2 * (std::min(x, w - x) - kButtonGap) / width);
        if (i + 1 < buttons.size() && i + 1 < shares.size() && buttons[i + 1]) {
            const float pair = 0.5f * (width + buttons[i + 1]->getContentSize().width);
            if (pair > 0) scale = std::min(scale, ((shares[i + 1] - shares[i]) * w - kButtonGap) / pair);
        }
    }
    return std::max(scale, kLeast);
}
