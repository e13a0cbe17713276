// The game's sounds: effects by number, the background music and the button pulse.
#include <array>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/services/audio.h"
#include "state/flag.h"
#include "state/sound_id.h"

namespace {

struct Effect {
    const char* file;
    float pan;
    float gain;
};

// Indexed by the Sound ids.
const std::array<Effect, Sound::kCount> kEffects = {{
    {"music/msc_button_down.mp3", 0.4f, 1.0f},   // 0 buttons, menu toggles, back key
    {"music/msc_boomcommon.mp3", 0.4f, 1.0f},    // 1 a match is crushed
    {"music/msc_candymake.mp3", 0.0f, 1.0f},     // 2 a special is made or grows back
    {"music/msc_stonebreak.mp3", 0.0f, 1.0f},    // 3 wx piece or cream crushed
    {"music/msc_iceboom.mp3", 0.0f, 1.0f},       // 4 ice broken
    {"music/msc_bomb_blast.mp3", 0.0f, 1.0f},    // 5 bomb or timer bomb goes off
    {"music/msc_hengshu.mp3", 0.0f, 1.0f},       // 6 striped blast
    {"music/msc_fruit_arrive.mp3", 0.0f, 1.0f},  // 7 fruit leaves the board
    {"music/msc_notswap.mp3", 0.0f, 1.0f},       // 8 swap reversed or blocked
    {"music/msc_great.mp3", 0.0f, 1.0f},         // 9 praise banner
    {"music/msc_virus.mp3", 0.0f, 0.1f},         // 10 virus spreads or shooter fires
    {"music/msc_boxmove.mp3", 0.0f, 1.0f},       // 11 dialog slides, brick piece flies
    {"music/msc_fail.mp3", 0.0f, 1.0f},          // 12 failure dialog
    {"music/msc_success.mp3", 0.0f, 1.0f},       // 13 success dialog
    {"music/msc_movebonus.mp3", 0.0f, 0.5f},     // 14 move bonus starts
    {"music/msc_lockboom.mp3", 0.0f, 1.0f},      // 15 lock broken
    {"music/msc_moveable.mp3", 0.0f, 1.0f},      // 16 cat moves
    {"music/msc_virusboom.mp3", 0.0f, 1.0f},     // 17 virus or cat hit
    {"music/msc_kingplus.mp3", 0.0f, 1.0f},      // 18 colour-bomb blast starts
    {"music/msc_nomatch.mp3", 0.0f, 1.0f},       // 19 no-more-match banner
    {"music/msc_brick.mp3", 0.0f, 1.0f},         // 20 brick hit
    {"music/msc_star.mp3", 0.0f, 1.0f},          // 21 a star of the success dialog
}};

constexpr const char* kBackgroundMusic = "music/msc_bg.mp3";
constexpr float kMusicVolume = 0.3f;
constexpr float kPulseScale = 1.1f;
constexpr double kPulseHalf = 0.1;

bool isEffectId(const int id) { return id >= 0 && id < static_cast<int>(kEffects.size()); }

}  // namespace

void Flag::playSound(const int id) {
    if (!flag_en_sound || !isEffectId(id)) return;
    const Effect& effect = kEffects[static_cast<std::size_t>(id)];
    engine::Audio::instance().playEffect(effect.file, false, 1.0f, effect.pan, effect.gain);
}

void Flag::playMusic(int /*track*/) {
    stopMusic();
    engine::Audio& audio = engine::Audio::instance();
    audio.playBackgroundMusic(kBackgroundMusic, true);
    audio.setBackgroundMusicVolume(kMusicVolume);
}

void Flag::stopMusic() {
    engine::Audio& audio = engine::Audio::instance();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic(false);
}

void Flag::pressedAction(engine::Node* node) {
    if (!node || node->getNumberOfRunningActions() > 0) return;
    const float scaleX = node->getScaleX();
    const float scaleY = node->getScaleY();
    engine::ScaleTo* swell = engine::ScaleTo::create(kPulseHalf, kPulseScale * scaleX, kPulseScale * scaleY);
    node->runAction(engine::Sequence::create(swell, engine::ScaleTo::create(kPulseHalf, scaleX, scaleY)));
    playSound(Sound::kButton);
}
