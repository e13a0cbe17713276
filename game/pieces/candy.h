#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

class Cube;
class Label_TimerCandy;

// One piece on the board: a coloured candy, a special (striped, bomb, king), a
// timer bomb, a fruit or the wx piece. It sits on the candy layer at a cell
// centre; PlayState::list_Candy and array_candy hold it while it is on the board.
class Candy : public engine::Sprite {
public:
    // --- Type codes ---
    static constexpr int kCommon = 0;
    static constexpr int kStripedHeng = 1;  // clears its horizontal screen line (its col)
    static constexpr int kStripedShu = 2;   // clears its vertical screen line (its row)
    static constexpr int kBomb = 3;
    static constexpr int kKing = 4;
    static constexpr int kWx = 5;
    static constexpr int kTimerBomb = 6;
    static constexpr int kFruit0 = 10;
    static constexpr int kFruit1 = 11;
    static constexpr int kNoSpecial = -1;

    // --- Colour codes ---
    static constexpr int kGreen = 0;
    static constexpr int kRed = 1;
    static constexpr int kYellow = 2;
    static constexpr int kPurple = 3;
    static constexpr int kBlue = 4;
    static constexpr int kKingColor = -1;
    static constexpr int kFruitColor = 10;
    static constexpr int kWxColor = 11;

    // --- Creation ---
    static Candy* create();
    // A piece of `colour` and `type` at `position` on `parent`. With `claimCell` the
    // cell under it is marked as holding a piece; pieces spawned above the board
    // pass false. The caller lists the candy in GameScene's board structures.
    static Candy* make(engine::Node* parent, engine::Vec2 position, int colour, int type, bool claimCell = true);
    static Candy* makeWX(engine::Node* parent, engine::Vec2 position);
    // A special growing in a just-crushed cell, listed on the board; null for type -1.
    static Candy* makeSpecial(engine::Node* parent, int colour, engine::Vec2 position, int type);
    // Sprite-frame name of a piece.
    static std::string getRes(int colour, int type);

    // --- Queries ---
    Cube* getCube() const;  // the cell under the candy, null off the board
    bool isFruit() const;
    // Each is false for a null candy.
    static bool isNormal(const Candy* candy);        // not moving, not being crushed
    static bool isSpecialCandy(const Candy* candy);  // striped, bomb or king
    static bool isHSBCandy(const Candy* candy);      // striped or bomb
    bool isNormal() const { return isNormal(this); }
    bool isSpecialCandy() const { return isSpecialCandy(this); }
    bool isHSBCandy() const { return isHSBCandy(this); }

    // --- Small animations; each returns to baseScale unless said ---
    void touchScaleAction();   // 1.1x and back, 0.1 s each
    void doJumpScaleAction();  // 1.3x in 0.5 s, then 0.9x in 0.3 s
    void addGrownAction();     // sound 2, grow to baseScale in 0.25 s
    // Grow to baseScale in 0.25 s, wait 0.3 s, then end the special's growth.
    static void makeGrownAction(Candy* candy);
    void resetswapped();  // clears `swapped` 0.5 s from now
    void printCandyInfo() const;

    // ===== Match finding and the special a group leaves (candy_match.cpp) =====
    using Group = engine::RetainList<Candy>;
    static constexpr int kAlongRow = 0;  // getSameLine: neighbours at row - 1 and row + 1
    static constexpr int kAlongCol = 1;  // getSameLine: neighbours at col - 1 and col + 1
    // Whether the candy completed a match; its group is then queued and, unless
    // the crushing loop is running already, crushed.
    bool makeGroupCrush();
    // The candy and every candy joined to it through lines of three or more of its colour.
    Group getCrushList();
    // The candy and the unbroken run of its colour through it along kAlongRow or kAlongCol.
    Group getSameLine(int direction);
    // Writes the special the group leaves into spType of the candy that receives it.
    static void setSpType(Group& group);
    static Candy* getBombCandy(const Group& group);     // corner or crossing of two lines of three
    static Candy* getHengShuCandy(const Group& group);  // crossing of a four and a three; gets a bomb
    static Candy* getKingCandy(const Group& group);     // R + C = 6; gets a king
    // Bubble-sorts the group by col (byCol) or by row and returns a copy of it.
    static Group sortToBigger(Group& group, bool byCol);
    // Crushes list_CommonCrush candy by candy, including what joins it meanwhile.
    static void CommonCrush();

