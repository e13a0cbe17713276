#include "labels/label_timer_candy.h"

#include <algorithm>

#include "state/flag.h"

namespace {
constexpr const char* kFont = "fnt/t.fnt";
}  // namespace

std::vector<Label_TimerCandy*>& Label_TimerCandy::live() {
    static auto* const labels = new std::vector<Label_TimerCandy*>();
    return *labels;
}

Label_TimerCandy* Label_TimerCandy::makeBMF(engine::Node* parent, const int value, const engine::Vec2 position) {
    Label_TimerCandy* label = engine::createWith<Label_TimerCandy>();
    label->countdown_ = value;
    label->showNumber(value);
    label->placeOn(parent, position);
    label->scheduleUpdate();
    Flag::flag_update_everymove = false;
    return label;
}

Label_TimerCandy::Label_TimerCandy() { live().push_back(this); }

Label_TimerCandy::~Label_TimerCandy() { std::erase(live(), this); }

bool Label_TimerCandy::init() { return initWithFont(kFont, "", 1.0f); }

// Whichever label runs first in the frame counts for all of them, so each
// bomb loses exactly one move per request.
void Label_TimerCandy::update(float) {
    if (Flag::flag_update_everymove) countDownAll();
}

void Label_TimerCandy::countDown() {
    if (countdown_ > 0) --countdown_;
    showNumber(countdown_);
}

// Labels already taken off the board wait only for the end of the frame to
// go; they count no more.
void Label_TimerCandy::countDownAll() {
    for (Label_TimerCandy* label : live()) {
        if (label->isRunning()) label->countDown();
    }
    Flag::flag_update_everymove = false;
}
