#include "pieces/blast_wave.h"

#include <algorithm>

#include "board/cube.h"
#include "pieces/candy.h"
#include "state/play_state.h"

int BlastWave::running_ = 0;
std::vector<BlastWave::Spent> BlastWave::spent_;

namespace {

// A king the crush could not reach (locked, still growing) does not stay armed.
void disarmUnreachedKing(const Cube* cube) {
    Candy* candy = cube->getCandy();
    if (!candy || candy->type != Candy::kKing || candy->kingIdle || candy->isBomming) return;
    candy->kingIdle = true;
    candy->kingColor = Candy::kKingColor;
}

}  // namespace

void BlastWave::join() { ++running_; }

void BlastWave::leave() {
    if (running_ > 0) --running_;
    if (running_ == 0) spent_.clear();
}

void BlastWave::crushCell(Cube* cube, const int colour) {
    if (!cube || isSpent(cube)) return;
    armKing(cube, colour);
    cube->setCrush();
    disarmUnreachedKing(cube);
    markSpent(cube);
}

bool BlastWave::isSpent(const Cube* cube) {
    const auto found = std::find_if(spent_.begin(), spent_.end(), [cube](const Spent& s) { return s.cube.get() == cube; });
    return found != spent_.end() && found->left.get() == slotCandy(cube);
}

// A king in the blast's way goes off against the blast's colour when the cell is crushed.
void BlastWave::armKing(const Cube* cube, const int colour) {
    Candy* candy = cube->getCandy();
    if (!Candy::isNormal(candy) || candy->type != Candy::kKing) return;
    candy->kingIdle = false;
    candy->kingColor = colour;
}

// A piece the crush could not touch (moving, still growing, held for a king) is
// still to be taken, so its cell is not spent.
void BlastWave::markSpent(Cube* cube) {
    Candy* left = slotCandy(cube);
    if (left && (left->moveState == 1 || left->isMaking || left->isReadyCrush)) return;
    std::erase_if(spent_, [cube](const Spent& s) { return s.cube.get() == cube; });
    spent_.push_back({engine::RefPtr<Cube>(cube), engine::RefPtr<Candy>(left)});
}

Candy* BlastWave::slotCandy(const Cube* cube) {
    const int row = cube->row;
    const int col = cube->col;
    if (row < 0 || row >= PlayState::kLines || col < 0 || col >= PlayState::kLines) return nullptr;
    return PlayState::array_candy[row][col];
}
