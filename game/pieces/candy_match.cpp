// Match finding: a candy that comes to rest asks whether it completes a line,
// collects the whole group joined to it, chooses the special the group leaves
// and feeds the group to the crushing loop.

#include <vector>

#include "board/cube.h"
#include "board/rules_board.h"
#include "engine/base/ref.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "rules/lines.h"
#include "state/flag.h"
#include "state/play_state.h"
#include "state/sound_id.h"

namespace {

constexpr std::size_t kMatchLength = rules::kMatchLength;
constexpr int kMoving = 1;
constexpr int kArrived = 2;

// The board slot under a candy; (-10, -10) off the board, which matches no neighbour.
rules::Place slotOf(const Candy* candy) { return rules_board::drawnAt(candy); }

rules::Start startOf(const Candy* candy) { return {slotOf(candy), candy->color, rules_board::pieceOf(candy)}; }

Candy::Group toGroup(const std::vector<Candy*>& candies) {
    Candy::Group group;
    for (Candy* candy : candies) group.pushBack(candy);
    return group;
}

// `group` followed by the candies of `more` it does not hold yet.
void unite(Candy::Group& group, const Candy::Group& more) {
    group = toGroup(Tools::addAll(group.snapshot(), more.snapshot()));
}

// `start` and then the candies standing at the other places the rules found.
Candy::Group candiesAt(Candy* start, const rules::Places& places) {
    Candy::Group group;
    group.pushBack(start);
    for (std::size_t i = 1; i < places.size(); ++i) group.pushBack(PlayState::array_candy[places[i].row][places[i].col]);
    return group;
}

rules::Places placesOf(const Candy::Group& group) {
    rules::Places places;
    for (const Candy* candy : group) places.push_back(slotOf(candy));
    return places;
}

Candy* memberAt(const Candy::Group& group, const int index) {
    return index < 0 ? nullptr : group[static_cast<std::size_t>(index)];
}

}  // namespace

// A candy on its way between two cells starts no group: the cell its picture
// is over is not its own, and a crush there would take it between the cells,
// leaving the one it was sent to reserved for ever. It looks when it lands.
bool Candy::makeGroupCrush() {
    if (isIncluded || moveState == kMoving) return false;
    const Group group = getCrushList();
    if (group.size() < kMatchLength) return false;
    Flag::playSound(Sound::kMatch);
    Group chooser = group;  // the choice reorders its copy, never the crush order
    setSpType(chooser);
    unite(list_CommonCrush, group);
    if (!Flag::FLAG_IS_CRUSHING) CommonCrush();
    return true;
}

// A candy of a group stays included until its landing bounce ends, so it does
// not start a group of its own meanwhile.
Candy::Group Candy::getCrushList() {
    Group group = candiesAt(this, rules::groupAt(rules_board::LazyBoard(), startOf(this)));
    if (group.size() > 1) {
        for (Candy* candy : group) candy->isIncluded = true;
    }
    return group;
}

Candy::Group Candy::getSameLine(const int direction) {
    const rules::Axis axis = direction == kAlongRow ? rules::Axis::AlongRow : rules::Axis::AlongCol;
    return candiesAt(this, rules::sameLine(rules_board::LazyBoard(), startOf(this), axis));
}

void Candy::setSpType(Group& group) {
    rules::Members members;
    for (const Candy* candy : group) members.push_back({slotOf(candy), candy->swapped, candy->moveState == kArrived});
    const rules::Special special = rules::specialOf(members);
    if (Candy* receiver = memberAt(group, special.member)) receiver->spType = special.type;
}

Candy* Candy::getBombCandy(const Group& group) { return memberAt(group, rules::bombCrossing(placesOf(group))); }

Candy* Candy::getHengShuCandy(const Group& group) {
    Candy* crossing = memberAt(group, rules::fourThreeCrossing(placesOf(group)));
    if (crossing) crossing->spType = kBomb;
    return crossing;
}

Candy* Candy::getKingCandy(const Group& group) {
    Candy* crossing = memberAt(group, rules::kingCrossing(placesOf(group)));
    if (crossing) crossing->spType = kKing;
    return crossing;
}

Candy::Group Candy::sortToBigger(Group& group, const bool byCol) {
    const std::vector<Candy*> candies = group.snapshot();
    Group sorted;
    for (const int i : rules::sortedAlong(placesOf(group), byCol)) sorted.pushBack(candies[static_cast<std::size_t>(i)]);
    group = sorted;
    return group;
}

// Crushes may free candies that then match and join the list; the loop takes them too.
void Candy::CommonCrush() {
    while (!list_CommonCrush.empty()) {
        Flag::FLAG_IS_CRUSHING = true;
        const engine::RefPtr<Candy> candy(list_CommonCrush.front());
        doCrush(candy.get());
        list_CommonCrush.eraseObject(candy.get());
    }
    engine::log("GameScene::list_Candy.size() : %d", static_cast<int>(PlayState::list_Candy.size()));
    Flag::FLAG_IS_CRUSHING = false;
}
