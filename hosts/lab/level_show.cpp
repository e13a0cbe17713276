/*
 * Turns one level file into one line of JSON. The options are parsed first, then an environment
 * object redirects the game's globals, the readers run section by section, and the writers build
 * the text. Part of the data travels in BoardSections, while the target and the barriers are left
 * in statics of Flag and GameScene, so writing must follow a full reading with nothing that
 * changes those statics in between. Failure is signalled through Tools_ReadWrite::lastError(), not
 * through return values of the readers.
 */
#include "lab/level_show.h"

#include <optional>

#include "common/option_table.h"
#include "engine/services/files.h"
#include "engine/services/log.h"
#include "lab/json.h"
#include "lab/lab.h"
#include "level/tools_read_write.h"
#include "play/game_scene.h"
#include "state/flag.h"

namespace lab {

namespace {

struct LevelShowOptions {
    std::string assets;
    int chapter = 0;
    int level = 0;
};

// The table stores what it reads straight into `parsed`. The help text is made from this same
// function, so an option added here appears in both.
host::OptionTable optionTable(LevelShowOptions& parsed) {
    host::OptionTable table;
    table.text("--assets", "DIR", parsed.assets, "the folder of the level files (dataC/dataL.txt)")
        .number("--chapter", "C", parsed.chapter, 1, host::kMaxChapter, "the chapter, 1..99")
        .number("--level", "L", parsed.level, 1, host::kMaxLevel, "the level of the chapter, 1..999");
    return table;
}

// Reads "--assets DIR --chapter C --level L" in any order; "" when fine, else the fault.
std::string parseOptions(const std::vector<std::string>& options, LevelShowOptions& parsed) {
    host::OptionTable table = optionTable(parsed);
    // A fault in reading is returned before the check for missing options, so a mistyped value is
    // named first.
    if (std::string fault = table.read(options); !fault.empty()) return fault;
    return table.needs({"--assets", "--chapter", "--level"});
}

// Points the game at the lab's asset folder and chapter and its log at `err`
// for the length of one command, then puts everything back.
class LevelEnvironment {
public:
    // The old paths and chapter are saved in the initializer list, before the body overwrites
    // them. The old log sink needs no separate query, as setLogSink hands back the one it
    // replaces.
    LevelEnvironment(const LevelShowOptions& options, std::ostream& err)
        : searchPaths_(engine::Files::instance().searchPaths()), chapter_(GameScene::GAME_CHARPTER) {
        engine::Files::instance().setSearchPaths({options.assets});
        // The readers are passed only a level number; the chapter reaches them through this
        // static.
        GameScene::GAME_CHARPTER = options.chapter;
        previousSink_ = engine::setLogSink(gameLogSink(err));
    }
    // Runs on each way out of levelShow once the object exists, the failed reading included, and
    // undoes the constructor's steps in reverse order.
    ~LevelEnvironment() {
        engine::setLogSink(std::move(previousSink_));
        GameScene::GAME_CHARPTER = chapter_;
        engine::Files::instance().setSearchPaths(searchPaths_);
    }
    // A copy would restore the same globals a second time, possibly over newer values, so copying
    // is ruled out.
    LevelEnvironment(const LevelEnvironment&) = delete;
    LevelEnvironment& operator=(const LevelEnvironment&) = delete;

private:
    const std::vector<std::string> searchPaths_;
    const int chapter_;
    engine::LogSink previousSink_;
};

// What the board readers deliver; the target and the blocker lists land in the
// game's own state.
struct BoardSections {
    std::vector<int> invisible;
    std::vector<engine::Vec2> doors;
    std::vector<int> sticksRight;
    std::vector<int> sticksBottom;
    std::vector<int> distop;
    std::vector<engine::Vec2> timers;
};

// The message is the one sign of failure used here; the lists the readers return are not inspected
// for it.
bool readFailed() { return !Tools_ReadWrite::lastError().empty(); }

// Runs every reader in file order; false at the first bad section.
bool readLevel(const int level, BoardSections& board) {
    // Not used by name, but it has to stay in scope until the last reader has run.
    const Tools_ReadWrite::OneReading levelFile;
    Tools_ReadWrite::getData_Target(level);
    // Each check comes before the next reader starts, so the message that levelShow prints belongs
    // to the first section that failed.
    if (readFailed()) return false;
    Tools_ReadWrite::getData_Barrier(level);
    if (readFailed()) return false;
    board.invisible = Tools_ReadWrite::getData_Invisible(level);
    if (readFailed()) return false;
    board.doors = Tools_ReadWrite::getData_Door(level);
    if (readFailed()) return false;
    // The second argument picks the side: 1 for the sticks on the right, 2 for those at the
    // bottom.
    board.sticksRight = Tools_ReadWrite::getData_Stick(level, 1);
    if (readFailed()) return false;
    board.sticksBottom = Tools_ReadWrite::getData_Stick(level, 2);
    if (readFailed()) return false;
    board.distop = Tools_ReadWrite::getData_Distop(level);
    if (readFailed()) return false;
    board.timers = Tools_ReadWrite::getData_Timer(level);
    return !readFailed();
}

// Reads the statics filled by getData_Target. The "budget" is the counter that the play command
// prints as moves left; no move has been played here, so nothing has been used up.
void writeTarget(JsonWriter& json) {
    json.key("target").beginObject();
    json.key("mode_move").boolean(Flag::flag_mode_move);
    json.key("budget").number(Flag::num_usr_movetime);
    json.key("score").number(Flag::num_target_score);
    json.key("colors").number(Flag::XX_SIZE);
    json.key("brick_y").boolean(Flag::flag_brick_y);
    json.key("fruit0").number(Flag::num_target_fruit0);
    json.key("fruit1").number(Flag::num_target_fruit1);
    json.key("fruit_exits").numbers(Flag::list_fruit_points);
    json.key("candy").beginArray();
    // The position in the array is the candy's number: the first entry is the goal for candy0, the
    // last for candy3.
    for (const int goal :
         {Flag::num_target_candy0, Flag::num_target_candy1, Flag::num_target_candy2, Flag::num_target_candy3}) {
        json.number(goal);
    }
    json.endArray();
    json.key("cream").number(Flag::num_target_cream);
    json.key("king").number(Flag::num_target_king);
    json.endObject();
}

// Each key is the name of its GameScene list without the "list_" prefix, so a key can be searched
// for in the game's code.
void writeBarrier(JsonWriter& json) {
    json.key("barrier").beginObject();
    json.key("brick1").numbers(GameScene::list_brick1);
    json.key("brick2").numbers(GameScene::list_brick2);
    json.key("lock1").numbers(GameScene::list_lock1);
    json.key("lock2").numbers(GameScene::list_lock2);
    json.key("ice1").numbers(GameScene::list_ice1);
    json.key("ice2").numbers(GameScene::list_ice2);
    json.key("cream1").numbers(GameScene::list_cream1);
    json.key("cream2").numbers(GameScene::list_cream2);
    json.key("cream3").numbers(GameScene::list_cream3);
    json.key("cream4").numbers(GameScene::list_cream4);
    json.key("cream5").numbers(GameScene::list_cream5);
    json.key("virus").numbers(GameScene::list_virus);
    json.key("virus_shooter").numbers(GameScene::list_virus_shooter);
    json.key("cat1").numbers(GameScene::list_cat1);
    json.key("cat2").numbers(GameScene::list_cat2);
    json.key("wx1").numbers(GameScene::list_wx1);
    json.key("wx2").numbers(GameScene::list_wx2);
    json.endObject();
}

// Pairs carry whole numbers in floats; they are shown as the game uses them.
void writePairs(JsonWriter& json, const std::vector<engine::Vec2>& pairs) {
    json.beginArray();
    for (const engine::Vec2& pair : pairs) {
        // The casts make a pair of 3.0 and 5.0 come out as [3,5]; a fraction would be cut off, not
        // rounded.
        json.beginArray().number(static_cast<int>(pair.x)).number(static_cast<int>(pair.y)).endArray();
    }
    json.endArray();
}

std::string levelJson(const int level, const BoardSections& board) {
    JsonWriter json;
    json.beginObject();
    json.key("file").string(Tools_ReadWrite::levelFileName(level));
    writeTarget(json);
    writeBarrier(json);
    json.key("invisible").numbers(board.invisible);
    // writePairs writes only a value, so the key has to be written directly before it, here and
    // for "timers".
    json.key("doors");
    writePairs(json, board.doors);
    json.key("sticks").beginObject();
    json.key("right").numbers(board.sticksRight);
    json.key("bottom").numbers(board.sticksBottom);
    json.endObject();
    json.key("distop").numbers(board.distop);
    json.key("timers");
    writePairs(json, board.timers);
    json.endObject();
    return json.text();
}

}  // namespace

std::string levelShowOptionHelp() { return optionHelpOf(optionTable); }

int levelShow(const std::vector<std::string>& options, std::ostream& out, std::ostream& err) {
    LevelShowOptions parsed;
    if (const std::string fault = parseOptions(options, parsed); !fault.empty())
        return badOptions(fault, kLevelShowUsage, err);
    // Created only after the options are accepted, so a usage error leaves the game's globals
    // untouched. It must be a named local: a temporary would put everything back before the
    // readers run.
    const LevelEnvironment environment(parsed, err);
    BoardSections board;
    // On failure nothing is written to `out`, so a caller never gets half a JSON line.
    if (!readLevel(parsed.level, board)) {
        err << "glimmora-lab: " << Tools_ReadWrite::lastError() << '\n';
        return 1;
    }
    out << levelJson(parsed.level, board) << '\n';
    return 0;
}

}  // namespace lab
