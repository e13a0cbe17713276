/*
 * Clears the line of a striped candy from a queue, one cell per frame of play, with a one-shot
 * effect drawn over it. The queue, the effect and the join to BlastWave are all set up once the
 * node is on its parent. Updates empty the queue, wait out a tail and then take the node away.
 */
#include "pieces/crush_heng_shu.h"

#include <array>
#include <string>

#include "board/cube.h"
#include "board/play_board.h"
#include "board/rules_board.h"
#include "engine/core/layer.h"
#include "engine/widgets/timeline.h"
#include "pieces/blast_wave.h"
#include "pieces/candy.h"
#include "rules/blasts.h"
#include "state/flag.h"
#include "state/game_state.h"

namespace {

constexpr float kQuarterTurn = 90;

// By colour code 0 green .. 4 blue; the file draws a vertical blast.
constexpr std::array<const char*, 5> kLineEffects = {
    "csb_effect1/effect_shubaozha_green.csb",  "csb_effect1/effect_shubaozha_red.csb",
    "csb_effect1/effect_shubaozha_yellow.csb", "csb_effect1/effect_shubaozha_purple.csb",
    "csb_effect1/effect_shubaozha_blue.csb",
};

const char* lineEffectOf(const int colour) {
    // The range is checked before the cast, so a colour of -1 falls back to the green entry
    // instead of becoming a huge index.
    const bool known = colour >= Candy::kGreen && colour <= Candy::kBlue;
    return kLineEffects[static_cast<std::size_t>(known ? colour : Candy::kGreen)];
}

}  // namespace

Crush_HengShu* Crush_HengShu::create() { return engine::createWith<Crush_HengShu>(); }

Crush_HengShu* Crush_HengShu::make(engine::Node* parent, Candy* candy) {
    if (!parent || !candy) return nullptr;
    Crush_HengShu* blast = create();
    if (!blast) return nullptr;
    parent->addChild(blast);
    blast->start(candy);
    return blast;
}

// Unlike in the bomb's blast, this flag stays set through the tail, so it alone tells whether a
// leave is still owed.
Crush_HengShu::~Crush_HengShu() {
    if (running_) BlastWave::leave();
}

void Crush_HengShu::start(Candy* candy) {
    frames_ = 0;
    cells_ = getCrushList(candy);
    scheduleUpdate();
    running_ = true;
    BlastWave::join();
    candy_ = candy;
    origin_ = candy->getCube();
    colour_ = candy->color;
    // A candy without a cell still shows its effect, at its own position; its queue is empty, so
    // the tail counts from the start.
    const engine::Vec2 at = origin_ ? origin_->getPosition() : candy->getPosition();
    makeHengShuAction(colour_, candy->type == Candy::kStripedHeng, at);
}

engine::RetainList<Cube> Crush_HengShu::getCrushList(const Candy* candy) {
    engine::RetainList<Cube> cells;
    const Cube* own = candy ? candy->getCube() : nullptr;
    if (!own) return cells;
    for (const rules::Place p : rules::stripedLine(rules_board::read(), rules_board::placeOf(*own), candy->type)) {
        cells.pushBack(PlayBoard::getCube(p.row, p.col));
    }
    return cells;
}

void Crush_HengShu::makeHengShuAction(const int colour, const bool horizontal, const engine::Vec2 position) {
    // Without an animation layer only the picture is skipped; the cells are still crushed.
    if (!PlayState::layerAnimation) return;
    engine::Node* node = engine::Timeline::playOnce(lineEffectOf(colour), *PlayState::layerAnimation, position,
                                                    kEffectScale);
    if (horizontal) node->setRotation(kQuarterTurn);
}

void Crush_HengShu::update(float) {
    if (PlayState::STATE_OF_GAME != GameState::kPlaying) return;
    ++frames_;
    if (running_ && !cells_.empty()) crushNext();
    // A long line can pass the tail length while still crushing, so the queue must be empty too.
    if (running_ && frames_ >= kTailFrames && cells_.empty()) end();
}

void Crush_HengShu::crushNext() {
    const engine::RefPtr<Cube> cube(cells_.front());
    cells_.eraseAt(0);
    BlastWave::crushCell(cube.get(), colour_);
    // The tail starts over at the last cell: with 8 cells, the eighth played update sets 0 and the
    // 28th ends the blast.
    if (cells_.empty()) frames_ = 0;
}

// The first blast to end lets the falls go on, even while others still run.
void Crush_HengShu::end() {
    Flag::flag_sp_boomming = false;
    running_ = false;
    BlastWave::leave();
    // Comes last, as it may release the final reference to this node.
    removeFromParent();
}
