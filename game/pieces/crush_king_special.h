#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

namespace engine {
class Node;
}

class Candy;
class Cube;

// A king swapped with a striped candy or a bomb: an invisible node on the
// animation layer. The king vanishes in its opening effect; then every candy
// of the special's colour turns, one every two frames, into a special of the
// swapped kind (bombs for a bomb, striped candies of random direction for a
// striped one); once every change has shown, they are set off one every ten
// frames in random order. Then it lets the falls go on and asks for the board
// to be checked. One runs at a time, its progress in the statics below; a new
// one takes over from a running one. It acts only while the game is being played.
class Crush_KingSpecial : public engine::Sprite {
public:
    static constexpr int kChangeEvery = 2;   // frames between two changes
    static constexpr int kSetOffEvery = 10;  // frames between two set-offs
    static constexpr float kOpeningScale = 0.5f;
    static constexpr float kChangeEffectScale = 0.35f;
    static constexpr float kShrunkScale = 0.1f;

    static Crush_KingSpecial* sp;                     // the running one, null when none runs
    static engine::RetainList<Candy> listCrushCandy;  // to change, then to set off
    static int typeSwap;                              // the swapped special's type: 1, 2 or 3
    static int size_left;                             // candies collected at the start
    static int num_making;                            // change effects ended so far
    static int CNT;                                   // frame counter
    static bool flag_startX;                          // the opening has ended: it is working
    static int flag_start_crush;                      // 0 changing, 1 setting off, 2 done
    static bool FLAG_KINGSPECIAL_CRUSH_OVER;

    // Makes the object and resets the statics, forgetting any running one's progress.
    static Crush_KingSpecial* create();
    // Starts `king` against the colour and kind of `special`; null when a piece is missing.
    static Crush_KingSpecial* make(engine::Node* parent, Candy* king, Candy* special);
    ~Crush_KingSpecial() override;

    // The free candies of the special's colour in the visible cells, locked
    // ones included, in board order, each once; the special is one of them.
    static engine::RetainList<Candy> getCrushList(const Candy* king, const Candy* special);

    void makeKingStartBoomX(engine::Vec2 position);  // the opening effect on the king
    void onStartActionOver();                        // the opening has ended: the king goes, changes begin
    void removeKingCandy();                          // the king leaves with the colour's crush effect
    void playMakingSpecialAction(Candy* candy);      // one candy's change: its effect, then Turn2Special
    void onMakingActionOver(Candy* candy);           // a change effect has ended; the last starts the set-offs
    void Turn2Special(Candy* candy);                 // a common candy becomes the swapped kind

    void update(float dt) override;

private:
    static void resetStatics();
    void start(Candy* king, Candy* special);
    void changeNext();
    void setOffOne();
    void finish();
    void giveWay();
    bool isCurrent() const { return sp == this; }

    engine::RefPtr<Candy> king_;
    Cube* origin_ = nullptr;
    int colour_ = -1;
    int made_ = 0;
};
