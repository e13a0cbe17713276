/*
 * Checks at the end of a frame that the board's tables, candy list, cell marks and crush queues
 * agree, and reports the first broken rule as text. watch hooks checkAtFrameEnd into the director;
 * while a registered play layer is in the running scene, that calls firstBroken, which runs the
 * rules in a fixed order. An empty string means a rule holds. The order matters, since early rules
 * only compare addresses and later ones read the objects behind them. After one report the check
 * stays quiet until watch is called again.
 */
#include "board/board_invariant.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "board/blocker.h"
#include "board/cube.h"
#include "engine/core/director.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "pieces/candy.h"
#include "pieces/move_bonus.h"
#include "state/check_marks.h"
#include "state/flag.h"
#include "state/game_state.h"
#include "state/play_state.h"

namespace {

constexpr int kLines = PlayState::kLines;
// The value of Candy::moveState that exempts a candy from the rules for landed ones.
constexpr int kMoving = 1;
constexpr int kNotABlocker = -1;

// Shared by the functions that start and stop watching and by the hook itself. A hookId of 0
// stands for no hook, and reported limits each watch to one message.
struct Watch {
    std::function<void(const std::string&)> onBroken;
    int hookId = 0;
    bool reported = false;
    std::optional<long long> seed;
};

Watch& watchState() {
    static Watch watch;
    return watch;
}

using Slot = std::pair<int, int>;  // (row, col)

// The number counts along row first, starting from the highest col: row 0 with col kLines - 1 is
// cell 0, one more row adds 1, one less col adds kLines, and row kLines - 1 with col 0 is the
// last, kLines * kLines - 1.
std::string cellName(const int row, const int col) {
    return "cell " + std::to_string(kLines * (kLines - 1 - col) + row) + " (row " + std::to_string(row) + ", col " +
           std::to_string(col) + ")";
}

std::string cellName(const Slot slot) { return cellName(slot.first, slot.second); }

std::string candyName(const Candy& candy) {
    return "candy (colour " + std::to_string(candy.color) + ", type " + std::to_string(candy.type) + ", move state " +
           std::to_string(candy.moveState) + ", at " + std::to_string(static_cast<int>(candy.getPositionX())) + ", " +
           std::to_string(static_cast<int>(candy.getPositionY())) + ")";
}

// The hasWhat a barrier-layer object gives its cell, told by its kind.
int kindOfBarrier(const engine::Sprite& barrier) {
    // The cast reads the object itself, so this may be called only once tablePointersAlive has
    // passed.
    const Blocker* blocker = Blocker::of(&barrier);
    if (!blocker) return kNotABlocker;
    switch (blocker->kind()) {
        case BlockerKind::kLock: return Cube::kLock;
        case BlockerKind::kIce: return Cube::kIce;
        case BlockerKind::kCream: return Cube::kCream;
        case BlockerKind::kVirus: return Cube::kVirus;
        case BlockerKind::kVirusShooter: return Cube::kVirusShooter;
        case BlockerKind::kCat: return Cube::kCat;
        case BlockerKind::kBrick: return kNotABlocker;  // bricks lie under the cell, in array_bottom
    }
    return kNotABlocker;
}

bool isBrick(const engine::Sprite& bottom) {
    const Blocker* blocker = Blocker::of(&bottom);
    return blocker && blocker->kind() == BlockerKind::kBrick;
}

// Only compares addresses: a pointer found among a layer's children is alive
// because the layer holds it; one that is not may be freed and is never read.
bool isChildOf(const engine::Node* node, const engine::Node* parent) {
    if (!parent) return false;
    const std::vector<engine::Node*>& children = parent->getChildren();
    return std::find(children.begin(), children.end(), node) != children.end();
}

// A slot without a cube and one whose cube does not exist both count as off the board.
bool onBoard(const int row, const int col) {
    const Cube* cube = PlayState::array_cube[row][col];
    return cube && cube->isExist();
}

// Calls rule for each slot, row by row, and stops at the first non-empty answer, so later slots
// may hold further breaks that go unreported.
template <class Rule>
std::string firstOverSlots(Rule rule) {
    for (int row = 0; row < kLines; ++row) {
        for (int col = 0; col < kLines; ++col) {
            std::string broken = rule(row, col);
            if (!broken.empty()) return broken;
        }
    }
    return {};
}

// --- The rules, in the order they are checked. Each may read only what the ones before proved alive. ---

std::string tablesStayOnBoard() {
    // Entries are only tested for null, so this rule can go first, before it is known whether they
    // point at living objects.
    return firstOverSlots([](const int row, const int col) -> std::string {
        if (onBoard(row, col)) return {};
        if (PlayState::array_candy[row][col])
            return "array_candy holds a candy at " + cellName(row, col) + ", which is not on the board";
        if (PlayState::array_barrier[row][col])
            return "array_barrier holds a blocker at " + cellName(row, col) + ", which is not on the board";
        if (PlayState::array_bottom[row][col])
            return "array_bottom holds a brick at " + cellName(row, col) + ", which is not on the board";
        return {};
    });
}

std::string listHoldsEachCandyOnce(const std::set<const Candy*>& listed) {
    // The set drops repeats: a list of five with one candy entered twice gives a set of four. Two
    // null entries are also reported here, as a candy held twice, before the null test is reached.
    if (listed.size() != PlayState::list_Candy.size()) return "list_Candy holds a candy twice";
    if (listed.count(nullptr)) return "list_Candy holds a null candy";
    return {};
}

std::string tablePointersAlive(const std::set<const Candy*>& listed) {
    // Looks up addresses without following them. Candies are matched against list_Candy, blockers
    // and bricks against the children of their layers; a missing layer has no children, so an
    // entry for it breaks the rule.
    return firstOverSlots([&listed](const int row, const int col) -> std::string {
        const Candy* candy = PlayState::array_candy[row][col];
        if (candy && !listed.count(candy))
            return "array_candy at " + cellName(row, col) + " points at a candy that is not in list_Candy";
        const engine::Sprite* barrier = PlayState::array_barrier[row][col];
        if (barrier && !isChildOf(barrier, PlayState::layerBarrier)) {
            return "array_barrier at " + cellName(row, col) + " points at an object that is not on the barrier layer";
        }
        const engine::Sprite* bottom = PlayState::array_bottom[row][col];
        if (bottom && !isChildOf(bottom, PlayState::layerBottom)) {
            return "array_bottom at " + cellName(row, col) + " points at an object that is not on the bottom layer";
        }
        return {};
    });
}

// Also fills slotOf for landedCandiesInTheirCell. The map is complete only when the result is
// empty, as the search stops at the first double.
std::string candiesInOneSlot(std::map<const Candy*, Slot>& slotOf) {
    return firstOverSlots([&slotOf](const int row, const int col) -> std::string {
        const Candy* candy = PlayState::array_candy[row][col];
        if (!candy) return {};
        // emplace leaves an existing entry alone, so on a double at->second is the slot found
        // first and row and col are the second one.
        const auto [at, fresh] = slotOf.emplace(candy, Slot(row, col));
        if (!fresh) return "the candy of " + cellName(at->second) + " is in " + cellName(row, col) + " too";
        return {};
    });
}

// A candy that is moving (falling, sliding, entering from above, passing a door
// or swapping) may be between cells; every other listed candy stands in the cell
// under it and is that cell's entry.
std::string landedCandiesInTheirCell(const std::map<const Candy*, Slot>& slotOf) {
    for (const Candy* candy : PlayState::list_Candy) {
        // Tested before the moving candies are skipped: even a candy between cells must hang on
        // the candy layer.
        if (candy->getParent() != PlayState::layerCandy)
            return "a listed " + candyName(*candy) + " is not on the candy layer";
        // A moving candy may be missing from the tables or stand over a cell other than its own,
        // so neither counts against it.
        if (candy->moveState == kMoving) continue;
        const Cube* under = candy->getCube();
        const auto found = slotOf.find(candy);
        // The candy is listed but no slot of array_candy names it. The cell below may be null too,
        // and the message allows for that.
        if (found == slotOf.end()) {
            return "a landed " + candyName(*candy) + " over " + (under ? cellName(under->row, under->col) : "no cell") +
                   " is in no cell";
        }
        if (!under || under->row != found->second.first || under->col != found->second.second) {
            return "the " + candyName(*candy) + " of " + cellName(found->second) + " stands over " +
                   (under ? cellName(under->row, under->col) : "no cell");
        }
    }
    return {};
}

// Compares a cell's marks with the blocker in its array_barrier entry. The kind is settled first,
// because the tests after it depend on it.
std::string marksUnderBlocker(const Cube& cube, const engine::Sprite& barrier) {
    const std::string at = cellName(cube.row, cube.col);
    const int kind = kindOfBarrier(barrier);
    if (kind == kNotABlocker) return at + " holds \"" + barrier.getName() + "\" in array_barrier, which is no blocker";
    if (cube.hasWhat != kind) {
        return at + " holds \"" + barrier.getName() + "\" but its hasWhat is " + std::to_string(cube.hasWhat);
    }
    if (cube.isEmpty) return at + " holds \"" + barrier.getName() + "\" but is marked empty";
    // A lock leaves its cell uncovered; each other kind that can lie here must have covered set.
    const bool covers = kind != Cube::kLock;
    if (cube.covered != covers) {
        return at + (covers ? " is not marked covered under \"" : " is marked covered under \"") + barrier.getName() +
               "\"";
    }
    const Candy* candy = PlayState::array_candy[cube.row][cube.col];
    // Cream, viruses and shooters take the whole cell, so no candy may share it. Ice and cats may
    // have one beneath them, and a lock may too if that candy is marked locked; a lock over no
    // candy also passes.
    const bool fillsCell = kind == Cube::kCream || kind == Cube::kVirus || kind == Cube::kVirusShooter;
    if (candy && fillsCell) return at + " has a candy under \"" + barrier.getName() + "\"";
    if (candy && kind == Cube::kLock && !candy->isLocked) return "the candy under the lock of " + at + " is not locked";
    return {};
}

// Compares the marks of a cell without a blocker with its array_candy entry. boardMoving relaxes
// only the case of a missing candy.
std::string marksOfOpenCell(const Cube& cube, const bool boardMoving) {
    const std::string at = cellName(cube.row, cube.col);
    if (cube.covered) return at + " is marked covered with no blocker on it";
    const Candy* candy = PlayState::array_candy[cube.row][cube.col];
    if (!candy) {
        // A reshuffle keeps both cells of an exchange out of the table while the
        // candies fly; once nothing moves, a cell that says it holds a candy does.
        if (cube.hasWhat != Cube::kNothing && !boardMoving) {
            return at + " holds nothing but its hasWhat is " + std::to_string(cube.hasWhat);
        }
        return {};
    }
    // This holds for a moving candy as well: as soon as it has the table entry, hasWhat must say
    // so.
    if (cube.hasWhat != Cube::kCandy) return at + " holds a candy but its hasWhat is " + std::to_string(cube.hasWhat);
    if (candy->isLocked) return "the candy of " + at + " is locked with no lock on it";
    // While its candy is still on the way, a cell may be marked empty; once the candy has landed
    // it may not.
    if (candy->moveState != kMoving && cube.isEmpty) return at + " holds a landed candy but is marked empty";
    return {};
}

std::string cellMarksAgree() {
    // Asked once for the whole sweep, so each cell is judged by the same answer.
    const bool boardMoving = Candy::hasMoving();
    return firstOverSlots([boardMoving](const int row, const int col) -> std::string {
        if (!onBoard(row, col)) return {};
        const Cube& cube = *PlayState::array_cube[row][col];
        const engine::Sprite* bottom = PlayState::array_bottom[row][col];
        // The bottom entry is judged before the barrier, so a wrong object there is reported even
        // if a blocker lies on top.
        if (bottom && !isBrick(*bottom)) {
            return cellName(row, col) + " holds \"" + bottom->getName() + "\" in array_bottom, which is no brick";
        }
        const engine::Sprite* barrier = PlayState::array_barrier[row][col];
        return barrier ? marksUnderBlocker(cube, *barrier) : marksOfOpenCell(cube, boardMoving);
    });
}

// The turn is over and the board is the player's again.
bool turnSettled() {
    // All of these must hold together. A pending check, a running special or one moving candy
    // means the queues may still be in rightful use.
    return PlayState::STATE_OF_GAME == GameState::kPlaying && Flag::FLAG_TOUCH_SWAP_EN &&
           Flag::Flag_En_Check_Crush == CrushCheck::kNothing && Flag::Flag_En_Check_Fall == FallCheck::kNothing &&
           !Flag::flag_sp_boomming && !Flag::flag_sp_making && !Candy::hasMoving();
}

std::string queuesEmptyWhenSettled() {
    if (!turnSettled()) return {};
    // Only the size is read, as queued candies have not been shown to be alive by the earlier
    // rules.
    if (!Candy::list_CommonCrush.empty()) {
        return "the crush queue holds " + std::to_string(Candy::list_CommonCrush.size()) + " candies after a settled turn";
    }
    for (const Candy* candy : PlayState::list_Candy) {
        if (candy->isBomming) return "a crushed " + candyName(*candy) + " is still listed after a settled turn";
    }
    // A running move bonus may keep its targets; without one the list has to be empty.
    if (!MoveBonus::flag_movebonus && !MoveBonus::list_target.empty()) {
        return "the move bonus's targets hold " + std::to_string(MoveBonus::list_target.size()) +
               " candies with no move bonus running";
    }
    return {};
}

// --- Watching ---

std::vector<const engine::Node*>& setUpPlayLayers() {
    static std::vector<const engine::Node*> layers;
    return layers;
}

// A play layer whose level is set up is in the running scene.
bool playLayerRuns() {
    // Only direct children of the running scene are compared, so a play layer nested deeper would
    // not be found and the board would go unchecked.
    const engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!scene) return false;
    const std::vector<const engine::Node*>& layers = setUpPlayLayers();
    for (const engine::Node* child : scene->getChildren()) {
        if (std::find(layers.begin(), layers.end(), child) != layers.end()) return true;
    }
    return false;
}