    // ===== Crush and score (candy_crush.cpp, candy_timer.cpp) =====
    // Takes the candy off the board: score, goals, effect, blockers around, the
    // special its group chose. Null, fruit, leaving and growing candies are ignored.
    static void doCrush(Candy* candy);
    void doCrush() { doCrush(this); }
    void labelFloat(engine::Vec2 position);  // scores the colour and floats its points
    void boomAction(engine::Vec2 position);
    void boomAction_Bomb(engine::Vec2 position, bool normal);  // normal false: double size
    // Hits the covering blockers and wx pieces of the four cells next to `position`.
    static void barrierCrush(engine::Vec2 position);
    void doCrush_wx();
    // A common candy becomes a timer bomb that goes off after `moves` counted moves.
    void setToTimerBomb(int moves);
    // Sets off the first timer bomb whose countdown is over; whether one went off.
    static bool makeTimerJudge();

    // ===== Motion: falls, slides, entries, door passages (candy_motion.cpp) =====
    // Each move frees the cell it leaves and reserves `target` at its start; the
    // matching CallBack_ runs on arrival.
    void moveByForStraight(Cube* target);  // straight down the line
    void moveByForDiagonal(Cube* target);  // one cell down-left or down-right
    void moveByForTop(Cube* target);       // a new candy entering from above the board
    void moveByForTrans(Cube* target);     // through a door: out of the entry, into the exit
    void CallBack_Straight();
    void CallBack_Diagonal();
    void CallBack_Top();
    void CallBack_Trans_In();   // halfway: the candy has sunk into the entry
    void CallBack_Trans_Out();  // the candy is in the exit
    void doSringAction();       // the landing bounce, after which the candy is still
    // Ends a landing bounce at once, the candy back on its cell's centre: an exchange
    // (a swap, a reshuffle) must move it exactly one cell, and the bounce's end must
    // not call it still while it slides.
    void stopBounce();
    // Some candy of the board is moving.
    static bool hasMoving();
    // The candy could slide diagonally now.
    bool isDialogFallPossible() const;
    void doStickAction(const Cube* cube);          // one nudge toward `cube`: a swap a stick refuses
    void doStickAction_forever(const Cube* cube);  // the hint's nudge, repeated under tag 9999
    // A fruit leaves the board and flies to its goal counter.
    void runFruitAction();
    static void makeFruitPartical(engine::Vec2 position);  // stars where a fruit reaches the goal panel
    // Shows candies entering the board and hides those passing a door.
    void update(float dt) override;
    // A new candy above the board stays hidden until it reaches the board.
    void hideUntilReachingBoard() {
        hideUntilOnBoard = true;
        watching_ = true;
    }

    // --- Fields ---
    int type = kCommon;
    int color = 0;
    bool isIncluded = false;
    float baseScale = 0;
    Label_TimerCandy* timerLabel = nullptr;
    bool swapped = false;
    int spType = kNoSpecial;
    bool flag_bombbomb = false;
    bool flag_kingking = false;
    bool isReadyCrush = false;
    Cube* transFromCube = nullptr;
    Cube* transToCube = nullptr;
    bool isTransOut = false;
    bool fromTop = false;
    bool hideUntilOnBoard = false;
    bool isLocked = false;
    int moveState = 0;  // 0 still, 1 moving, 2 just arrived or just swapped
    bool isMaking = false;
    bool isBomming = false;
    bool kingIdle = true;
    int kingColor = kKingColor;
    bool isWX = false;

    // Candies waiting to be crushed, in crush order.
    static engine::RetainList<Candy> list_CommonCrush;
    // A fruit is flying to its goal icon; no new fruit is made meanwhile.
    static bool flag_fruit_flying;

private:
    // Shows frame `name`; a missing frame is reported and leaves the candy blank.
    void showFrame(const std::string& name);
    // Scale that makes the picture `fraction` of a cell wide.
    void fitToCell(float fraction);
    void claimCellBelow() const;
    void listOnBoard();
    void endGrowth();

    // Motion (candy_motion.cpp).
    enum class Arrival { Straight, Diagonal, Top, Door };
    void startMoving();
    void leaveCell(Cube* source);
    void arrive(Arrival how);
    void takeCell(Cube* cube, Arrival how);
    void comeToRest(Cube* cube, Arrival how);
    void showOnReachingBoard();
    void hideInsideDoor();
    void freeCellForExit();

    // The update's gate: up while it has a candy to show or hide. Raised with
    // either mark, lowered by the update once both are down.
    engine::Gate watching_;
};
