// Plays the bot once left hanging: the gestures it made, replayed on the level
// files they were made on (fixtures/levels/recorded), with the board checked at every frame's end. Touch may come back only
// to a settled board, the last turn must end and hand the board back, and
// nothing may be left halfway through a move.

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_invariant.h"
#include "board/cube.h"
#include "common/replay_file.h"
#include "lab/replay_session.h"
#include "pieces/candy.h"
#include "play/game_scene.h"

namespace {

struct HangingPlay {
    const char* file;
    const char* what;
};

void PrintTo(const HangingPlay& play, std::ostream* out) { *out << play.file; }

const std::string kReplays = GLIMMORA_FIXTURES "/replays/";

// A listed candy still marked as moving, or one that is not in the cell under it.
std::vector<std::string> candiesAdrift() {
    std::vector<std::string> adrift;
    for (const Candy* candy : GameScene::list_Candy) {
        const Cube* cube = candy->getCube();
        std::ostringstream where;
        where << "candy of colour " << candy->color << " at " << (cube ? cube->row : -1) << "," << (cube ? cube->col : -1);
        if (candy->moveState == 1) adrift.push_back(where.str() + " is still moving");
        if (cube && cube->hasWhat == Cube::kCandy && GameScene::array_candy[cube->row][cube->col] != candy) {
            adrift.push_back(where.str() + " is drawn over another candy's cell");
        }
    }
    return adrift;
}

// Touch is back although the board has not settled: a candy is on its way, or
// a crushed cell still booms, so the falls would run under the player's swap.
std::string unsettledBoardHandedBack(const std::uint64_t frame) {
    if (!host::LevelPlayer::isTouchable()) return {};
    std::ostringstream why;
    why << "frame " << frame << ": touch is back while ";
    if (Candy::hasMoving()) return why.str() + "a candy moves";
    for (const Cube* cube : GameScene::list_Cube) {
        if (cube->isExist() && cube->isBooming && cube->isEmpty) {
            why << "cell " << cube->row << "," << cube->col << " booms";
            return why.str();
        }
    }
    return {};
}

class HangingPlays : public ::testing::TestWithParam<HangingPlay> {
protected:
    void TearDown() override { BoardInvariant::stopWatching(); }
};

TEST_P(HangingPlays, TouchReturnsOnlyToASettledBoardAndEveryTurnEnds) {
    std::string text;
    ASSERT_TRUE(host::readTextFile(kReplays + GetParam().file, text));
    std::string error;
    const std::optional<host::Replay> replay = host::parseReplay(text, error);
    ASSERT_TRUE(replay) << error;
    ASSERT_TRUE(replay->turns.empty()) << "the fixture holds the gestures only";

    std::ostringstream log;
    lab::ReplaySession session(*replay, GLIMMORA_FIXTURES "/levels/recorded", log);
    ASSERT_TRUE(session.open(error)) << error;
    std::vector<std::string> broken;
    BoardInvariant::watch([&broken](const std::string& message) { broken.push_back(message); });
    std::vector<std::string> early;
    const auto check = [&early](const std::uint64_t frame, std::string&) {
        if (std::string why = unsettledBoardHandedBack(frame); !why.empty() && early.size() < 3) early.push_back(why);
        return true;
    };
    ASSERT_TRUE(session.play(check, error)) << error;
    EXPECT_TRUE(broken.empty()) << broken.front();
    EXPECT_EQ(early, std::vector<std::string>{}) << GetParam().what;

    // A minute after the last gesture the turns are all over: the board is the
    // player's again, or the level has ended.
    const bool ended = session.ended() != host::LevelPlayer::Ended::No;
    EXPECT_TRUE(ended || host::LevelPlayer::isTouchable())
        << GetParam().what << ": the last turn never ended (" << session.turns().size() << " turns ended)";
    EXPECT_FALSE(session.turns().empty());
    EXPECT_EQ(candiesAdrift(), std::vector<std::string>{}) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Bot, HangingPlays,
    ::testing::Values(
        HangingPlay{"hang-2-40-seed5006.txt",
                    "two colour bombs take one locked candy; the second ends as the freed candy falls"},
        // Hung as 2-40 did when recorded; other mended faults have since changed how it plays.
        HangingPlay{"hang-1-48-seed2057.txt", "a colour bomb ends while a candy it had set off is falling"},
        HangingPlay{"hang-8-42-seed2027.txt",
                    "crushed door exits still booming: the turn ended with holes, the next swap was crushed under it"},
        HangingPlay{"hang-6-29-seed910.txt",
                    "crushed cells under hidden slots still booming: the turn ended with holes, the next swap ran "
                    "under the falls and a cell kept a candy the swap let go"}),
    [](const auto& info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        for (char& c : name) c = c == '-' ? '_' : c;
        return name;
    });

// A striped candy made by a turn's first crush was still growing when the
// cascade lined it up again: the crush spared it, and it kept that group's mark.
// Marked, it never started a line, so the next swap, which moves it into three
// of its colour, was played back; with no other move on the board and no
// reshuffle (the board had that move), the play hung.
TEST(RecordedPlays, ASpecialSparedWhileGrowingMakesItsLineWhenSwapped) {
    std::string text;
    ASSERT_TRUE(host::readTextFile(kReplays + "special-spared-7-44-seed990004.txt", text));
    std::string error;
    const std::optional<host::Replay> replay = host::parseReplay(text, error);
    ASSERT_TRUE(replay) << error;
    std::ostringstream log;
    lab::ReplaySession session(*replay, GLIMMORA_FIXTURES "/levels/recorded", log);
    ASSERT_TRUE(session.open(error)) << error;
    ASSERT_TRUE(session.play([](std::uint64_t, std::string&) { return true; }, error)) << error;
    const std::vector<host::ReplayTurn>& turns = session.turns();
    ASSERT_GE(turns.size(), 3u);
    EXPECT_NE(turns[2].board, turns[1].board) << "the second swap was played back";
}

}  // namespace
