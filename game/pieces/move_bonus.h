#pragma once

#include "engine/base/geometry.h"
#include "engine/base/retain_list.h"
#include "engine/core/sprite.h"

namespace engine {
class Node;
}

class Candy;

// The end-of-level bonus that turns the moves left into specials: a banner
// slides in, one common candy per move left (per five seconds on timed levels)
// becomes a striped candy or a bomb, then every special in the list is set off
// one by one in random order, the ones made meanwhile included.
class MoveBonus : public engine::Sprite {
public:
    static constexpr double kBannerSlide = 1.0;
    static constexpr double kBannerWait = 1.5;
    static constexpr double kBannerFade = 1.0;
    static constexpr int kTurnEvery = 10;    // frames between two turned targets
    static constexpr int kSetOffEvery = 20;  // frames between two targets set off
    static constexpr int kSecondsPerTarget = 5;
    // Draws of a random target before the rest are taken in board order.
    static constexpr int kDrawsPerCandy = 64;

    // Sets the bonus flags and empties the target list.
    static MoveBonus* create();
    bool init() override;
    // Starts the bonus on `parent` at `position`.
    static MoveBonus* make(engine::Node* parent, engine::Vec2 position);

    // Random uncovered common candies, one per move left, then every special on the board.
    static engine::RetainList<Candy> getMoveBonusList();
    // A common candy becomes a striped candy or a bomb; a special stays as it is.
    static Candy* Turn2Special(Candy* candy);

    void update(float dt) override;

    // The bonus was started; from then on the level counts as won.
    static bool flag_movebonus;
    // The bonus is still converting moves.
    static bool is_movebonus_doing;
    // Specials waiting to be set off by the bonus; new specials join while it runs.
    static engine::RetainList<Candy> list_target;

private:
    static void slideBannerIn();
    void startTurning();
    void turnNext();
    void setOffOne();
    void dropOneGoneTarget();
    static void listSpecialsLeft();
    void finish();
    static void spendMove();

    bool turning_ = false;
    bool settingOff_ = false;
    int next_ = 0;
    int frames_ = 0;
};
