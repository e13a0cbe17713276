// Match finding: a candy that comes to rest asks whether it completes a line,
// collects the whole group joined to it, chooses the special the group leaves
// and feeds the group to the crushing loop.

#include <utility>
#include <vector>

#include "board/cube.h"
#include "engine/base/ref.h"
#include "engine/services/log.h"
#include "pieces/candy.h"
#include "pieces/tools.h"
#include "play/flag.h"
#include "play/game_scene.h"

namespace {

constexpr std::size_t kMatchLength = 3;
constexpr int kMatchSound = 1;
constexpr int kMoving = 1;
constexpr int kArrived = 2;

struct Slot {
    int row;
    int col;
};

// The board slot under a candy; (-10, -10) off the board, which matches no neighbour.
Slot slotOf(const Candy* candy) {
    const engine::Vec2 rowCol = GameScene::getRowColByPosition(candy->getPosition());
    return {static_cast<int>(rowCol.x), static_cast<int>(rowCol.y)};
}

Candy::Group toGroup(const std::vector<Candy*>& candies) {
    Candy::Group group;
    for (Candy* candy : candies) group.pushBack(candy);
    return group;
}

// `group` followed by the candies of `more` it does not hold yet.
void unite(Candy::Group& group, const Candy::Group& more) {
    group = toGroup(Tools::addAll(group.snapshot(), more.snapshot()));
}

// The candy of `cube` when it may continue a line of `colour`: a still piece of
// that colour in a cell without the wx piece. Fruit never match.
Candy* lineMember(const Cube* cube, const int colour) {
    if (!cube || !cube->isExist() || cube->hasWx) return nullptr;
    if (!cube->hasCandy() && !cube->hasLock()) return nullptr;
    Candy* candy = cube->getCandy();
    if (!candy || candy->moveState == kMoving || candy->isFruit() || candy->color != colour) return nullptr;
    return candy;
}

Cube* neighbourAlong(const Slot at, const int direction, const int step) {
    if (direction == Candy::kAlongRow) return GameScene::getCube(at.row + step, at.col);
    return GameScene::getCube(at.row, at.col + step);
}

bool allShareRow(const Candy::Group& group) {
    const int row = slotOf(group.front()).row;
    for (const Candy* candy : group) {
        if (slotOf(candy).row != row) return false;
    }
    return true;
}

bool allShareCol(const Candy::Group& group) {
    const int col = slotOf(group.front()).col;
    for (const Candy* candy : group) {
        if (slotOf(candy).col != col) return false;
    }
    return true;
}

// The first candidate whose counts of other members on its row (R) and on its
// col (C) pass `test` at some point of the walk over the group.
template <class Test>
Candy* findCrossing(const Candy::Group& group, const Test test) {
    for (Candy* candidate : group) {
        const Slot at = slotOf(candidate);
        int sameRow = 0;
        int sameCol = 0;
        for (const Candy* other : group) {
            if (other == candidate) continue;
            const Slot there = slotOf(other);
            if (there.row == at.row) ++sameRow;
            if (there.col == at.col) ++sameCol;
            if (test(sameRow, sameCol)) return candidate;
        }
    }
    return nullptr;
}

// The middle candies of a line of four, sorted along the line: the one the
// player swapped in wins, then the one that has just arrived.
Candy* stripedReceiver(const Candy::Group& line) {
    Candy* second = line[1];
    Candy* third = line[2];
    if (second->swapped) return second;
    if (third->swapped) return third;
    if (second->moveState == kArrived) return second;
    if (third->moveState == kArrived) return third;
    return nullptr;
}

// A vertical line of four (one row) blasts across, a horizontal one up and down.
void giveStriped(Candy::Group& group) {
    const Slot first = slotOf(group[0]);
    const Slot second = slotOf(group[1]);
    int special = Candy::kNoSpecial;
    bool byCol = false;
    if (first.row == second.row) {
        special = Candy::kStripedHeng;
        byCol = true;
    } else if (first.col == second.col) {
        special = Candy::kStripedShu;
    } else {
        return;
    }
    const Candy::Group line = Candy::sortToBigger(group, byCol);
    if (Candy* receiver = stripedReceiver(line)) receiver->spType = special;
}

// A straight five makes a king in its middle; any bent five a bomb at the crossing.
void giveKingOrBomb(Candy::Group& group) {
    if (allShareRow(group)) {
        Candy::sortToBigger(group, true)[2]->spType = Candy::kKing;
    } else if (allShareCol(group)) {
        Candy::sortToBigger(group, false)[2]->spType = Candy::kKing;
    } else if (Candy* crossing = Candy::getBombCandy(group)) {
        crossing->spType = Candy::kBomb;
    }
}

}  // namespace

