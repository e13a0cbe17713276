/*
 * Plays a fixture level through the lab command line, records the play to a text file and replays
 * that file, comparing exit status, JSON output and error text. Most tests go the same way: play()
 * makes a recording, parsed() turns it into a host::Replay, the test alters a field or two and
 * writes it back, and replay() shows how the command judges the result. Status 0 with matching
 * turns means agreement, and status 1 with a "diverged" message means the boards or the outcome
 * differ. The parameterised suite after them covers calls that must be refused, before or while
 * the file is read or as the replay begins.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/replay_file.h"
#include "dialogs/dialog_success.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "lab/replay_session.h"
#include "lab_run.h"
#include "play/game_scene.h"

namespace {

namespace fs = std::filesystem;

using labtest::LabRun;
using labtest::runLab;

// Chapter 1 level 6 set up from seed 3: 1000 points in 9 moves, which these
// two swaps make (a line of four, then a line of three and what falls).
const std::string kLevels = GLIMMORA_FIXTURES "/levels/replay";
// Flag and value are separate entries, so the list can be appended to an argument list as it is.
// The first number of a swap sets its x: 1 and 2 here put the two touches one cell apart, which
// the moved-touch test measures.
const std::vector<std::string> kTwoSwaps = {"--swap", "1,3,up", "--swap", "2,4,up"};

// A failed read is only recorded, since a function that returns a value cannot use ASSERT; the
// caller goes on with whatever text holds.
std::string readFile(const fs::path& path) {
    std::string text;
    EXPECT_TRUE(host::readTextFile(path.string(), text)) << path;
    return text;
}

// The ASSERT leaves this helper only, not the test that called it, so a failed write shows up
// first here and then in the checks that follow.
void writeFile(const fs::path& path, const std::string& text) { ASSERT_TRUE(host::writeTextFile(path.string(), text)); }

// On text that does not parse, the failure carries the parser's message and the caller gets a
// default Replay with no turns or inputs. Tests that index into the result check its size or its
// end first.
host::Replay parsed(const std::string& text) {
    std::string error;
    std::optional<host::Replay> replay = host::parseReplay(text, error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(host::Replay{});
}

// Where the second swap's gesture starts: the third touch down, after the goal
// dialog's tap and the first swap.
std::size_t secondSwapAt(const host::Replay& replay) {
    int downs = 0;
    for (std::size_t i = 0; i < replay.inputs.size(); ++i) {
        // The count goes up only on a Began event, because && stops before ++downs for the other
        // phases. The tap on the goal dialog is 1, the first swap 2 and the second swap 3.
        if (replay.inputs[i].event.phase == engine::InputDispatcher::Phase::Began && ++downs == 3) return i;
    }
    // The size is returned as an index past the end: a caller can test for it, and a resize to it
    // keeps the inputs as they are.
    ADD_FAILURE() << "no third touch down";
    return replay.inputs.size();
}

// Each test records into a folder of its own: CTest runs them side by side.
class LabReplay : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart and the test name keeps tests of one process
        // apart.
        folder_ = fs::temp_directory_path() /
                  ("glimmora-replay-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A process id can come round again, so a folder left by an earlier run that was killed is
        // cleared before use.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // GoogleTest calls this after a failed ASSERT too, so the recordings go away whether the test
    // passed or not.
    void TearDown() override { fs::remove_all(folder_); }

    // Runs `play` on level 6 of chapter 1 and records it to the given path. With no swaps the
    // recording still holds turn 0, the board as play starts, which is enough to compare seeds.
    LabRun play(const std::string& seed, const std::vector<std::string>& swaps, const fs::path& record) const {
        std::vector<std::string> args = {"play",   "--assets", kLevels,    "--chapter",    "1", "--level", "6",
                                         "--seed", seed,       "--record", record.string()};
        args.insert(args.end(), swaps.begin(), swaps.end());
        return runLab({args});
    }

    // The levels must be the folder play() used, since the recording names only chapter and level
    // and the board is built again from the level file. Extra options go after the fixed ones.
    LabRun replay(const fs::path& file, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"replay", file.string(), "--assets", kLevels};
        args.insert(args.end(), more.begin(), more.end());
        return runLab(args);
    }

    fs::path folder_;
};

// The round trip that the other tests build on. It first checks that the recording has the
// expected shape, then that replaying it gives the same JSON, character for character, as the play
// did.
TEST_F(LabReplay, ARecordedPlayReplaysToTheSameJsonAndBoards) {
    const fs::path file = folder_ / "won.txt";
    const LabRun played = play("3", kTwoSwaps, file);
    ASSERT_EQ(played.status, 0) << played.err;
    ASSERT_NE(played.out.find("\"ended\": \"won\""), std::string::npos) << "the two swaps win the level";

    const host::Replay recorded = parsed(readFile(file));
    EXPECT_EQ(recorded.seed, 3u);
    EXPECT_EQ(recorded.start.where, host::ReplayStart::Where::Play);
    // The goal dialog's tap, then down, the drag and up for each swap.
    EXPECT_GE(recorded.inputs.size(), 8u);
    EXPECT_EQ(recorded.inputs.front().event.phase, engine::InputDispatcher::Phase::Began);
    EXPECT_EQ(recorded.inputs.back().event.phase, engine::InputDispatcher::Phase::Ended);
    // Turn 0 is the board before any swap, so two swaps give turns 0, 1 and 2.
    ASSERT_EQ(recorded.turns.size(), 3u) << "play starting and the two swaps";
    // Shows that a turn stores the board of its own moment; recordings with one board repeated
    // would also replay without a difference.
    EXPECT_NE(recorded.turns[0].board, recorded.turns[1].board);
    ASSERT_TRUE(recorded.end);
    EXPECT_EQ(recorded.end->outcome, "won");
    EXPECT_FALSE(recorded.end->board.empty());

    // The `board` command sets up the same chapter, level and seed without playing, which gives a
    // second source for turn 0. boardLines() turns the one-line form of the recording into the
    // grid that command prints.
    const LabRun board = runLab({"board", "--assets", kLevels, "--chapter", "1", "--level", "6", "--seed", "3", "--grid"});
    EXPECT_EQ(host::boardLines(recorded.turns[0].board), board.out) << "the board as play starts is the level set up";

    const LabRun replayed = replay(file);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);
    EXPECT_EQ(replayed.err.find("diverged"), std::string::npos);
}

// Three plays in one test: two alike, and one that differs by its seed and makes no swaps.
TEST_F(LabReplay, TheSameSeedPlaysTheSameFrameForFrameAndAnotherSeedDoesNot) {
    ASSERT_EQ(play("3", kTwoSwaps, folder_ / "first.txt").status, 0);
    ASSERT_EQ(play("3", kTwoSwaps, folder_ / "again.txt").status, 0);
    ASSERT_EQ(play("4", {}, folder_ / "other.txt").status, 0);
    const host::Replay first = parsed(readFile(folder_ / "first.txt"));
    host::Replay again = parsed(readFile(folder_ / "again.txt"));
    // The first play's record stays in this process's store; the rest is the same to the frame.
    EXPECT_NE(again.store, first.store);
    // The store is copied over so that it cannot cause a difference; again is the one recording
    // here that is not const for this reason.
    again.store = first.store;
    // Comparing the written texts covers seed, start, inputs with their frames, turns and end in
    // one check.
    EXPECT_EQ(host::writeReplay(again), host::writeReplay(first));
    const host::Replay other = parsed(readFile(folder_ / "other.txt"));
    ASSERT_FALSE(first.turns.empty());
    ASSERT_FALSE(other.turns.empty());
    // Turn 0 comes before the first swap, so the missing swaps of the seed 4 play cannot be what
    // makes these boards differ.
    EXPECT_NE(first.turns[0].board, other.turns[0].board) << "the seed sets the candies";
}

// The second swap's gesture moved one cell along the row: a swap that makes no
// line, so the candies go back and the board after turn 2 is not the recorded one.
TEST_F(LabReplay, AMovedTouchIsReportedAtTheTurnWhereTheBoardsFirstDiffer) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    host::Replay tampered = parsed(readFile(file));
    const std::size_t second = secondSwapAt(tampered);
    ASSERT_LT(second, tampered.inputs.size());
    // Inputs 0 and 1 are the down and up of the goal dialog's tap, so input 2 is the first swap's
    // touch down. The swaps begin at 1,3 and 2,4, so their x differs by one cell. It has to be
    // measured before the loop below moves the second touch.
    const float cell = tampered.inputs[second].event.point.x - tampered.inputs[2].event.point.x;  // rows 2 and 1
    // A gap that is small or negative would mean that these two points are not the starts of the
    // two swaps, and the shift would not reach the next cell.
    ASSERT_GT(cell, 40.0f);
    // Down, drag and up all move by the same amount, so the gesture keeps its direction and length
    // and only starts from the neighbouring cell.
    for (std::size_t i = second; i < tampered.inputs.size(); ++i) tampered.inputs[i].event.point.x += cell;
    writeFile(folder_ / "tampered.txt", host::writeReplay(tampered));

    const LabRun replayed = replay(folder_ / "tampered.txt");
    EXPECT_EQ(replayed.status, 1);
    // Turns 0 and 1 come from inputs that were not touched and still agree, so the report must
    // name turn 2 and not an earlier one.
    const std::size_t at = replayed.err.find("replay diverged at turn 2\nrecorded:\n");
    ASSERT_NE(at, std::string::npos) << replayed.err;
    const std::string boards = replayed.err.substr(at);
    // The recorded half of the report is turn 2 of the file. The replayed half is checked below
    // against turn 1, because a swap that is undone still counts as a turn but leaves the board
    // alone.
    EXPECT_NE(boards.find(host::boardLines(tampered.turns[2].board)), std::string::npos) << boards;
    EXPECT_NE(boards.find("replayed:\n" + host::boardLines(tampered.turns[1].board)), std::string::npos)
        << "the swap went back: the board stays as turn 1 left it\n"
        << boards;
    EXPECT_EQ(replayed.out.find("\"ended\": \"won\""), std::string::npos);
}

TEST_F(LabReplay, ADifferentOutcomeIsADivergenceEvenWithEveryTurnAlike) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    std::string text = readFile(file);
    const std::size_t end = text.find("end won");
    ASSERT_NE(end, std::string::npos);
    // Only the outcome word changes. The seven characters of "end won" become eight, while the
    // inputs, turns and final board keep their text, so the outcome is the only thing left to
    // differ.
    text.replace(end, 7, "end lost");
    writeFile(folder_ / "lost.txt", text);
    const LabRun replayed = replay(folder_ / "lost.txt");
    EXPECT_EQ(replayed.status, 1);
    EXPECT_NE(replayed.err.find("replay diverged at the end (recorded lost, replayed won)"), std::string::npos)
        << replayed.err;
}

// A game that crashed leaves its lines up to the crash but no end: the replay
// runs on past the last input, checks the turns it has and says where it was cut.
TEST_F(LabReplay, AReplayWithoutAnEndChecksTheTurnsItHasAndSaysWhereItWasCut) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    host::Replay cut = parsed(readFile(file));
    cut.end.reset();
    // Turns 0 and 1 stay but the inputs are kept whole, so the replay plays a third turn for which
    // the file has nothing to compare.
    cut.turns.resize(2);
    writeFile(folder_ / "cut.txt", host::writeReplay(cut));
    LabRun replayed = replay(folder_ / "cut.txt");
    EXPECT_EQ(replayed.status, 0) << "the third turn the replay plays is past the cut\n" << replayed.err;
    // The message gives the number of the last turn and then the count: turns 0 and 1 read as
    // "after turn 1; its 2 turns agree".
    EXPECT_NE(replayed.err.find("replay has no end: it was cut after frame " + std::to_string(cut.inputs.back().frame) +
                                ", after turn 1; its 2 turns agree"),
              std::string::npos)
        << replayed.err;

    cut.turns[1].board = cut.turns[0].board;  // a turn it has that the game does not play
    writeFile(folder_ / "wrong.txt", host::writeReplay(cut));
    replayed = replay(folder_ / "wrong.txt");
    EXPECT_EQ(replayed.status, 1);
    EXPECT_NE(replayed.err.find("replay diverged at turn 1"), std::string::npos) << replayed.err;

    // With no turns left there is no board to check, so the wrong board set above no longer
    // matters and the replay passes again.
    cut.turns.clear();
    cut.inputs.resize(secondSwapAt(cut));  // the first swap only
    writeFile(folder_ / "one.txt", host::writeReplay(cut));
    replayed = replay(folder_ / "one.txt");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.err.find("before its first turn"), std::string::npos) << replayed.err;
}

// The file as a crash leaves it: cut after any of its lines up to the end line.
TEST_F(LabReplay, TheRecordingCutAfterAnyLineReplaysTheTurnsItHas) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    const std::string text = readFile(file);
    std::vector<std::size_t> lineEnds;
    // Gathers the position of each line break, the places where a file written line by line can
    // stop.
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) lineEnds.push_back(at);
    const std::size_t endLine = text.find("\nend ");
    ASSERT_NE(endLine, std::string::npos);
    int cuts = 0;
    for (const std::size_t at : lineEnds) {
        if (at >= endLine) break;
        // The line break itself is kept, so the prefix ends in a whole line.
        const std::string prefix = text.substr(0, at + 1);
        if (prefix.find("\nstart ") == std::string::npos) continue;  // no start yet: not a replay
        // Names the last line of the prefix in a failure. The search starts two characters from
        // the end to step over the final line break: in "a\nb\n" it starts at b, finds the break
        // at 1 and yields "b\n".
        SCOPED_TRACE("cut after: " + prefix.substr(prefix.rfind('\n', prefix.size() - 2) + 1));
        writeFile(folder_ / "cut.txt", prefix);
        const LabRun replayed = replay(folder_ / "cut.txt");
        // A failure prints from the divergence on if there is one, and otherwise the whole error
        // text.
        EXPECT_EQ(replayed.status, 0) << replayed.err.substr(
            replayed.err.find("replay diverged") == std::string::npos ? 0 : replayed.err.find("replay diverged"));
        EXPECT_NE(replayed.err.find("replay has no end: it was cut after frame"), std::string::npos);
        ++cuts;
    }
    // The loop skips prefixes, so without this count the test could pass having replayed next to
    // nothing.
    EXPECT_GT(cuts, 10);
}

TEST_F(LabReplay, TabsInALineReadAsSpaces) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    std::string text = readFile(file);
    // Changes the spaces of a turn line up to its line break, which covers both the fields and the
    // gaps between the board's tokens. The changed line no longer contains "turn " with a space,
    // and the search goes on from the next character.
    for (std::size_t at = text.find("turn "); at != std::string::npos; at = text.find("turn ", at + 1)) {
        const std::size_t lineEnd = text.find('\n', at);
        std::replace(text.begin() + static_cast<std::ptrdiff_t>(at), text.begin() + static_cast<std::ptrdiff_t>(lineEnd),
                     ' ', '\t');
    }
    writeFile(folder_ / "tabs.txt", text);
    const LabRun replayed = replay(folder_ / "tabs.txt");
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    // The boards must also compare equal, not just parse: a tab left inside a board's text would
    // show up as a divergence.
    EXPECT_EQ(replayed.err.find("diverged"), std::string::npos);
}

// The success dialog's button of `picture` (either layout), or null.
const engine::Sprite* successButton(const engine::Node* node, const std::string& picture) {
    // Lets the caller pass the dialog pointer without testing it when no dialog is up.
    if (!node) return nullptr;
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    // A sprite may have no texture, so that is tested before its path is read. The match is on the
    // exact path, and the first one found depth first wins.
    if (sprite && sprite->getTexture() && sprite->getTexture()->getPath() == picture) return sprite;
    for (const engine::Node* child : node->getChildren()) {
        if (const engine::Sprite* found = successButton(child, picture)) return found;
    }
    return nullptr;
}

// Where the win of `replay` (cut, so that it runs a minute past its last input)
// shows the button of `picture` once the dialog is up; (-1, -1) without one.
engine::Vec2 buttonAfterTheWin(const host::Replay& replay, const std::string& assets, const std::string& picture) {
    std::ostringstream err;
    // The session is run here directly because the caller needs a position from the live dialog,
    // which the command's output does not give. The button is only used while the session is in
    // scope; what leaves the function is a point by value.
    lab::ReplaySession session(replay, assets, err);
    std::string error;
    // open() has to succeed before play() is called, and either one leaves its reason in error.
    if (!session.open(error) || !session.play(nullptr, error)) {
        ADD_FAILURE() << error;
        return {-1, -1};
    }
    const engine::Sprite* button = successButton(GameScene::dialogSuccess, picture);
    if (!button || !button->isVisible()) return {-1, -1};
    const engine::Size size = button->getContentSize();
    // The middle of the button in its own coordinates, converted to world space. The test below
    // puts this point straight into a touch event.
    return button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// After the win of 1-6 the player taps on to the next level, or to the same level
// again: the board at the end is a fresh one, but the stars are those of the win.
TEST_F(LabReplay, AReplayThatGoesOnAfterAWinReportsTheStarsOfTheLevelItWon) {
    // Going on to the next level needs level 7 beside level 6, so the test builds its own assets
    // folder and calls runLab itself, as play() and replay() are tied to kLevels.
    const fs::path levels = folder_ / "levels";
    fs::create_directories(levels / "data1");
    fs::copy_file(kLevels + "/data1/data6.txt", levels / "data1" / "data6.txt");
    fs::copy_file(GLIMMORA_ASSETS "/data1/data7.txt", levels / "data1" / "data7.txt");
    const fs::path file = folder_ / "won.txt";
    const LabRun played = runLab({"play", "--assets", levels.string(), "--chapter", "1", "--level", "6", "--seed", "3",
                                  "--record", file.string(), "--swap", "1,3,up", "--swap", "2,4,up"});
    ASSERT_EQ(played.status, 0) << played.err;
    const std::size_t starsAt = played.out.find("\"stars\": ");
    ASSERT_NE(starsAt, std::string::npos) << "the two swaps win the level";
    // Cuts out the key with its value up to the comma, as in "\"stars\": 3", so that the same text
    // can be looked for in the replay's JSON.
    const std::string stars = played.out.substr(starsAt, played.out.find(',', starsAt) - starsAt);
    ASSERT_NE(stars, "\"stars\": 1") << "a fresh level's bar and moves give 1 star: the win must show more";

    host::Replay cut = parsed(readFile(file));
    // Without an end the file may carry later inputs, and the outcome and final board of the first
    // play are not compared with a game that went on.
    cut.end.reset();
    struct GoOn {
        const char* button;
        std::string start;  // how the JSON begins: the board that stands at the end
        // True where the level won is not the one standing at the end, so the JSON has to name it
        // separately: 6 was won and 7 stands after next, while after retry both are 6.
        bool endedLevelNamed;
    };
    const std::vector<GoOn> cases = {
        {"btn_next.png", "{\"chapter\": 1, \"level\": 7, ", true},
        {"btn_retry.png", "{\"chapter\": 1, \"level\": 6, ", false},
    };
    for (const GoOn& c : cases) {
        SCOPED_TRACE(c.button);
        const engine::Vec2 at = buttonAfterTheWin(cut, levels.string(), c.button);
        ASSERT_GE(at.x, 0.0f) << "no such button on the success dialog";
        host::Replay goOn = cut;
        // buttonAfterTheWin() let the game run kTailFrames past the last input and then read the
        // position. The tap comes one frame after that, when the dialog has had the same time to
        // appear.
        const std::uint64_t frame = cut.inputs.back().frame + lab::ReplaySession::kTailFrames + 1;
        // A tap is a touch down and an up on the following frame at the same point.
        for (const auto& [offset, phase] : {std::pair{0u, engine::InputDispatcher::Phase::Began},
                                            std::pair{1u, engine::InputDispatcher::Phase::Ended}}) {
            goOn.inputs.push_back({frame + offset, {false, phase, 1, at}});
        }
        writeFile(folder_ / "go-on.txt", host::writeReplay(goOn));
        const LabRun replayed = runLab({"replay", (folder_ / "go-on.txt").string(), "--assets", levels.string()});
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        // rfind with position 0 only matches at the very beginning, so this is a prefix test.
        EXPECT_EQ(replayed.out.rfind(c.start, 0), 0u) << replayed.out.substr(0, 80);
        EXPECT_NE(replayed.out.find(stars + ", \"ended\": \"won\""), std::string::npos) << replayed.out;
        // Compares presence with the expected flag, so the retry case fails if the ended level is
        // named without need.
        EXPECT_EQ(replayed.out.find("\"ended_chapter\": 1, \"ended_level\": 6, ") != std::string::npos, c.endedLevelNamed)
            << replayed.out;
    }
}

// Two runs are asked for but the file holds one game. Its seed and outcome are matched against the
// first line the bot prints; the outcome is read from the recording, so the test does not depend
// on how well the bot plays.
TEST_F(LabReplay, TheBotRecordsItsFirstRunAndItReplays) {
    const fs::path file = folder_ / "bot.txt";
    const LabRun bot = runLab({"bot", "--assets", kLevels, "--chapter", "1", "--level", "6", "--runs", "2", "--seed", "3",
                               "--record", file.string()});
    ASSERT_EQ(bot.status, 0) << bot.err;
    const host::Replay recorded = parsed(readFile(file));
    EXPECT_EQ(recorded.seed, 3u) << "the first run's seed";
    ASSERT_TRUE(recorded.end);
    const std::string firstRun = bot.out.substr(0, bot.out.find('\n'));
    EXPECT_EQ(firstRun.rfind("seed 3: " + recorded.end->outcome + ",", 0), 0u) << firstRun;
    // The starting board and at least one move.
    EXPECT_GE(recorded.turns.size(), 2u);

    const LabRun replayed = replay(file);
    EXPECT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("\"ended\": \"" + recorded.end->outcome + "\""), std::string::npos);
}

TEST_F(LabReplay, WritesAPictureEveryNFrames) {
    const fs::path file = folder_ / "won.txt";
    ASSERT_EQ(play("3", kTwoSwaps, file).status, 0);
    const host::Replay recorded = parsed(readFile(file));
    ASSERT_TRUE(recorded.end);
    const fs::path shots = folder_ / "shots";
    const LabRun replayed = replay(file, {"--shot-every", "200", "--out", shots.string()});
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(shots)) names.push_back(entry.path().filename().string());
    // A directory is listed in no particular order. The zero padding makes the order of the names
    // the order of the frames.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected;
    // Pictures are due at multiples of 200 up to and including the last frame: a game of 450
    // frames gives 200 and 400. The number is padded to six digits, as in frame-000200.png.
    // Comparing the full lists also catches a picture too many.
    for (std::uint64_t frame = 200; frame <= recorded.end->frames; frame += 200) {
        expected.push_back("frame-" + std::string(6 - std::to_string(frame).size(), '0') + std::to_string(frame) + ".png");
    }
    EXPECT_EQ(names, expected);
    // A size floor that an empty or barely begun file does not reach.
    for (const std::string& name : names) EXPECT_GT(fs::file_size(shots / name), 1000u) << name;
}

// One refused call. In args, BAD and EARLY stand for files the test writes. In the cases below,
// status 2 goes with wrong arguments or a malformed line, and status 1 with a file that cannot be
// read or a replay that cannot be run.
struct BadCall {
    // Becomes part of the test's name and of its folder, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::vector<std::string> args;
    int status;
    std::string fault;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const BadCall& call, std::ostream* out) { *out << call.name; }

class LabReplayRefuses : public ::testing::TestWithParam<BadCall> {};

TEST_P(LabReplayRefuses, WithAMessage) {
    const fs::path folder = fs::temp_directory_path() /
                            ("glimmora-replay-refuses-" + std::to_string(::getpid()) + "-" + std::string(GetParam().name));
    fs::create_directories(folder);
    writeFile(folder / "bad.txt", "glimmora-replay 1\nseed 1\nframe 480 800\nstart play 1 6\ntouch 5 began\n");
    // Well formed, so it parses, but its touch falls on frame 1, the frame on which the start is
    // made.
    writeFile(folder / "early.txt", "glimmora-replay 1\nseed 1\nframe 480 800\nstart play 1 6\ntouch 1 began 0 1 1\n");
    std::vector<std::string> args;
    // Only an argument that is exactly BAD or EARLY is replaced by a path; the others pass through
    // unchanged.
    for (const std::string& arg : GetParam().args)
        args.push_back(arg == "BAD"     ? (folder / "bad.txt").string()
                       : arg == "EARLY" ? (folder / "early.txt").string()
                                        : arg);
    const LabRun run = runLab(args);
    // Everything needed is in run by now, so the folder can go before the checks.
    fs::remove_all(folder);
    EXPECT_EQ(run.status, GetParam().status);
    EXPECT_NE(run.err.find(GetParam().fault), std::string::npos) << run.err;
}

// The two --shot-every cases name the malformed file on purpose: the fault expected is that of the
// options, although the file would be refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabReplayRefuses,
    ::testing::Values(
        BadCall{"NoFile", {"replay"}, 2, "replay needs the FILE first"},
        BadCall{
            "AMissingFile", {"replay", "/nonexistent/replay.txt"}, 1, "cannot read the replay /nonexistent/replay.txt"},
        BadCall{"AFolder", {"replay", GLIMMORA_FIXTURES}, 1, GLIMMORA_FIXTURES " is not a file"},
        BadCall{"AMalformedLine",
                {"replay", "BAD"},
                2,
                "bad.txt: line 5: touch needs FRAME began|moved|ended|cancelled ID X Y"},
        BadCall{"ShotsWithoutAFolder", {"replay", "BAD", "--shot-every", "10"}, 2, "--shot-every and --out go together"},
        BadCall{"ShotsEveryNoFrame",
                {"replay", "BAD", "--shot-every", "0", "--out", "x"},
                2,
                "--shot-every needs a whole number from 1"},
        BadCall{"AnInputBeforeTheStart",
                {"replay", "EARLY", "--assets", kLevels},
                1,
                "an input on frame 1, before the start was made (frame 1)"}),
    [](const ::testing::TestParamInfo<BadCall>& info) { return std::string(info.param.name); });

}  // namespace
