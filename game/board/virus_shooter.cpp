/*
 * Places shooters and lets them fire at the end of a turn. Firing goes through
 * Cube::setVirusExtend, as a virus's spread does, but here a success does not end the loop, so
 * several shooters can fire in one turn.
 */
#include "board/virus_shooter.h"

#include "board/blocker_node.h"
#include "board/cube.h"
#include "board/virus.h"
#include "engine/services/log.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {}  // namespace

VirusShooter* VirusShooter::create() { return engine::createWith<VirusShooter>(); }

VirusShooter* VirusShooter::make(engine::Node* parent, const engine::Vec2 position) {
    engine::log("make virus-shooter");
    VirusShooter* shooter = create();
    shooter->baseScale = BlockerNode::place(*shooter, "virus_shooter.png", "b_virus_shooter", parent, position);
    BlockerNode::coverCell(position, Cube::kVirusShooter);
    return shooter;
}

void VirusShooter::doJumpAction() {
    Flag::playSound(Sound::kVirus);
    setScale(BlockerNode::kHiddenScale);
    // The callback holds this reference, so the scale can still be restored if the shooter leaves
    // the board during the animation.
    const engine::RefPtr<VirusShooter> self(this);
    BlockerNode::playOnce("virus_shooter.csb", getPosition(), baseScale, [self] { self->setScale(self->baseScale); });
}

bool VirusShooter::makeAllExtend() {
    // Shares the viruses' flag: a crushed virus holds back the shooters as well.
    if (Virus::FLAG_VIRUS_CRUSH) return false;
    bool fired = false;
    for (Cube* cube : PlayState::list_Cube.snapshot()) {
        if (cube->isExist() && cube->hasWhat == Cube::kVirusShooter && cube->setVirusExtend()) fired = true;
    }
    return fired;
}
