/*
 * Turns the settings store's present trouble into a banner on the given screen. bannerFor picks
 * the text and picture for a kind of trouble, and shown() remembers the kinds already told, so
 * showOnce can be called on each visit to a screen without repeating itself. words() gives the
 * text without marking anything as shown.
 */
#include "services/store_trouble.h"

#include <set>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/services/log.h"
#include "engine/services/settings.h"
#include "state/art.h"
#include "state/flag.h"

namespace {

using Trouble = engine::Settings::Trouble;

constexpr int kBannerZ = 100;
constexpr float kBannerDrop = 48;  // from the top of the screen, design units
constexpr float kShown = 6.0f;     // seconds before it fades
constexpr float kFade = 1.0f;

// The words go to the log and to words(), while the screen shows the picture, so the two must be
// kept in step.
struct Banner {
    const char* words;
    const char* picture;
};

const Banner* bannerFor(const Trouble trouble) {
    // Static, so the pointers handed out stay valid after the return.
    static const Banner full{"Progress cannot be saved: the disk is full", "store_full.png"};
    static const Banner inUse{"Progress cannot be saved: the store is used by another copy of the game",
                              "store_in_use.png"};
    static const Banner readOnly{"Progress cannot be saved: the store is read-only", "store_read_only.png"};
    switch (trouble) {
        case Trouble::DiskFull: return &full;
        case Trouble::InUse: return &inUse;
        case Trouble::ReadOnly: return &readOnly;
        default: return nullptr;
    }
}

std::set<Trouble>& shown() {
    static std::set<Trouble> kinds;
    return kinds;
}

}  // namespace

const char* StoreTrouble::words() {
    const Banner* banner = bannerFor(engine::Settings::instance().trouble());
    return banner ? banner->words : nullptr;
}

void StoreTrouble::reset() { shown().clear(); }

void StoreTrouble::showOnce(engine::Node* screen) {
    const Trouble trouble = engine::Settings::instance().trouble();
    const Banner* banner = bannerFor(trouble);
    // The insert must stand last: it marks the trouble as shown, and a call without a screen or
    // banner must not use up that one showing. A missing picture further down does use it up,
    // leaving only the log line.
    if (!screen || !banner || !shown().insert(trouble).second) return;
    engine::log("%s", banner->words);
    engine::Sprite* sprite = Art::picture(banner->picture);
    if (!sprite) return;
    sprite->setName("store_trouble");
    // Centred across, with the drop scaled to the screen: at WIN_H 960 and scaleY 1 the sprite
    // sits at height 912.
    sprite->setPosition(0.5f * Flag::WIN_W, Flag::WIN_H - kBannerDrop * Flag::scaleY);
    sprite->setScale(Flag::scaleY);
    // The steps run in order, so the banner stays 6 seconds, fades for 1 and is then removed from
    // the screen.
    sprite->runAction(engine::Sequence::create(engine::DelayTime::create(kShown), engine::FadeOut::create(kFade),
                                               engine::RemoveSelf::create()));
    screen->addChild(sprite, kBannerZ);
}
