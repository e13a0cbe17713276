#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "common/replay_file.h"

namespace {

using host::Replay;
using Phase = engine::InputDispatcher::Phase;

// Three rows of three tokens with widths from one to seven characters, in the one-line form where
// " / " parts the rows.
const char* kBoard = "# G R / Yh P+I2_B1 . / B Gt W";

// Every kind of line, with the values that are easy to get wrong: floats
// with no short decimal form, a text with quotes, a backslash and a line break.
Replay everyKindOfLine() {
    Replay replay;
    // The largest 32-bit unsigned value, which a reader going through a signed int would lose.
    replay.seed = 4294967295u;
    replay.frame = engine::Size(1536, 2048);
    replay.start = {host::ReplayStart::Where::Scene, "grid", 3, 17};
    replay.store = {{"datamusic", 0ll}, {"level_3_17", 2ll}, {"name", std::string("say \"hi\"\\\nbye")}};
    // Frames may repeat but not go back: 5, 6, 6, 9, 9. The points include a negative value with
    // an exponent and the largest finite float, and the keys include Back, which has a word of its
    // own in the format, and a plain code.
    replay.inputs = {
        {5, {false, Phase::Began, 0, engine::Vec2(0.1f, 1.0f / 3.0f)}},
        {6, {false, Phase::Moved, 0, engine::Vec2(-2.5e-7f, 799.99994f)}},
        {6, {false, Phase::Cancelled, 7, engine::Vec2(3.4028235e38f, 0)}},
        {9, {true, Phase::Ended, engine::Key::Back, {}}},
        {9, {true, Phase::Ended, 13, {}}},
    };
    // Turns count from 0 without a gap, or the parser refuses them.
    replay.turns = {{0, 11, kBoard}, {1, 40, "# # #"}};
    // The end at frame 41 lies after the last input and the last turn. Its board is empty, a case
    // that must read back as empty too.
    replay.end = host::ReplayEnd{"lost", 41, ""};
    return replay;
}

// Compares bit patterns, so no rounding is forgiven and 0 differs from -0, which == would call
// equal. A replay needs the touch point exactly as it was.
bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

TEST(ReplayFile, ReadsBackEveryLineItWrites) {
    const Replay written = everyKindOfLine();
    std::string error;
    const std::optional<Replay> read = host::parseReplay(host::writeReplay(written), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->frame, written.frame);
    EXPECT_EQ(read->start.where, written.start.where);
    EXPECT_EQ(read->start.scene, "grid");
    EXPECT_EQ(read->start.chapter, 3);
    EXPECT_EQ(read->start.level, 17);
    EXPECT_EQ(read->store, written.store);
    // The loop indexes both lists, so a difference in length has to stop the test here.
    ASSERT_EQ(read->inputs.size(), written.inputs.size());
    for (std::size_t i = 0; i < written.inputs.size(); ++i) {
        const auto& want = written.inputs[i];
        const auto& got = read->inputs[i];
        SCOPED_TRACE("input " + std::to_string(i));
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.event.isKey, want.event.isKey);
        EXPECT_EQ(got.event.id, want.event.id);
        // A key line carries only a frame and a code, so phase and point have nothing to be
        // compared with.
        if (want.event.isKey) continue;
        EXPECT_EQ(got.event.phase, want.event.phase);
        EXPECT_TRUE(sameBits(got.event.point.x, want.event.point.x)) << got.event.point.x;
        EXPECT_TRUE(sameBits(got.event.point.y, want.event.point.y)) << got.event.point.y;
    }
    ASSERT_EQ(read->turns.size(), 2u);
    EXPECT_EQ(read->turns[0].board, kBoard);
    EXPECT_EQ(read->turns[1].frame, 40u);
    ASSERT_TRUE(read->end);
    EXPECT_EQ(read->end->outcome, "lost");
    EXPECT_EQ(read->end->frames, 41u);
    EXPECT_EQ(read->end->board, "") << "no board stood at the end";
}

// Covers the title and play starts, as the round trip above uses a scene. Fields not set here keep
// their defaults, which therefore have to be values the parser accepts.
TEST(ReplayFile, TheOtherStartsAndAFileWithoutAnEndReadBack) {
    for (const auto where : {host::ReplayStart::Where::Title, host::ReplayStart::Where::Play}) {
        Replay replay;
        replay.start.where = where;
        replay.start.chapter = 2;
        replay.start.level = 9;
        std::string error;
        const std::optional<Replay> read = host::parseReplay(host::writeReplay(replay), error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->start.where, where);
        EXPECT_FALSE(read->end) << "a game that crashed leaves no end";
        // The title form of the start line has no chapter or level, so the numbers set above are
        // only expected back for play.
        if (where == host::ReplayStart::Where::Play) {
            EXPECT_EQ(read->start.level, 9);
        }
    }
}

