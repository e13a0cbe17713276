#include "special_levels.h"

#include "shapes.h"

namespace levelgen {

namespace {

// The first tutorial levels were shaped around their colour tables; level
// 3-12 is the brick level the lab's examples show. A lesson's swap and its
// cascade reach the fixed score goal at once, so each lesson also asks for
// candies of one colour, well beyond what that swap crushes: the player plays
// on after it.
const char* const kLevel1_1 =
    "target       [(mode:M)__(num:15)__(score:1000)__(color:4)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:20,c3:0)__(cream:0)__(king:0)]\n"
    "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
    "invisible    [0~20,24~29,33~38,42~45,53,72~80]\n"
    "door         [null]\n"
    "stick        [null]\n"
    "distop       [null]\n"
    "timer        [null]\n";
const char* const kLevel1_2 =
    "target       [(mode:M)__(num:20)__(score:1000)__(color:5)__(brick:y)__(f0:0,f1:0,())__(c0:25,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
    "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
    "invisible    [0~18,26,27,35,36,44,72~80]\n"
    "door         [null]\n"
    "stick        [null]\n"
    "distop       [null]\n"
    "timer        [null]\n";
const char* const kLevel1_3 =
    "target       [(mode:M)__(num:25)__(score:1000)__(color:5)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:35,c3:0)__(cream:0)__(king:0)]\n"
    "barrier      {brick:()()__lock:()()__ice:()()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
    "invisible    [0~9,17,18,26,27,35,36,44,45,53,54,62,63,71~80]\n"
    "door         [null]\n"
    "stick        [null]\n"
    "distop       [null]\n"
    "timer        [null]\n";
// The eight cells around the middle one, 40, are in the first brick list; 40 itself is in the
// second, which holds bricks of one layer.
const char* const kLevel3_12 =
    "target       [(mode:M)__(num:30)__(score:5000)__(color:5)__(brick:y)__(f0:0,f1:0,())__(c0:0,c1:0,c2:0,c3:0)__(cream:0)__(king:0)]\n"
    "barrier      {brick:(30~32,39,41,48~50)(40)__lock:()()__ice:(0~2,6~8)()__cream:()()()()()__virus:()()__cat:()()__wx:()()}\n"
    "invisible    [null]\n"
    "door         [null]\n"
    "stick        [null]\n"
    "distop       [null]\n"
    "timer        [null]\n";

constexpr int kLastFixedScoreLevel = 10;

}  // namespace

std::optional<std::string> handWrittenLevel(const int chapter, const int level) {
    if (chapter == 1 && level == 1) return kLevel1_1;
    if (chapter == 1 && level == 2) return kLevel1_2;
    if (chapter == 1 && level == 3) return kLevel1_3;
    if (chapter == 3 && level == 12) return kLevel3_12;
    return std::nullopt;
}

LevelDemands demandsOf(const int chapter, const int level) {
    struct Tutorial {
        int maxCells;
        std::vector<int> shownCells;
    };
    // Levels 1-1 … 1-4 open with their colour tables; the tutorial shows these cells.
    static const Tutorial kTutorials[] = {
        {34, {39, 41, 49, 40}},
        {52, {47, 48, 50, 49, 57}},
        {49, {39, 46, 47, 48, 57, 66}},
        {55, {58, 65, 66, 67, 68, 69}},
    };
    LevelDemands demands;
    if (chapter == 1) {
        demands.fixedScore = level <= kLastFixedScoreLevel;
        if (level >= 1 && level <= 4) {
            // Level 1 reads entry 0 and level 4 entry 3. The range test above must grow along with
            // the table.
            const Tutorial& tutorial = kTutorials[level - 1];
            demands.maxCells = tutorial.maxCells;
            demands.plainCells = tutorial.shownCells;
            demands.tableColours = true;
        }
        if (level == 5) demands.plainCells = {10, 11};  // the colour bomb and the striped candy
    }
    if (chapter == 4 && level == 44) {
        demands.emptyBottom = true;
        // Adds the 27 cells from 54 to 80, the three bottom lines, so they must be visible and
        // hold no blockers.
        for (int k = kFirstEmptyCell; k < kCellCount; ++k) demands.plainCells.push_back(k);
    }
    return demands;
}

Level tutorialLevelFour() {
    const Shape shape = drawnShape("rocket", 0,
                                   {"..ooooo..", "..ooooo..", "..ooooo..", "o.ooooo.o", "ooooooooo", "ooooooooo",
                                    "ooooooooo", "..ooooo..", "........."});
    Level level;
    level.budget = 25;
    level.scoreGoal = kFixedScoreGoal;
    level.colours = 5;
    level.candyGoals[0] = 40;
    level.hidden = ~shape.visible;
    return level;
}

Level tutorialLevelFive(Level drawn) {
    // The colour bomb and striped pair blasts a good share of the board. The
    // goal's colour is the striped candy's, of which that blast crushes the
    // fewest, and its count is about twice the most the blast has crushed.
    drawn.candyGoals = {50, 0, 0, 0};
    drawn.budget = 14;
    return drawn;
}

}  // namespace levelgen
