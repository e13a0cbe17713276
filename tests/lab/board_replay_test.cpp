#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board_invariant.h"
#include "lab_run.h"

namespace {

using labtest::LabRun;
using labtest::runLab;

// Bot plays that once crashed on a freed candy or broke a rule of the board,
// replayed with the board checked at every frame's end. Each was recorded with
//   glimmora-lab bot --assets assets --chapter C --level L --runs 1 --seed S --record FILE
// (or kept by glimmora-lab soak) and is recorded again when a change of the rules makes it diverge.
// Each is played on the level file it was recorded on, kept in fixtures/levels/recorded, so
// redrawing the shipped levels leaves it as it was.
struct RecordedPlay {
    const char* name;
    const char* file;
};

class BoardReplay : public ::testing::TestWithParam<RecordedPlay> {
protected:
    void TearDown() override { BoardInvariant::stopWatching(); }
};

// A swap started while a candy still bounced from its landing: the bounce's end
// called the sliding candy still, a blast or a fall took it off the board, and
// the swap's end put it back into a cell after it was freed.
TEST_P(BoardReplay, PlaysToItsEndKeepingEveryRuleOfTheBoard) {
    std::vector<std::string> broken;
    BoardInvariant::watch([&broken](const std::string& message) { broken.push_back(message); });
    const LabRun run = runLab({"replay", std::string(GLIMMORA_FIXTURES "/replays/") + GetParam().file, "--assets",
                               GLIMMORA_FIXTURES "/levels/recorded"});
    BoardInvariant::stopWatching();
    EXPECT_TRUE(broken.empty()) << broken.front();
    const std::string tail = run.err.size() > 2000 ? run.err.substr(run.err.size() - 2000) : run.err;
    EXPECT_EQ(run.status, 0) << tail;
    EXPECT_EQ(run.err.find("replay diverged"), std::string::npos) << "record the play again: " << tail;
}

INSTANTIATE_TEST_SUITE_P(
    SwapWhileBouncing, BoardReplay,
    ::testing::Values(RecordedPlay{"Chapter6Level1Seed2036", "swap_while_bouncing_6-1_seed2036.txt"},
                      RecordedPlay{"Chapter8Level27Seed2022", "swap_while_bouncing_8-27_seed2022.txt"},
                      RecordedPlay{"Chapter6Level43Seed13001", "swap_while_bouncing_6-43_seed13001.txt"}),
    [](const ::testing::TestParamInfo<RecordedPlay>& info) { return std::string(info.param.name); });

// A colour bomb that ended under a cat which had jumped onto it meanwhile wiped
// the cat's marks from the cell; a cat that then left such a cell said it held a candy.
INSTANTIATE_TEST_SUITE_P(
    CellMarks, BoardReplay,
    ::testing::Values(RecordedPlay{"KingEndsUnderACat4_47Seed102", "king_ends_under_a_cat_4-47_seed102.txt"},
                      RecordedPlay{"CatLeavesAnEmptyCell7_22Seed1037", "cat_leaves_an_empty_cell_7-22_seed1037.txt"}),
    [](const ::testing::TestParamInfo<RecordedPlay>& info) { return std::string(info.param.name); });

}  // namespace