TEST(ReplayFile, BoardsGoToOneLineAndBackToTheGridOfTheBoardCommand) {
    // As `board --grid` pads them: every token to the widest one and a space.
    const std::string grid = "#    G+I2 R\nYh   .    B_B1\n";
    // Runs of spaces shrink to one, the line break between rows becomes " / " and the final one is
    // dropped. The next check goes the other way and has to work out the padding again.
    EXPECT_EQ(host::oneLineBoard(grid), "# G+I2 R / Yh . B_B1");
    EXPECT_EQ(host::boardLines("# G+I2 R / Yh . B_B1"), grid);
    EXPECT_EQ(host::oneLineBoard(""), "");
}

// One broken text. Unlike the command's cases, fault is the whole message and is compared for
// equality.
struct Malformed {
    const char* name;
    std::string body;  // after the header line
    std::string fault;
};

void PrintTo(const Malformed& malformed, std::ostream* out) { *out << malformed.name; }

class ReplayFileRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(ReplayFileRefuses, NamingTheLine) {
    // The header comes from the format's own constant, so each case fails on its body and not on
    // its first line.
    const std::string text = std::string(host::kReplayHeader) + "\n" + GetParam().body;
    std::string error;
    EXPECT_FALSE(host::parseReplay(text, error));
    EXPECT_EQ(error, GetParam().fault);
}

const std::string kBeginning = "seed 1\nframe 480 800\nstart play 1 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFileRefuses,
    ::testing::Values(
        Malformed{"UnknownLine", kBeginning + "tap 3 1 1\n", "line 5: unknown line \"tap\""},
        Malformed{"UnknownPhase", kBeginning + "touch 3 pressed 0 1 1\n",
                  "line 5: touch needs FRAME began|moved|ended|cancelled ID X Y"},
        Malformed{"TouchWithoutY", kBeginning + "touch 3 began 0 1\n",
                  "line 5: touch needs FRAME began|moved|ended|cancelled ID X Y"},
        Malformed{"PointNotANumber", kBeginning + "touch 3 began 0 1 1e\n",
                  "line 5: touch needs FRAME began|moved|ended|cancelled ID X Y"},
        Malformed{"FramesGoingBack", kBeginning + "touch 9 began 0 1 1\nkey 8 back\n",
                  "line 6: frame 8 comes after frame 9"},
        Malformed{"FrameZero", kBeginning + "key 0 back\n", "line 5: frames count from 1"},
        Malformed{"KeyWithoutCode", kBeginning + "key 4\n", "line 5: key needs FRAME and back or a key code"},
        Malformed{"SecondSeed", kBeginning + "seed 2\n", "line 5: a second seed line"},
        Malformed{"NegativeSeed", "seed -1\n", "line 2: seed needs one whole number from 0"},
        Malformed{"FrameOfNoSize", "frame 480 0\n", "line 2: frame needs WIDTH HEIGHT in pixels, both at least 1"},
        Malformed{"StartNowhere", "start lobby\n",
                  "line 2: start needs \"title\", \"play CHAPTER LEVEL\" or \"scene NAME CHAPTER LEVEL\""},
        Malformed{"StoreUnquotedText", kBeginning + "store name Ann\n",
                  "line 5: the value of store name is neither a whole number nor a \"quoted text\""},
        Malformed{"StoreBadEscape", kBeginning + "store name \"a\\tb\"\n",
                  "line 5: the value of store name is neither a whole number nor a \"quoted text\""},
        Malformed{"TurnSkipped", kBeginning + "turn 0 frame 3 G\nturn 2 frame 4 G\n",
                  "line 6: turn 2 where turn 1 was due"},
        Malformed{"TurnWithoutBoard", kBeginning + "turn 0 frame 3\n", "line 5: turn needs N frame F and the board"},
        Malformed{"UnknownOutcome", kBeginning + "end drawn frames 9\n", "line 5: end needs won|lost|none frames F"},
        Malformed{"EndBeforeTheLastInput", kBeginning + "key 9 back\nend none frames 8\n",
                  "line 6: the end comes before the last input"},
        Malformed{"InputAfterTheEnd", kBeginning + "end none frames 8\nkey 9 back\n",
                  "line 6: only the final board may follow the end"},
        Malformed{"BoardBeforeTheEnd", kBeginning + "board none\n", "line 5: the final board comes after the end line"},
        Malformed{"EndWithoutBoard", kBeginning + "end won frames 8\n", "line 5: the end has no board line"},
        Malformed{"AfterTheBoard", kBeginning + "end won frames 8\nboard none\nboard none\n",
                  "line 7: nothing may follow the final board"},
        Malformed{"NoStart", "seed 1\nframe 480 800\n", "line 3: no start line"},
        Malformed{"StartOfNoLevel", "seed 1\nframe 480 800\nstart scene grid 1 -2147483648\n",
                  "line 4: the chapter and level of start must lie in 1..99 and 1..999"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// The header is checked before anything else: an empty text gets a message of its own, and a
// header with another number is refused although the seed line after it is well formed.
TEST(ReplayFile, RefusesAFileThatIsNoReplay) {
    std::string error;
    EXPECT_FALSE(host::parseReplay("", error));
    EXPECT_EQ(error, "line 1: the file is empty");
    EXPECT_FALSE(host::parseReplay("glimmora-replay 2\nseed 1\n", error));
    EXPECT_EQ(error, "line 1: not a replay: the first line must be \"glimmora-replay 1\"");
}

}  // namespace