bool Candy::makeGroupCrush() {
    if (isIncluded) return false;
    const Group group = getCrushList();
    if (group.size() < kMatchLength) return false;
    Flag::playSound(kMatchSound);
    Group chooser = group;  // the choice reorders its copy, never the crush order
    setSpType(chooser);
    unite(list_CommonCrush, group);
    if (!Flag::FLAG_IS_CRUSHING) CommonCrush();
    return true;
}

Candy::Group Candy::getCrushList() {
    Group group;
    group.pushBack(this);
    for (std::size_t i = 0; i < group.size(); ++i) {
        Candy* member = group[i];
        for (const int direction : {kAlongRow, kAlongCol}) {
            const Group line = member->getSameLine(direction);
            if (line.size() < kMatchLength) continue;
            for (Candy* candy : line) candy->isIncluded = true;
            unite(group, line);
        }
    }
    return group;
}

// Every joined candy is examined in turn, so the result is the whole unbroken
// run through the start; a candy joins once, so it holds no repeats.
Candy::Group Candy::getSameLine(const int direction) {
    Group line;
    line.pushBack(this);
    for (std::size_t i = 0; i < line.size(); ++i) {
        const Slot at = slotOf(line[i]);
        for (const int step : {-1, 1}) {
            Candy* next = lineMember(neighbourAlong(at, direction, step), color);
            if (next && !line.contains(next)) line.pushBack(next);
        }
    }
    return line;
}

void Candy::setSpType(Group& group) {
    switch (group.size()) {
        case 4: giveStriped(group); break;
        case 5: giveKingOrBomb(group); break;
        case 6: getHengShuCandy(group); break;
        case 7: getKingCandy(group); break;
        default: break;  // three make nothing, eight or more neither
    }
}

Candy* Candy::getBombCandy(const Group& group) {
    return findCrossing(group, [](const int sameRow, const int sameCol) { return sameRow == 2 && sameCol == 2; });
}

Candy* Candy::getHengShuCandy(const Group& group) {
    Candy* crossing = findCrossing(group, [](const int sameRow, const int sameCol) {
        return (sameRow == 3 && sameCol == 2) || (sameRow == 2 && sameCol == 3);
    });
    if (crossing) crossing->spType = kBomb;
    return crossing;
}

Candy* Candy::getKingCandy(const Group& group) {
    Candy* crossing = findCrossing(group, [](const int sameRow, const int sameCol) { return sameRow + sameCol == 6; });
    if (crossing) crossing->spType = kKing;
    return crossing;
}

// Equal places keep their order.
Candy::Group Candy::sortToBigger(Group& group, const bool byCol) {
    std::vector<Candy*> candies = group.snapshot();
    const auto place = [byCol](const Candy* candy) {
        const Slot slot = slotOf(candy);
        return byCol ? slot.col : slot.row;
    };
    for (std::size_t pass = 1; pass < candies.size(); ++pass) {
        for (std::size_t i = 0; i + 1 < candies.size(); ++i) {
            if (place(candies[i + 1]) < place(candies[i])) std::swap(candies[i], candies[i + 1]);
        }
    }
    group = toGroup(candies);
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
    engine::log("GameScene::list_Candy.size() : %d", static_cast<int>(GameScene::list_Candy.size()));
    Flag::FLAG_IS_CRUSHING = false;
}
