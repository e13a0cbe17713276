/*
 * Picks the cells a bomb's explosion reaches and crushes them from a queue, one per frame of play.
 * Making a blast attaches it to its parent, fills the queue and joins the count kept by BlastWave.
 * Updates then empty the queue from the front, and the last cell starts a tail, after which the
 * blast leaves BlastWave and removes itself.
 */
#include "pieces/crush_bomb.h"

#include <vector>

#include "board/cube.h"
#include "board/play_board.h"
#include "board/rules_board.h"
#include "engine/services/log.h"
#include "pieces/blast_wave.h"
#include "pieces/candy.h"
#include "rules/blasts.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

engine::RetainList<Cube> cubesAt(const rules::Places& places) {
    engine::RetainList<Cube> cells;
    for (const rules::Place p : places) cells.pushBack(PlayBoard::getCube(p.row, p.col));
    return cells;
}

engine::RetainList<Cube> diamondAround(const Cube* origin) {
    engine::log("bomb-A");
    return cubesAt(rules::bombDiamond(rules_board::read(), rules_board::placeOf(*origin)));
}

// The centre is subtracted straight from cube positions, so both must be in the same coordinate
// space.
engine::RetainList<Cube> discAround(const engine::Vec2 centre) {
    engine::log("bomb-B");
    engine::RetainList<Cube> cells;
    for (Cube* cube : PlayBoard::getVisibleCubeList()) {
        const engine::Vec2 d = cube->getPosition() - centre;
        if (rules::inBombPairDisc(d.x, d.y, Flag::Len)) cells.pushBack(cube);
    }
    return cells;
}

engine::RetainList<Cube> wholeBoard() {
    engine::log("bomb-C");
    return PlayBoard::getVisibleCubeList();
}

}  // namespace

Crush_Bomb* Crush_Bomb::create() { return engine::createWith<Crush_Bomb>(); }

Crush_Bomb* Crush_Bomb::make(engine::Node* parent, Candy* candy) {
    if (!parent || !candy) return nullptr;
    Crush_Bomb* blast = create();
    if (!blast) return nullptr;
    parent->addChild(blast);
    blast->start(candy);
    return blast;
}

// One of the two flags is set from the join until the end, so a blast destroyed early still leaves
// exactly once.
Crush_Bomb::~Crush_Bomb() {
    if (running_ || finished_) BlastWave::leave();
}

// An area with no cell in it (a bomb set off outside the board's cells) is
// finished from the start, so the blast still ends and lets the falls go on.
void Crush_Bomb::start(Candy* candy) {
    frames_ = 0;
    cells_ = getBombCrushList(candy);
    scheduleUpdate();
    running_ = true;
    BlastWave::join();
    candy_ = candy;
    origin_ = candy->getCube();
    colour_ = candy->color;
    if (cells_.empty()) finish();
}

engine::RetainList<Cube> Crush_Bomb::getBombCrushList(const Candy* candy) {
    const Cube* origin = candy ? candy->getCube() : nullptr;
    if (!origin) return {};
    // The king+king flag is tested first, so it wins when both flags are set.
    if (candy->flag_kingking) return Cube::getLingXingList(origin, wholeBoard());
    if (candy->flag_bombbomb) return Cube::getLingXingList(origin, discAround(candy->getPosition()));
    return Cube::getLingXingList(origin, diamondAround(origin));
}

void Crush_Bomb::boom() {
    if (cells_.empty()) return;
    // Holds the cube through its crush, since erasing it drops the list's own reference.
    const engine::RefPtr<Cube> cube(cells_.front());
    cells_.eraseAt(0);
    BlastWave::crushCell(cube.get(), colour_);
    if (cells_.empty()) finish();
}

void Crush_Bomb::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying) return;
    ++frames_;
    if (running_) boom();
    if (finished_ && frames_ >= kTailFrames && cells_.empty()) end();
}

void Crush_Bomb::finish() {
    // Restarting the count measures the tail from the last crush: with 12 cells, the twelfth
    // played update sets it to 0 and the 72nd ends the blast.
    frames_ = 0;
    running_ = false;
    finished_ = true;
}

// The first blast to end lets the falls go on, even while others still run.
void Crush_Bomb::end() {
    engine::log("bomb over....");
    // Cleared before leaving, or the destructor would leave a second time.
    finished_ = false;
    Flag::flag_sp_boomming = false;
    BlastWave::leave();
    removeFromParent();
}
