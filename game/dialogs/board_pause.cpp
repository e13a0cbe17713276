/*
 * Pausing stops the running actions through the shared action manager and keeps their nodes in
 * listOfRunningNodes; resuming restarts the nodes on that list and then empties it.
 */
#include "dialogs/board_pause.h"

#include "dialogs/dialog_paused.h"
#include "engine/core/actions.h"
#include "engine/core/director.h"
#include "services/ad_util.h"

namespace {

engine::ActionManager& actions() { return *engine::Director::instance().getActionManager(); }

}  // namespace

void BoardPause::_pause() {
    listOfRunningNodes = actions().pauseAllRunningActions();
    if (!dialogPaused) return;
    // The pause dialog itself keeps animating; only the board stays frozen.
    for (engine::Node* node : DialogPaused::animatedNodes()) {
        actions().resumeTarget(node);
        // Already running again, so it leaves the list that _resume restarts.
        listOfRunningNodes.eraseObject(node);
    }
}

void BoardPause::_resume() {
    ADUtil::native_hide();
    actions().resumeTargets(listOfRunningNodes);
    listOfRunningNodes.clear();
}
