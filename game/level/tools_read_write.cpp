/*
 * Reads a level's text file, one section per line, into game state or returned lists. Each getData
 * function opens a SectionRead, which clears the pending fault, cuts out the body of its line,
 * hands it to the text functions and finally calls finish. The text functions report trouble
 * through the shared g_fault and go on with a fallback value, so a result counts only once finish
 * has returned true; otherwise defaults or empty lists take its place. Because the fault and the
 * cached file are shared, one section must be finished before the next is begun.
 */
#include "level/tools_read_write.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cstdio>
#include <optional>
#include <string_view>

#include "engine/services/files.h"
#include "engine/services/log.h"
#include "state/flag.h"
#include "state/play_state.h"

namespace {

// The values are line indices counted from 0, so their order is the order of the lines in the
// file.
enum SectionLine { kTargetLine, kBarrierLine, kInvisibleLine, kDoorLine, kStickLine, kDistopLine, kTimerLine };

constexpr int kLinesPerFile = 7;
constexpr std::size_t kTagLength = 13;
constexpr std::size_t kFrameLength = kTagLength + 1;  // tag and opening bracket
constexpr std::size_t kTargetItems = 9;
constexpr std::size_t kBarrierItems = 7;
constexpr std::size_t kMaxGroupText = 999;
// No board needs more; a longer range is a typing slip that would flood memory.
constexpr long long kMaxRangeLength = 10000;
// And no list, however its ranges are cut, holds more cells than one such range.
constexpr std::size_t kMaxListCells = 10000;

// The first fault a text function met since the current section read began,
// and the verdict of the last finished read.
std::string g_fault;
std::string g_lastError;

void noteFault(const std::string& what) {
    // Only the first fault is kept, since later ones may merely follow from the fallback value it
    // led to.
    if (g_fault.empty()) g_fault = what;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Decimal integer the lenient way: leading white space, optional sign, digits up
// to the first other character, no digits read as 0; clamped to the int range.
int readInt(std::string_view text) {
    // Stray text is not a fault here: "12abc" gives 12 and "abc" gives 0.
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        // Capping at each digit keeps a long run of digits from overflowing. The cap is one above
        // INT_MAX so that INT_MIN can still be reached once the sign is applied.
        value = std::min(value * 10 + (text[i] - '0'), static_cast<long long>(INT_MAX) + 1);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp(value, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// Both forms mean a section with nothing in it, which the readers return as an empty list without
// a fault.
bool isNullBody(const std::string& body) { return body.empty() || body == "null"; }

int count(const std::string& text, const char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Position of the n-th `c` in `text` (n from 1), or npos.
std::size_t findNth(const std::string& text, const char c, const int n) {
    std::size_t at = std::string::npos;
    for (int i = 0; i < n; ++i) {
        // Here npos means that the search has not started. The break below keeps a failed search
        // from being taken for that and beginning again at 0.
        at = text.find(c, at == std::string::npos ? 0 : at + 1);
        if (at == std::string::npos) break;
    }
    return at;
}

// Lines of a file as people count them: a final line feed ends the last line.
int humanLineCount(const std::vector<std::string>& lines) {
    const int pieces = static_cast<int>(lines.size());
    // A text of two lines that ends in a line feed splits into three pieces, the last one empty,
    // and counts as 2.
    return !lines.empty() && lines.back().empty() ? pieces - 1 : pieces;
}

// A level file as one read found it: its text, or why there is none.
struct LevelReading {
    std::string file;
    std::optional<std::string> text;  // none when missing or unreadable
    bool exists = true;
};

// The last reading, which the readers take again while a OneReading is alive.
int g_readingsHeld = 0;
std::optional<LevelReading> g_reading;

// The returned reference points into g_reading, so it holds only until the next reading replaces
// it or the last OneReading goes.
const LevelReading& readLevelFile(const int level) {
    const std::string file = Tools_ReadWrite::levelFileName(level);
    engine::log("filename : %s", file.c_str());
    // The file name is compared as well as the hold, because a hold may span several levels.
    if (g_readingsHeld > 0 && g_reading && g_reading->file == file) return *g_reading;
    const engine::Files& files = engine::Files::instance();
    LevelReading reading{file, files.tryRead(file)};
    // Asked only after a failed read, to tell a missing file from an unreadable one in the report.
    if (!reading.text) reading.exists = files.exists(file);
    g_reading = std::move(reading);
    return *g_reading;
}

void logList(const std::vector<int>& list) {
    engine::log("----------Print vector<int> below:----------");
    if (list.empty()) engine::log("Empty List!");
    for (const int value : list) engine::log("%d", value);
    engine::log("===========Print DONE!==============");
}

// One read of one line of one level file: loads the file, checks its frame,
// cuts out the body, and at the end turns the first fault met into the one
// line that reports it.
class SectionRead {
public:
    SectionRead(const int level, const int line)
        : level_(level), line_(line), file_(Tools_ReadWrite::levelFileName(level)) {
        // Faults left by text functions called outside a section read must not be blamed on this
        // one. It also means that a second SectionRead started before this one finishes would wipe
        // its fault.
        g_fault.clear();
    }

    // The line without its tag and opening bracket, cut before the last
    // `closing` (to the end of the line when there is none). Empty on a fault.
    std::string body(const char closing) const {
        const LevelReading& reading = readLevelFile(level_);
        if (!frameIsSound(reading)) return {};
        const std::string& text = *reading.text;
        const std::string line = Tools_ReadWrite::getTypeString(text, line_);
        if (line.size() < kFrameLength) {
            noteFault("the line is " + std::to_string(line.size()) + " characters long; its tag and bracket need " +
                      std::to_string(kFrameLength));
            return {};
        }
        // The length check above guarantees 14 characters, so neither cut can run past the end.
        // The bracket is dropped without looking at which character it is.
        const std::string afterTag = line.substr(kTagLength).substr(1);
        // Searching from the end keeps inner brackets and drops whatever follows the last one,
        // such as a carriage return. With no closing character, rfind gives npos and the whole
        // rest is kept.
        return afterTag.substr(0, afterTag.rfind(closing));
    }

    bool failed() const { return !g_fault.empty(); }

    // Reports the fault, if any; true when the read succeeded.
    bool finish() const {
        if (!failed()) {
            // A successful read clears the message, so it always speaks of the read finished last
            // and not of an older failure.
            g_lastError.clear();
            return true;
        }
        g_lastError = "bad level file " + file_ + ", line " + std::to_string(line_ + 1) + " (counted from 1): " + g_fault;
        engine::log("%s", g_lastError.c_str());
        return false;
    }

private:
    static bool frameIsSound(const LevelReading& reading) {
        if (!reading.text) {
            noteFault(reading.exists ? "the file cannot be read" : "the file is missing");
            return false;
        }
        // All seven lines are required whichever one is wanted, so a file cut short fails for its
        // early sections too.
        const int lines = humanLineCount(Tools_ReadWrite::split(*reading.text, "\n"));
        if (lines < kLinesPerFile) {
            noteFault("the file has " + std::to_string(lines) + " lines; a level needs " + std::to_string(kLinesPerFile));
            return false;
        }
        return true;
    }

    const int level_;
    const int line_;
    const std::string file_;
};

// --- Target line ---

struct TargetGoals {
    // These defaults are also what a failed read applies: a level by moves with a budget of 0, 5
    // colors and no goals.
    bool modeMove = true;
    int budget = 0;
    int score = 0;
    int colors = 5;
    bool brickY = false;
    int fruit0 = 0;
    int fruit1 = 0;
    std::vector<int> fruitExits;
    std::array<int, 4> candy{};
    int cream = 0;
    int king = 0;
};

// The value of a "(label:value)" item.
std::string simpleValue(std::string item) {
    Tools_ReadWrite::trim(item);
    const std::size_t colon = item.find(':');
    if (colon == std::string::npos) {
        noteFault("item " + quoted(item) + " has no ':'");
        return {};
    }
    // For "(s:1200)" this gives "1200"; without a closing bracket delStr notes a fault.
    return Tools_ReadWrite::delStr(item.substr(colon + 1), ")");
}

void readSimpleItems(const std::vector<std::string>& items, TargetGoals& goals) {
    // The fixed indices rely on readTarget having checked the number of items.
    const std::string mode = simpleValue(items[0]);
    // Only "M" selects moves; any other text makes the level a timed one, and the budget then
    // counts seconds.
    goals.modeMove = mode == "M";
    engine::log("mode:%s", mode.c_str());
    goals.budget = readInt(simpleValue(items[1]));
    engine::log("num:%d", goals.budget);
    goals.score = readInt(simpleValue(items[2]));
    engine::log("score:%d", goals.score);
    goals.colors = readInt(simpleValue(items[3]));
    engine::log("color:%d", goals.colors);
    const std::string brick = simpleValue(items[4]);
    goals.brickY = brick == "y";
    engine::log("brick:%s", brick.c_str());
}

// "(f0:D,f1:D,(exits))": two one-character counts and the exit cells.
void readFruitItem(std::string item, TargetGoals& goals) {
    Tools_ReadWrite::trim(item);
    // The first opening and the last closing bracket are the outer pair, so the exit group nested
    // inside survives the cut.
    const std::size_t open = item.find('(');
    const std::size_t close = item.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        noteFault("fruit item " + quoted(item) + " is not enclosed in brackets");
        return;
    }
    const std::string fruit = item.substr(open + 1, close - open - 1);
    engine::log("_str:%s", fruit.c_str());
    const std::size_t firstColon = fruit.find(':');
    const std::size_t exits = fruit.find('(');
    if (firstColon == std::string::npos || exits == std::string::npos) {
        noteFault("fruit item " + quoted(item) + " lacks its counts or its exit group");
        return;
    }
    // A length of 2 reads one character, so each fruit count is a single digit.
    // "(f0:3,f1:2,(5,7~9))" gives 3 and 2, with exits 5, 7, 8 and 9.
    goals.fruit0 = Tools_ReadWrite::getIntAfterStr(fruit, static_cast<int>(firstColon), 2);
    goals.fruit1 = Tools_ReadWrite::getIntAfterStr(fruit, static_cast<int>(fruit.rfind(':')), 2);
    engine::log("f0:%d", goals.fruit0);
    engine::log("f1:%d", goals.fruit1);
    const std::string exitGroup = Tools_ReadWrite::delStr(Tools_ReadWrite::delStr(fruit.substr(exits), "("), ")");
    goals.fruitExits = Tools_ReadWrite::getDataFromString(exitGroup);
    logList(goals.fruitExits);
}

// "(c0:N,c1:N,c2:N,c3:N)": each count is read from after its ':', at most as
// many characters as that ':' stands from the start, less one.
void readCandyItem(std::string item, TargetGoals& goals) {
    Tools_ReadWrite::trim(item);
    engine::log("%s", item.c_str());
    std::size_t colon = std::string::npos;
    for (int& value : goals.candy) {
        colon = item.find(':', colon == std::string::npos ? 0 : colon + 1);
        // An item with fewer than four counts is no fault; the candies left over keep their 0.
        if (colon == std::string::npos) break;
        const int at = static_cast<int>(colon);
        value = Tools_ReadWrite::getIntAfterStr(item, at, at);
    }
    for (const int value : goals.candy) engine::log("%d", value);
}

// "(label:N)": the number after the ':'.
int readCountItem(std::string item) {
    Tools_ReadWrite::trim(item);
    engine::log("%s", item.c_str());
    const std::size_t colon = item.find(':');
    const std::size_t bracket = item.find(')');
    if (colon == std::string::npos || bracket == std::string::npos) {
        noteFault("item " + quoted(item) + " is not of the form (label:number)");
        return 0;
    }
    // The bracket's position serves only as a generous upper limit on the length. In "(k:15)" the
    // number ends at the bracket anyway, because readInt stops at the first character that is not
    // a digit.
    return Tools_ReadWrite::getIntAfterStr(item, static_cast<int>(colon), static_cast<int>(bracket));
}

TargetGoals readTarget(const SectionRead& read) {
    TargetGoals goals;
    const std::string body = read.body(']');
    if (read.failed()) return goals;
    engine::log("%s", body.c_str());
    const std::vector<std::string> items = Tools_ReadWrite::split(body, "__");
    // The readers below index up to item 8 without checks of their own. Items beyond the ninth are
    // ignored.
    if (items.size() < kTargetItems) {
        noteFault("the target line has " + std::to_string(items.size()) + " items; it needs " +
                  std::to_string(kTargetItems));
        return goals;
    }
    readSimpleItems(items, goals);
    readFruitItem(items[5], goals);
    readCandyItem(items[6], goals);
    goals.cream = readCountItem(items[7]);
    engine::log("num_target_cream:%d", goals.cream);
    goals.king = readCountItem(items[8]);
    engine::log("%d", goals.king);
    return goals;
}

void applyTarget(const TargetGoals& goals) {
    // Every field is written, defaults included, so none of these values carries over from the
    // level before. The goal panel reads its targets from the same variables.
    Flag::flag_mode_move = goals.modeMove;
    Flag::num_usr_movetime = goals.budget;
    Flag::num_target_score = goals.score;
    Flag::XX_SIZE = goals.colors;
    Flag::flag_brick_y = goals.brickY;
    Flag::num_target_fruit0 = goals.fruit0;
    Flag::num_target_fruit1 = goals.fruit1;
    Flag::list_fruit_points = goals.fruitExits;
    Flag::num_target_candy0 = goals.candy[0];
    Flag::num_target_candy1 = goals.candy[1];
    Flag::num_target_candy2 = goals.candy[2];
    Flag::num_target_candy3 = goals.candy[3];
    Flag::num_target_cream = goals.cream;
    Flag::num_target_king = goals.king;
}

// --- Barrier line ---

constexpr std::size_t kBarrierLists = 17;
using BarrierLists = std::array<std::vector<int>, kBarrierLists>;

// Groups per item: brick, lock, ice, cream, virus, cat, wx.
constexpr std::array<int, kBarrierItems> kGroupsPerItem{2, 2, 2, 5, 2, 2, 2};

// The blocker lists by code, the order in which the level set-up applies them.
std::array<std::vector<int>*, kBarrierLists> barrierTargets() {
    // The position in this array is the code that readBarrier counts up, so both must change
    // together. The groups per item add up to 17, and the five cream lists, for instance, have
    // codes 6 to 10.
    return {&PlayState::list_brick1,        &PlayState::list_brick2, &PlayState::list_lock1,
            &PlayState::list_lock2,         &PlayState::list_ice1,   &PlayState::list_ice2,
            &PlayState::list_cream1,        &PlayState::list_cream2, &PlayState::list_cream3,
            &PlayState::list_cream4,        &PlayState::list_cream5, &PlayState::list_virus,
            &PlayState::list_virus_shooter, &PlayState::list_cat1,   &PlayState::list_cat2,
            &PlayState::list_wx1,           &PlayState::list_wx2};
}

BarrierLists readBarrier(const SectionRead& read) {
    BarrierLists lists;
    std::string body = read.body('}');
    if (read.failed()) return lists;
    Tools_ReadWrite::trim(body);
    engine::log("getData_Barrier:%s", body.c_str());
    const std::vector<std::string> items = Tools_ReadWrite::split(body, "__");
    if (items.size() < kBarrierItems) {
        noteFault("the barrier line has " + std::to_string(items.size()) + " items; it needs " +
                  std::to_string(kBarrierItems));
        return lists;
    }
    // The code runs on across the items and is not reset for each one, so every group of the line
    // lands in its own list.
    std::size_t code = 0;
    for (std::size_t item = 0; item < kBarrierItems; ++item) {
        for (int group = 1; group <= kGroupsPerItem[item]; ++group) {
            // An empty group "()" gives an empty list, while a missing group is a fault and costs
            // the whole line.
            lists[code++] = Tools_ReadWrite::getDataFromString(Tools_ReadWrite::getStringOfBrace(items[item], group));
        }
    }
    return lists;
}

// --- Pair lines (doors, timers) ---

std::vector<engine::Vec2> readPairs(const SectionRead& read, const char* readerName) {
    std::vector<engine::Vec2> pairs;
    std::string body = read.body(']');
    if (read.failed()) return pairs;
    Tools_ReadWrite::trim(body);
    engine::log("%s :%s", readerName, body.c_str());
    if (isNullBody(body)) return pairs;
    // Each opening bracket announces one pair: "(3,5)(8,2)" gives two. An empty group still adds
    // an entry, (-1, -1).
    const int groups = count(body, '(');
    for (int group = 1; group <= groups; ++group) {
        pairs.push_back(Tools_ReadWrite::getVec2(Tools_ReadWrite::getStringOfBrace(body, group)));
    }
    return pairs;
}

}  // namespace

// --- Text functions ---

std::string Tools_ReadWrite::levelFileName(const int level) {
    char name[64];
    // Chapter 2 and level 15 give "data2/data15.txt". The chapter comes from PlayState at the time
    // of the call, so the same level number can lead to another file later.
    std::snprintf(name, sizeof name, "data%d/data%d.txt", PlayState::GAME_CHARPTER, level);
    return name;
}

// A missing file and an unreadable one both come back as an empty string, and no fault is noted.
std::string Tools_ReadWrite::getLvString(const int level) { return readLevelFile(level).text.value_or(std::string()); }

// A reading made before the first hold may be stale by now.
Tools_ReadWrite::OneReading::OneReading() {
    // Holds may be nested; only the outermost one drops the old reading, and the inner ones share
    // what has been read since.
    if (g_readingsHeld++ == 0) g_reading.reset();
}

Tools_ReadWrite::OneReading::~OneReading() {
    // When the last hold goes, the text is released, and later reads go to the file again.
    if (--g_readingsHeld == 0) g_reading.reset();
}

std::string Tools_ReadWrite::getTypeString(const std::string& text, const int index) {
    const std::vector<std::string> lines = split(text, "\n");
    // The index counts from 0, while the message counts from 1 as people do.
    if (index < 0 || index >= static_cast<int>(lines.size())) {
        noteFault("there is no line " + std::to_string(index + 1));
        return {};
    }
    return lines[static_cast<std::size_t>(index)];
}

std::vector<std::string> Tools_ReadWrite::split(const std::string& text, const std::string& separator) {
    // An empty separator would be found at every position without moving forward, and the loop
    // below would never end.
    if (separator.empty()) {
        noteFault("cannot split " + quoted(text) + " at an empty separator");
        return {text};
    }
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string::npos; at = text.find(separator, start)) {
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest is added even when empty, so the result has at least one piece: "a,,b" gives three,
    // the middle one empty, and an empty text gives one. Callers rely on this when they take
    // front() and back().
    pieces.push_back(text.substr(start));
    return pieces;
}

// Removes every space, also those inside the text, but leaves tabs and carriage returns.
void Tools_ReadWrite::trim(std::string& text) { std::erase(text, ' '); }

std::string Tools_ReadWrite::delStr(const std::string& text, const std::string& part) {
    const std::size_t at = text.find(part);
    if (at == std::string::npos) {
        noteFault(quoted(part) + " is missing in " + quoted(text));
        return text;
    }
    // Only the first occurrence goes; a caller who wants more removed has to call again.
    return std::string(text).erase(at, part.size());
}

int Tools_ReadWrite::getIntAfterStr(const std::string& text, const int a, const int b) {
    // The number starts just after position a. Widening before the addition keeps the largest int
    // from overflowing, and a start right at the end of the text is allowed and reads as 0.
    const long long start = static_cast<long long>(a) + 1;
    if (start < 0 || start > static_cast<long long>(text.size())) {
        noteFault("no number can follow position " + std::to_string(a) + " of " + quoted(text));
        return 0;
    }
    // b is one more than the number of characters read, so 2 reads one character; 0 or less reads
    // to the end.
    const std::size_t length = b <= 0 ? std::string::npos : static_cast<std::size_t>(b - 1);
    return readInt(std::string_view(text).substr(static_cast<std::size_t>(start), length));
}

std::string Tools_ReadWrite::getStringOfBrace(const std::string& text, const int n) {
    // The limit applies to the whole text searched, not to the single group wanted.
    if (text.size() > kMaxGroupText) {
        noteFault("a text of " + std::to_string(text.size()) + " characters is too long for groups (at most " +
                  std::to_string(kMaxGroupText) + ")");
        return {};
    }
    // The n-th opening bracket is paired with the n-th closing one, which suits groups side by
    // side but not nested ones. In "(1,2)(3)" group 2 is "3".
    const std::size_t open = n < 1 ? std::string::npos : findNth(text, '(', n);
    const std::size_t close = n < 1 ? std::string::npos : findNth(text, ')', n);
    if (open == std::string::npos || close == std::string::npos) {
        noteFault(quoted(text) + " has no group " + std::to_string(n));
        return {};
    }
    if (close < open) {
        noteFault("group " + std::to_string(n) + " of " + quoted(text) + " closes before it opens");
        return {};
    }
    return text.substr(open + 1, close - open - 1);
}

engine::Vec2 Tools_ReadWrite::getVec2(std::string text) {
    trim(text);
    // An empty group is allowed and yields (-1, -1) without a fault; a single number yields the
    // same pair but notes one.
    if (text.empty()) return {-1, -1};
    const std::vector<std::string> pieces = split(text, ",");
    if (pieces.size() < 2) {
        noteFault(quoted(text) + " is not a pair of numbers");
        return {-1, -1};
    }
    return {static_cast<float>(readInt(pieces[0])), static_cast<float>(readInt(pieces[1]))};
}

std::vector<int> Tools_ReadWrite::getDataFromString(const std::string& text) {
    std::vector<int> values;
    if (text.empty()) return values;
    // Asked before each value is added, so the list stops at exactly 10000 cells and the fault
    // appears only when one more is due.
    const auto full = [&values] {
        if (values.size() < kMaxListCells) return false;
        noteFault("the list holds more than " + std::to_string(kMaxListCells) + " cells");
        return true;
    };
    for (const std::string& entry : split(text, ",")) {
        if (entry.find('~') == std::string::npos) {
            if (full()) break;
            values.push_back(readInt(entry));
            continue;
        }
        const std::vector<std::string> bounds = split(entry, "~");
        // "3~6" gives 3, 4, 5 and 6, while a range that runs downwards gives nothing. With more
        // than one "~" only the outer numbers count.
        const long long first = readInt(bounds.front());
        const long long last = readInt(bounds.back());
        // In long long the difference of any two ints cannot overflow. A difference of 9999 still
        // passes, as that makes 10000 cells.
        if (last - first >= kMaxRangeLength) {
            noteFault("the range " + quoted(entry) + " spans more than " + std::to_string(kMaxRangeLength) + " cells");
            continue;
        }
        // The wide counter lets the loop end even when last is the largest int, where an int could
        // not step past it.
        for (long long value = first; value <= last; ++value) {
            if (full()) return values;
            values.push_back(static_cast<int>(value));
        }
    }
    return values;
}

// --- Section readers ---

void Tools_ReadWrite::getData_Target(const int level) {
    const SectionRead read(level, kTargetLine);
    const TargetGoals goals = readTarget(read);
    // The verdict comes before anything is applied, so a line that fails halfway leaves defaults
    // and not a mixture of read and unread goals.
    applyTarget(read.finish() ? goals : TargetGoals{});
}

void Tools_ReadWrite::getData_Barrier(const int level) {
    const SectionRead read(level, kBarrierLine);
    BarrierLists lists = readBarrier(read);
    if (!read.finish()) lists = BarrierLists{};
    const auto targets = barrierTargets();
    // All 17 lists are replaced, with empty ones after a failure, so blockers of the level before
    // do not stay behind.
    for (std::size_t code = 0; code < kBarrierLists; ++code) *targets[code] = std::move(lists[code]);
}

std::vector<int> Tools_ReadWrite::getData_Invisible(const int level) {
    const SectionRead read(level, kInvisibleLine);
    const std::string body = read.body(']');
    std::vector<int> cells;
    if (!read.failed()) {
        engine::log("%s", body.c_str());
        if (!isNullBody(body)) cells = getDataFromString(body);
    }
    // Cells read before a fault are thrown away, so the caller gets the full list or none.
    return read.finish() ? cells : std::vector<int>{};
}

std::vector<engine::Vec2> Tools_ReadWrite::getData_Door(const int level) {
    const SectionRead read(level, kDoorLine);
    const std::vector<engine::Vec2> doors = readPairs(read, "getData_Door");
    return read.finish() ? doors : std::vector<engine::Vec2>{};
}

std::vector<int> Tools_ReadWrite::getData_Stick(const int level, const int group) {
    const SectionRead read(level, kStickLine);
    std::string body = read.body(']');
    std::vector<int> cells;
    if (!read.failed()) {
        trim(body);
        engine::log("getData_Stick:%s", body.c_str());
        // Groups count from 1. A null body gives an empty list for any group, but asking a filled
        // body for a group it lacks is a fault.
        if (!isNullBody(body)) cells = getDataFromString(getStringOfBrace(body, group));
    }
    return read.finish() ? cells : std::vector<int>{};
}

std::vector<int> Tools_ReadWrite::getData_Distop(const int level) {
    const SectionRead read(level, kDistopLine);
    const std::string body = read.body(']');
    std::vector<int> cells;
    if (!read.failed()) {
        engine::log("getData_Distop :%s", body.c_str());
        if (!isNullBody(body)) cells = getDataFromString(body);
        engine::log("distop:");
        logList(cells);
    }
    // The log above may show cells that are dropped here because a fault was met on the way.
    return read.finish() ? cells : std::vector<int>{};
}

std::vector<engine::Vec2> Tools_ReadWrite::getData_Timer(const int level) {
    const SectionRead read(level, kTimerLine);
    const std::vector<engine::Vec2> timers = readPairs(read, "getData_Timer");
    return read.finish() ? timers : std::vector<engine::Vec2>{};
}

// The reference leads to the shared message, which the next finished read overwrites; copy it to
// keep it.
const std::string& Tools_ReadWrite::lastError() { return g_lastError; }
