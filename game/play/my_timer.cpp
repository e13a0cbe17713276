#include "play/my_timer.h"

#include "pieces/move_bonus.h"
#include "play/game_scene.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"

MyTimer* MyTimer::create() { return engine::createWith<MyTimer>(); }

MyTimer* MyTimer::make(engine::Node* parent) {
    if (Flag::flag_mode_move || !parent) return nullptr;
    MyTimer* clock = create();
    if (!clock) return nullptr;
    clock->schedule([clock](float dt) { clock->Func(dt); }, kTick, "MyTimer::Func");
    parent->addChild(clock);
    return clock;
}

// Time runs only in play, from the first touch, and not while the bonus spends it.
void MyTimer::Func(float) {
    if (!Flag::flag_touch_start || MoveBonus::flag_movebonus || GameScene::STATE_OF_GAME != GameState::kPlaying) return;
    const int before = Flag::num_usr_movetime;
    Flag::num_usr_movetime -= 1;
    if (before <= 1) {
        // The last second is gone: a check cycle lets the verdict see it.
        Flag::num_usr_movetime = 0;
        Flag::Flag_En_Check_Crush = CrushCheck::kExamine;
        Flag::FLAG_OTHERS = true;
    }
    Flag::flag_update_movetime = true;
}
