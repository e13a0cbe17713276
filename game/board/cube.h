#pragma once

#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"
#include "state/board_tables.h"

class Candy;

// One slot of the 9 x 9 board. The cell does not own its candy or blockers
// (they live in GameScene's tables); it carries the marks that tell gravity,
// matching, touch and the blockers what may happen in the slot.
class Cube : public engine::Sprite {
public:
    // What occupies the slot (hasWhat).
    static constexpr int kNothing = 0;
    static constexpr int kCandy = 1;
    static constexpr int kCream = 2;
    static constexpr int kLock = 3;
    static constexpr int kIce = 4;
    static constexpr int kVirus = 5;
    static constexpr int kVirusShooter = 6;
    static constexpr int kCat = 7;

    // Ticks of update_sec a crushed cell stays booming.
    static constexpr int kBoomTicks = 30;
    static constexpr double kBoomTick = 0.01;

    // A stick as the pair of cell indices it separates.
    using Stick = engine::Vec2;

    static Cube* create();
    // A cell on `parent` at `position`, light or dark shade, one cell edge wide.
    static Cube* make(engine::Node* parent, engine::Vec2 position, bool light);

    // --- Queries ---
    bool isExist() const { return isVisible(); }  // visible: part of the level; asked all over every frame
    Candy* getCandy() const;                      // null while covered
    bool hasCandy() const;
    bool hasIce() const;
    bool hasMoveable() const;
    bool hasLock() const;
    bool hasBarrier() const;                 // an object sits in the barrier layer at the cell
    bool isAvailable() const;                // a falling candy may be sent here
    int getCubeIndex() const;                // -1 when the cell is not on the board
    bool hasStick(const Cube* other) const;  // a stick separates the two cells
    // A neighbour's candy that the candy here can swap with to make a crush, or null.
    Candy* hasMatch() const;

    // --- Crush entry points ---
    void setCrush();         // a blast reaches the cell
    void setBarrierCrush();  // hit the barrier-layer object and the wx piece
    void setBrickCrush();    // hit the brick under the cell

    // --- Booming ---
    void update_sec(float dt);
    void resetboomming();  // stop booming 0.3 s from now

    // Cells of `cells` in diamond rings of distance 1..9 around `centre`.
    static engine::RetainList<Cube> getLingXingList(const Cube* centre, const engine::RetainList<Cube>& cells);
    // The "combine" effect at `position`.
    static void Animation_hecheng(engine::Vec2 position);

    // ===== Gravity marks (cube_fall.cpp) =====
    // The lowest cell a candy in `start` reaches by falling straight; null when it cannot fall.
    static Cube* getDownEndCube_plus(const Cube* start);
    // On a just-emptied cell: marks it, and the empty cells under it, as waiting
    // for a candy from above when one will come.
    void setStraightOnly();
    // Drops the waiting mark at once under a stick, else a second later when nothing comes.
    void resetStraightOnly();
    // Candies keep coming straight down into the cell from above.
    bool isStraightCube() const;

    // ===== Doors and sticks (cube_doors.cpp) =====
    static constexpr int kDoorEntry = 0;    // setDoor: the door on the bottom edge
    static constexpr int kDoorExit = 1;     // setDoor: the door on the top edge
    static constexpr int kStickBottom = 0;  // setBorder: a stick on the bottom edge
    static constexpr int kStickRight = 2;   // setBorder: a stick on the right edge
    void setDoor(int kind);
    // On a door entry: tells its exit whether a candy here will come through.
    void checkGoodDoorOut();
    void setBorder(int kind);

    // ===== Cats and viruses at the end of a turn (moveable_jump.cpp, virus_spread.cpp) =====
    bool setMoveableExtend();  // the cat here jumps to a neighbouring candy
    bool setVirusExtend();     // the virus or shooter here takes a neighbouring candy

    int row = 0;
    int col = 0;
    bool spawnEnabled = true;
    int boomCount = 0;
    bool hasWx = false;
    bool covered = false;
    bool goodDoorOut = false;
    CellMark<int> hasWhat{kNothing};  // written by BoardEdit only
    CellMark<bool> isEmpty{true};     // written by BoardEdit only
    engine::Gate isBooming;           // the cell's booming tick runs while it is up
    bool canBeJumped = true;
    bool isDoorIn = false;
    bool isDoorOut = false;
    float doorPair = -1;
    std::vector<Stick> stickList;
    bool isFruitExit = false;
    bool isTop = false;
    bool beForStraightOnly = false;
    bool _isStraightCube = false;

private:
    void showShade(const std::string& pictureFile);
    Candy* candyInSlot() const;  // the table entry, covered or not
    engine::Sprite* barrierObject() const;
    void hitBarrierObject(engine::Sprite* barrier);
    void crushWx();
    void endBooming();
};
