// A decided level's end and the pause: the end delay, then the dialogs the
// state machine opens over the board.

#include "play/level_end.h"

#include "dialogs/dialog_fail.h"
#include "dialogs/dialog_paused.h"
#include "dialogs/dialog_rate.h"
#include "dialogs/dialog_success.h"
#include "dialogs/dialog_video.h"
#include "engine/core/layer.h"
#include "engine/services/log.h"
#include "services/ad_util.h"
#include "services/data_level.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

// Written on every failure, for the offers after it.
bool flag_rate = false;  // the player already rated the game
bool flag_can = false;   // a reward video can be played

constexpr int kOfferEveryFailures = 3;
constexpr int kEndDialogZ = 9;

// The end dialogs lie above any other dialog of the level.
void openDialog(engine::Node* dialog) {
    if (LevelEnd::layerPaused) LevelEnd::layerPaused->addChild(dialog, kEndDialogZ);
}

}  // namespace

void LevelEnd::update_sec(float) {
    if (pendingEnd != kNoEnd) ++endDelayTicks;
}
// The level's end waits for its delay before its dialogs open.
void LevelEnd::updateIdle() {
    if (pendingEnd == kNoEnd || endDelayTicks < kEndDelayTicks) return;
    STATE_OF_GAME = pendingEnd == kEndWon ? GameState::kSucceeded : GameState::kFailed;
    pendingEnd = kNoEnd;
}
void LevelEnd::decideEnd(const int outcome) {
    STATE_OF_GAME = GameState::kIdle;
    pendingEnd = outcome;
}
void LevelEnd::updateFailed() {
    ADUtil::level_fail(GAME_CHARPTER, GAME_LEVEL);
    ++Flag::TIME_OF_FAIL;
    Flag::stopMusic();
    flag_rate = DataLevel::getRateState();
    flag_can = DialogVideo::can_Play_Video();
    const bool offerDue = Flag::TIME_OF_FAIL % kOfferEveryFailures == 0 && !offerShown;
    if (offerDue && flag_can) {
        if (!dialogVideo && layerPaused) {
            dialogVideo = DialogVideo::make();
            layerPaused->addChild(dialogVideo);
        }
        offerShown = true;
        adsMuted = true;
    } else if (offerDue && !flag_rate && Flag::flag_mode_move) {
        if (!dialogRate && layerPaused) {
            dialogRate = DialogRate::make();
            layerPaused->addChild(dialogRate);
            offerShown = true;
        }
    } else {
        if (!adsMuted) Flag::flag_has_native = ADUtil::ad_on_fail();
        if (!dialogFail) {
            engine::log("Game failed");
            dialogFail = DialogFail::make();
            openDialog(dialogFail);
        }
    }
    STATE_OF_GAME = GameState::kIdle;
}
void LevelEnd::updateSucceeded() {
    ADUtil::level_win(GAME_CHARPTER, GAME_LEVEL);
    Flag::stopMusic();
    Flag::flag_has_native = ADUtil::ad_on_win();
    if (!dialogSuccess) {
        engine::log("Game Successd");
        dialogSuccess = DialogSuccess::make();
        openDialog(dialogSuccess);
    }
    // Booked in this frame: the dialog's buttons answer touches of later frames only.
    DataLevel::setDataForSuccess();
    STATE_OF_GAME = GameState::kIdle;
}
// Another dialog already up keeps play going; otherwise the board freezes under the pause dialog.
void LevelEnd::updatePauseRequested() {
    engine::log("STATE_OF_PAUSED");
    STATE_OF_GAME = GameState::kIdle;
    if (layerPaused && layerPaused->getChildrenCount() > 0) {
        STATE_OF_GAME = GameState::kPlaying;
        return;
    }
    if (!adsMuted) Flag::flag_has_native = ADUtil::ad_on_paused_X();
    if (!dialogPaused && layerPaused) {
        constexpr int kPauseDialogZ = 9;
        dialogPaused = DialogPaused::make();
        layerPaused->addChild(dialogPaused, kPauseDialogZ);
        _pause();
    }
}