// Builds a line such as "level 2-5 seed 17 frame 340: list_Candy holds a candy twice"; the seed
// part is left out if none was set.
std::string describe(const std::uint64_t frame, const std::string& rule) {
    std::string message = "level " + std::to_string(PlayState::GAME_CHARPTER) + "-" +
                          std::to_string(PlayState::GAME_LEVEL);
    if (watchState().seed) message += " seed " + std::to_string(*watchState().seed);
    return message + " frame " + std::to_string(frame) + ": " + rule;
}

void checkAtFrameEnd(const std::uint64_t frame) {
    Watch& watch = watchState();
    // The rules run only for a level that is set up, since its tables may be half filled before
    // that.
    if (watch.reported || !playLayerRuns()) return;
    const std::string rule = BoardInvariant::firstBroken();
    if (rule.empty()) return;
    // Set before the handler runs, so a handler that calls watch again starts a fresh watch whose
    // cleared flag is not overwritten afterwards.
    watch.reported = true;
    const auto onBroken = watch.onBroken;  // the handler may stop the watching
    onBroken(describe(frame, rule));
}

}  // namespace

namespace BoardInvariant {

// Each rule runs only if those before it held. listed is built from addresses alone, and slotOf is
// filled by candiesInOneSlot before landedCandiesInTheirCell reads it, so moving a rule forward
// could make it follow a dead pointer or use an unfilled map.
std::string firstBroken() {
    if (std::string broken = tablesStayOnBoard(); !broken.empty()) return broken;
    const std::set<const Candy*> listed(PlayState::list_Candy.begin(), PlayState::list_Candy.end());
    if (std::string broken = listHoldsEachCandyOnce(listed); !broken.empty()) return broken;
    if (std::string broken = tablePointersAlive(listed); !broken.empty()) return broken;
    std::map<const Candy*, Slot> slotOf;
    if (std::string broken = candiesInOneSlot(slotOf); !broken.empty()) return broken;
    if (std::string broken = landedCandiesInTheirCell(slotOf); !broken.empty()) return broken;
    if (std::string broken = cellMarksAgree(); !broken.empty()) return broken;
    return queuesEmptyWhenSettled();
}

void watch(std::function<void(const std::string&)> onBroken) {
    Watch& state = watchState();
    // Without a handler of its own, the watch ends the program at the first broken rule.
    state.onBroken = onBroken ? std::move(onBroken) : abortOnBroken;
    state.reported = false;
    // The check goes last again, so it sees each frame as every hook added before this watch left it.
    engine::Director& director = engine::Director::instance();
    // Any earlier hook is removed first, so calling watch twice does not leave two checks running.
    if (state.hookId != 0) director.removeFrameEndHook(state.hookId);
    state.hookId = director.addFrameEndHook(checkAtFrameEnd);
}

// The seed serves only the message. It outlasts both watch and stopWatching until another is set.
void setSeed(const long long seed) { watchState().seed = seed; }

// May be called when nothing is watched. The registered play layers stay, so a later watch still
// recognises a level already running.
void stopWatching() {
    Watch& state = watchState();
    if (state.hookId != 0) engine::Director::instance().removeFrameEndHook(state.hookId);
    state.hookId = 0;
    // Lets go of whatever the handler captured.
    state.onBroken = nullptr;
    state.reported = false;
}

bool isWatching() { return watchState().hookId != 0; }

// Stores the bare address without holding the layer, so playLayerGone must be called before the
// layer is freed; otherwise a later node at the same address would pass for it.
void playLayerSetUp(const engine::Node* layer) { setUpPlayLayers().push_back(layer); }

void playLayerGone(const engine::Node* layer) {
    std::vector<const engine::Node*>& layers = setUpPlayLayers();
    // Removes each entry for this layer, even if it was registered more than once; an unknown
    // layer changes nothing.
    layers.erase(std::remove(layers.begin(), layers.end(), layer), layers.end());
}

void abortOnBroken(const std::string& message) {
    std::fprintf(stderr, "board invariant broken: %s\n", message.c_str());
    // abort need not flush open streams, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

}  // namespace BoardInvariant
