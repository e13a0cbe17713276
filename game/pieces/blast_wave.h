#pragma once

#include <vector>

#include "engine/base/ref.h"

class Candy;
class Cube;

// The striped and bomb blasts that run at the same time form one wave. A cell
// one of them has crushed is spent for the others: it is not crushed again,
// so its brick, lock or ice take one hit, until a new piece has come into it.
// The wave is forgotten when its last blast ends.
class BlastWave {
public:
    // A blast starts; it leaves when it ends or is destroyed unfinished.
    static void join();
    static void leave();
    static int blastsRunning() { return running_; }

    // A blast of `colour` reaches `cube`: a king standing there is armed with
    // the colour, then the cell is crushed; a spent cell is passed over.
    static void crushCell(Cube* cube, int colour);
    // A blast of the wave has crushed the cell and nothing new came into it since.
    static bool isSpent(const Cube* cube);

private:
    struct Spent {
        engine::RefPtr<Cube> cube;
        engine::RefPtr<Candy> left;  // what the crush left in the slot; kept so its address stays unique
    };

    static void armKing(const Cube* cube, int colour);
    static void markSpent(Cube* cube);
    static Candy* slotCandy(const Cube* cube);

    static int running_;
    static std::vector<Spent> spent_;
};
