/*
 * Creates viruses, destroys them when hit and picks the one that spreads. A crush raises
 * FLAG_VIRUS_CRUSH, and while it is set neither the viruses nor the shooters extend. Otherwise the
 * cells are asked in list order until Cube::setVirusExtend succeeds once.
 */
#include "board/virus.h"

#include "board/blocker_node.h"
#include "board/board_edit.h"
#include "board/boom_moveable.h"
#include "board/cube.h"
#include "board/play_board.h"
#include "engine/services/log.h"
#include "state/flag.h"
#include "state/sound_id.h"

bool Virus::FLAG_VIRUS_CRUSH = false;

namespace {}  // namespace

Virus* Virus::create() { return engine::createWith<Virus>(); }

Virus* Virus::make(engine::Node* parent, const engine::Vec2 position) {
    engine::log("make virus");
    Virus* virus = create();
    virus->baseScale = BlockerNode::place(*virus, "virus.png", "b_virus", parent, position);
    BlockerNode::coverCell(position, Cube::kVirus);
    return virus;
}

void Virus::doCrush() {
    if (isJumping) return;
    // Keeps the virus alive after removeFromParent and the clearing of its barrier entry, until
    // the method returns.
    const engine::RefPtr<Virus> keep(this);
    FLAG_VIRUS_CRUSH = true;
    const engine::Vec2 at = getPosition();
    BoomMoveable::burst("csb_effect1/piece_virus.png", at);
    removeFromParent();
    Cube* cube = PlayBoard::getCube(at);
    if (!cube) return;
    BoardEdit::take(cube);
    cube->covered = false;
    BoardEdit::setBarrier(cube, nullptr);
}

void Virus::doJumpActionX(const engine::Vec2 position) {
    Flag::playSound(Sound::kVirus);
    isJumping = true;
    const engine::RefPtr<Virus> self(this);
    BlockerNode::playOnce("virus.csb", position, baseScale, [self] {
        self->setScale(self->baseScale);
        self->isJumping = false;
    });
}

bool Virus::makeAllExtend() {
    if (FLAG_VIRUS_CRUSH) return false;
    for (Cube* cube : PlayState::list_Cube.snapshot()) {
        // The kind is tested first because shooters use setVirusExtend too. A virus that cannot
        // spread passes the chance on to the next one.
        if (cube->isExist() && cube->hasWhat == Cube::kVirus && cube->setVirusExtend()) return true;
    }
    return false;
}
