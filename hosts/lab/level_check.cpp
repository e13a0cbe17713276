/*
 * Lints level files and prints what it finds as path, line and column. A checker cuts a level into
 * lines, checks the seven sections one by one and keeps the cell lists it reads; with all seven
 * lines there, it then checks the board those lists describe, such as whether a move can exist.
 * Faults are collected rather than thrown, so one bad item does not hide the next, and they are
 * sorted by position before they are printed. The command walks the given files and folders, runs
 * a new checker on each file and turns the counts into an exit status.
 */
#include "lab/level_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "common/command_line.h"
#include "lab/located_text.h"
#include "play/tutorial_colors.h"
#include "rules/moves.h"

namespace lab {

namespace {

// Nine rows of nine cells, numbered row by row: index % 9 is the column, and index + 9 is the cell
// below.
constexpr int kCells = 81;
// As in the game's reader: no list, however its ranges are cut, holds more.
constexpr std::size_t kMaxListCells = 10000;
constexpr int kTagLength = 13;
constexpr size_t kGroupTextLimit = 1000;
constexpr int kFewestColours = 3;
constexpr int kMostColours = 5;

// One entry of a list with the column it was written at, so that checks made after parsing can
// still point at it. The index may lie outside the board: such a cell is reported but stays in its
// list, and whoever uses it as an array index must test it first.
struct Cell {
    int index;
    int column;
};

struct BarrierItem {
    const char* name;
    int groups;
};

// Item order and group counts of the barrier line; the code of a list is its place here.
constexpr std::array<BarrierItem, 7> kBarrierItems = {
    {{"brick", 2}, {"lock", 2}, {"ice", 2}, {"cream", 5}, {"virus", 2}, {"cat", 2}, {"wx", 2}}};

// A sign, then one to nine digits.
std::optional<int> readInteger(const LocatedText& entry) {
    // The sign is not counted among the nine digits. The largest value is then 999999999, which
    // fits an int with either sign, so neither the cast nor the negation can overflow.
    const std::string text = entry.trimmed().text();
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::optional<unsigned> digits = text.size() - sign <= 9
                                               ? host::parseWholeNumber<unsigned>(std::string_view(text).substr(sign))
                                               : std::nullopt;
    if (!digits) return std::nullopt;
    return text[0] == '-' ? -static_cast<int>(*digits) : static_cast<int>(*digits);
}

bool isNull(const LocatedText& body) { return body.empty() || body.text() == "null"; }

// Checks one level text. The sections store what they read in the members and checkBoard()
// compares them afterwards. An object is good for one run(): the diagnostics add up in a member,
// so a second call would report everything twice.
class LevelChecker {
public:
    LevelChecker(const std::string& text, int chapter, int level) : chapter_(chapter), level_(level) { cutLines(text); }

    std::vector<LevelDiagnostic> run() {
        if (lines_.size() < 7) {
            const int line = static_cast<int>(lines_.size()) + 1;
            report(line, 1, true, "a level needs 7 lines, the file has " + std::to_string(lines_.size()));
        }
        const std::array<char, 7> openings = {'[', '{', '[', '[', '[', '[', '['};
        for (size_t i = 0; i < std::min<size_t>(lines_.size(), 7); ++i) {
            // Set before the section is read, because error() and warning() report on this line.
            line_ = static_cast<int>(i) + 1;
            if (const std::optional<LocatedText> body = bodyOf(lines_[i], openings[i])) checkSection(i, *body);
        }
        // Needs the lists of all the sections. By now line_ stays at 7, so the board checks call
        // report() with the line they mean.
        if (lines_.size() >= 7) checkBoard();
        // The board checks add their messages last though they concern earlier lines. A stable
        // sort puts them in place and keeps messages on the same spot in the order they were
        // found.
        std::stable_sort(diagnostics_.begin(), diagnostics_.end(), [](const LevelDiagnostic& a, const LevelDiagnostic& b) {
            return a.line != b.line ? a.line < b.line : a.column < b.column;
        });
        return diagnostics_;
    }

private:
    void cutLines(const std::string& text) {
        std::string piece;
        std::istringstream stream(text);
        while (std::getline(stream, piece)) {
            // Files with \r\n line ends leave the \r on the line, where it would count as part of
            // the section's text.
            if (!piece.empty() && piece.back() == '\r') piece.pop_back();
            lines_.push_back(piece);
        }
    }

    void report(int line, int column, bool error, std::string message) {
        diagnostics_.push_back({line, column, error, std::move(message)});
    }
    void error(int column, std::string message) { report(line_, column, true, std::move(message)); }
    void warning(int column, std::string message) { report(line_, column, false, std::move(message)); }

    // Returns the text between the opening bracket and the last closing one; what follows that is
    // ignored. A wrong opening or a missing closing is reported and the body is still read, so its
    // contents get checked too. Only a line too short to have a body gives nothing.
    std::optional<LocatedText> bodyOf(const std::string& line, char opening) {
        if (line.size() < kTagLength + 1) {
            error(static_cast<int>(line.size()) + 1,
                  "a line needs its 13-character tag and its opening '" + std::string(1, opening) + "'");
            return std::nullopt;
        }
        if (line[kTagLength] != opening) {
            error(kTagLength + 1,
                  std::string("expected '") + opening + "' after the 13-character tag, found '" + line[kTagLength] + "'");
        }
        const char closing = opening == '{' ? '}' : ']';
        // Columns count from 1: the tag fills 1 to 13, the bracket stands at 14 and the body
        // begins at 15.
        const LocatedText rest(line.substr(kTagLength + 1), kTagLength + 2);
        const size_t last = rest.text().rfind(closing);
        if (last == std::string::npos) {
            warning(static_cast<int>(line.size()) + 1,
                    std::string("no closing '") + closing + "': the section runs to the end of the line");
            return rest;
        }
        return rest.sub(0, last);
    }

    void checkSection(size_t index, const LocatedText& body) {
        switch (index) {
            case 0: checkTarget(body); break;
            case 1: checkBarrier(body); break;
            case 2:
                invisible_ = cellListOrNull(body);
                invisibleLine_ = line_;
                break;
            // Both numbers of a door are cells. Of a timer pair just the first is, so the second
            // is not held to 0..80.
            case 3: checkPairs(body, "door", true); break;
            case 4: checkSticks(body); break;
            // Checked for its own faults but not kept, as no board check uses this list.
            case 5: cellListOrNull(body); break;
            case 6: checkPairs(body, "timer", false); break;
        }
    }

    // --- integer lists and groups ---

    std::vector<Cell> integerList(const LocatedText& text, bool cells) {
        std::vector<Cell> values;
        if (text.empty()) return values;
        for (const LocatedText& entry : text.split(",")) {
            appendEntry(entry, cells, values);
            // The game refuses such a list whole; listing its cells would only flood the report.
            if (values.size() > kMaxListCells) {
                error(entry.column(0), "the list holds more than " + std::to_string(kMaxListCells) + " cells");
                break;
            }
        }
        return values;
    }

    void appendEntry(const LocatedText& entry, bool cells, std::vector<Cell>& values) {
        if (entry.trimmed().empty()) {
            warning(entry.column(0), "empty entry reads as 0");
            values.push_back({0, entry.column(0)});
            return;
        }
        const std::vector<LocatedText> bounds = entry.split("~");
        const bool range = bounds.size() > 1;
        const std::optional<int> low = numberOf(bounds.front());
        // A lone number is treated as a range from itself to itself, so the loop below serves both
        // forms.
        const std::optional<int> high = range ? numberOf(bounds.back()) : low;
        if (!low || !high) return;
        if (cells) checkIndex(*low, bounds.front());
        if (cells && range) checkIndex(*high, bounds.back());
        if (*high < *low) {
            warning(entry.column(0), "range " + std::to_string(*low) + "~" + std::to_string(*high) + " holds nothing");
        }
        // A typo such as 0~80000 must not flood the checker; the board has 81 cells.
        for (int value = *low; value <= *high && value - *low <= kCells; ++value)
            values.push_back({value, entry.column(0)});
    }

    std::optional<int> numberOf(const LocatedText& text) {
        const std::optional<int> value = readInteger(text);
        if (!value) error(text.trimmed().column(0), "'" + text.trimmed().text() + "' is not an integer");
        return value;
    }

    void checkIndex(int value, const LocatedText& where) {
        if (value < 0 || value >= kCells) {
            error(where.trimmed().column(0), "cell " + std::to_string(value) + " is outside 0..80");
        }
    }

    std::vector<Cell> cellListOrNull(const LocatedText& body) {
        if (isNull(body)) return {};
        std::vector<Cell> cells = integerList(body, true);
        warnTwice(cells);
        return cells;
    }

    // Every repeat gets its own warning, at the column of the repeat and not of the first mention.
    // For a cell that came from a range, that is the column where the range begins.
    void warnTwice(const std::vector<Cell>& cells) {
        std::set<int> seen;
        for (const Cell& cell : cells) {
            if (!seen.insert(cell.index).second) {
                warning(cell.column, "cell " + std::to_string(cell.index) + " is listed twice; only the first counts");
            }
        }
    }

    // The texts between the n-th "(" and the n-th ")"; nesting and strays are errors.
    std::optional<std::vector<LocatedText>> groups(const LocatedText& text) {
        if (text.size() >= kGroupTextLimit) {
            error(text.column(0), "text of 1000 characters or more is too long for the group reader");
            return std::nullopt;
        }
        std::vector<LocatedText> found;
        std::optional<size_t> open;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text.text()[i] == '(') {
                if (open) return groupFault(text.column(i), "'(' inside a group: groups do not nest");
                open = i;
            } else if (text.text()[i] == ')') {
                if (!open) return groupFault(text.column(i), "')' without its '('");
                found.push_back(text.sub(*open + 1, i - *open - 1));
                open.reset();
            }
        }
        if (open) return groupFault(text.column(*open), "'(' without its ')'");
        return found;
    }

    // Returns nullopt so that groups() can report a fault and leave in one statement.
    std::nullopt_t groupFault(int column, const std::string& message) {
        error(column, message);
        return std::nullopt;
    }

    // --- target line ---

    void checkTarget(const LocatedText& body) {
        const std::vector<LocatedText> items = body.split("__");
        if (items.size() < 9) {
            error(body.column(body.size()), "the target needs 9 items, found " + std::to_string(items.size()));
        }
        if (items.size() > 9) warning(items[9].column(0), "items after the ninth are ignored");
        const std::array<const char*, 5> names = {"mode", "budget", "score", "colour", "brick"};
        for (size_t i = 0; i < std::min<size_t>(items.size(), 5); ++i)
            checkSimpleItem(i, names[i], items[i].withoutSpaces());
        if (items.size() > 5) checkFruitItem(items[5].withoutSpaces());
        if (items.size() > 6) checkCandyItem(items[6].withoutSpaces());
        if (items.size() > 7) checkCountItem("cream", items[7].withoutSpaces(), cream_);
        if (items.size() > 8) {
            // The king count is checked for its form and then dropped; the cream count is kept for
            // checkCream().
            int king = 0;
            checkCountItem("king", items[8].withoutSpaces(), king);
        }
    }

    std::optional<LocatedText> simpleValue(const char* name, const LocatedText& item) {
        const size_t colon = item.text().find(':');
        if (item.empty() || item.text().front() != '(' || item.text().back() != ')' || colon == std::string::npos) {
            error(item.column(0), std::string("the ") + name + " item must have the form (label:value)");
            return std::nullopt;
        }
        // The 2 takes off the colon and the closing bracket: "(score:500)" has 11 characters and
        // its colon at 6, which leaves 11 - 6 - 2 = 3 for "500".
        return item.sub(colon + 1, item.size() - colon - 2);
    }

    void checkSimpleItem(size_t index, const char* name, const LocatedText& item) {
        const std::optional<LocatedText> value = simpleValue(name, item);
        // Of the mode (0) and brick (4) items just the form is checked. The other three must hold
        // an integer, and the budget and colours have limits as well.
        if (!value || index == 0 || index == 4) return;
        const std::optional<int> number = numberOf(*value);
        if (!number) return;
        if (index == 1 && *number < 1) error(value->column(0), "a budget of " + std::to_string(*number) + " is below 1");
        // Lines need three colours at least, and there are pictures of five.
        if (index == 3 && (*number < kFewestColours || *number > kMostColours)) {
            error(value->column(0), std::to_string(*number) + " colours is outside 3..5");
        }
    }

    // In "(f0:2,f1:1,(72,80))" the first and last colons lead to the counts 2 and 1, a goal of 3
    // fruit, and the inner brackets hold the exits. The outer closing bracket is searched from the
    // end, as the first one belongs to the exit group.
    void checkFruitItem(const LocatedText& item) {
        const size_t open = item.text().find('(');
        const size_t close = item.text().rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open) {
            error(item.column(0), "the fruit item must have the form (f0:D,f1:D,(cells))");
            return;
        }
        const LocatedText inner = item.sub(open + 1, close - open - 1);
        const size_t first = inner.text().find(':');
        const size_t last = inner.text().rfind(':');
        const size_t exits = inner.text().find('(');
        // One colon alone makes first and last equal, so a count is missing. The exit group must
        // come after both counts.
        if (first == std::string::npos || first == last || exits == std::string::npos || exits < last) {
            error(item.column(0), "the fruit item must have the form (f0:D,f1:D,(cells)), its exit group even when empty");
            return;
        }
        fruit_ = fruitCount(inner, first) + fruitCount(inner, last);
        const size_t exitsClose = inner.text().find(')', exits);
        if (exitsClose == std::string::npos) {
            error(inner.column(exits), "the fruit exit group has no ')'");
            return;
        }
        const LocatedText group = inner.sub(exits + 1, exitsClose - exits - 1);
        fruitExits_ = integerList(group, true);
        // Kept for checkFruit(), which runs after the sections and points at the exit group.
        fruitColumn_ = inner.column(exits);
        warnTwice(fruitExits_);
    }

    int fruitCount(const LocatedText& inner, size_t colon) {
        const std::string& text = inner.text();
        // With nothing after the colon the character is '\0', which fails the digit test below and
        // is reported like a letter.
        const char digit = colon + 1 < text.size() ? text[colon + 1] : '\0';
        if (digit < '0' || digit > '9') {
            error(inner.column(colon + 1), "a fruit count must be one digit");
            return 0;
        }
        if (colon + 2 < text.size() && text[colon + 2] >= '0' && text[colon + 2] <= '9') {
            warning(inner.column(colon + 2), "a fruit count is one digit; the rest is ignored");
        }
        return digit - '0';
    }

    // Finds the four counts by their colons, going on each time from just behind the last one. The
    // first missing colon ends the search with a single error.
    void checkCandyItem(const LocatedText& item) {
        size_t colon = std::string::npos;
        for (int k = 0; k < 4; ++k) {
            colon = item.text().find(':', colon == std::string::npos ? 0 : colon + 1);
            if (colon == std::string::npos) {
                error(item.column(0), "the candy item needs four counts (c0:N,c1:N,c2:N,c3:N)");
                return;
            }
            checkCandyCount(item, colon);
        }
    }

    void checkCandyCount(const LocatedText& item, size_t colon) {
        const std::string& text = item.text();
        size_t end = colon + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        if (end == colon + 1) {
            error(item.column(colon + 1), "a candy count must be a number");
            return;
        }
        // The number of digits read depends on where the colon stands: its offset in the item less
        // one. In "(c0:123" the colon is at 3, so 2 digits are read and the third brings the
        // warning.
        if (end - colon - 1 > colon - 1) {
            warning(item.column(colon + 1),
                    "only the first " + std::to_string(colon - 1) + " digits of this count are read");
        }
    }

    // count keeps its old value when the item is malformed or holds no integer. A bad cream item
    // thus leaves the goal at 0, and checkCream() adds no second message for it.
    void checkCountItem(const char* name, const LocatedText& item, int& count) {
        const size_t colon = item.text().find(':');
        const size_t close = item.text().find(')');
        if (colon == std::string::npos || close == std::string::npos || close < colon) {
            error(item.column(0), std::string("the ") + name + " item must have the form (label:N)");
            return;
        }
        if (const std::optional<int> value = numberOf(item.sub(colon + 1, close - colon - 1))) count = *value;
    }

    // --- barrier line ---

    void checkBarrier(const LocatedText& raw) {
        barrierLine_ = line_;
        const std::vector<LocatedText> items = raw.withoutSpaces().split("__");
        if (items.size() < kBarrierItems.size()) {
            error(raw.column(raw.size()), "the barrier needs 7 items, found " + std::to_string(items.size()));
        }
        int code = 0;
        // The codes run on through the table: brick 0 and 1, lock 2 and 3, ice 4 and 5, cream 6 to
        // 10, virus 11 and 12, cat 13 and 14, wx 15 and 16. The code moves on by the expected
        // number of groups even after a bad item, so later kinds keep their codes. Changing the
        // table means changing the codes written out in checkCream() and checkMovePossible() too.
        for (size_t i = 0; i < std::min(items.size(), kBarrierItems.size()); ++i) {
            checkBarrierItem(kBarrierItems[i], items[i], code);
            code += kBarrierItems[i].groups;
        }
    }

    void checkBarrierItem(const BarrierItem& expected, const LocatedText& item, int firstCode) {
        const std::optional<std::vector<LocatedText>> found = groups(item);
        if (!found) return;
        if (static_cast<int>(found->size()) != expected.groups) {
            error(item.column(0), std::string("the ") + expected.name + " item needs " + std::to_string(expected.groups) +
                                      " groups, found " + std::to_string(found->size()));
        }
        // Surplus groups are reported above but not stored, as they would land on the codes of the
        // next kind.
        for (int g = 0; g < std::min<int>(expected.groups, static_cast<int>(found->size())); ++g) {
            barrier_[firstCode + g] = integerList((*found)[g], true);
            warnTwice(barrier_[firstCode + g]);
        }
    }

    // --- door, timer, stick lines ---

    void checkPairs(const LocatedText& raw, const char* name, bool bothCells) {
        const LocatedText body = raw.withoutSpaces();
        if (isNull(body)) return;
        const std::optional<std::vector<LocatedText>> found = groups(body);
        if (!found) return;
        std::set<int> firsts;
        for (const LocatedText& group : *found) {
            const std::vector<LocatedText> pieces = group.split(",");
            // Uses readInteger() rather than numberOf(), so that a bad pair gets one message about
            // the pair and none about its single numbers.
            if (pieces.size() != 2 || !readInteger(pieces[0]) || !readInteger(pieces[1])) {
                // One column back from the group's text, onto its opening bracket.
                error(group.column(0) - 1, std::string("a ") + name + " pair must hold exactly two integers");
                continue;
            }
            const int first = *readInteger(pieces[0]);
            checkIndex(first, pieces[0]);
            if (bothCells) checkIndex(*readInteger(pieces[1]), pieces[1]);
            // The first cell identifies a pair: (4,10) and (4,20) clash, while (4,10) and (5,10)
            // do not.
            if (!firsts.insert(first).second) {
                warning(pieces[0].column(0), "cell " + std::to_string(first) + " is listed twice; only the first counts");
            }
        }
    }

    void checkSticks(const LocatedText& raw) {
        const LocatedText body = raw.withoutSpaces();
        if (isNull(body)) return;
        const std::optional<std::vector<LocatedText>> found = groups(body);
        if (!found) return;
        if (found->size() != 2) {
            error(body.column(0),
                  "the sticks need two groups (right edges)(bottom edges), found " + std::to_string(found->size()));
        }
        // Each group is checked for bad and repeated cells, but just the first two are kept, for
        // stickBoard().
        for (std::size_t i = 0; i < found->size(); ++i) {
            const std::vector<Cell> cells = integerList((*found)[i], true);
            warnTwice(cells);
            if (i < sticks_.size()) sticks_[i] = cells;
        }
    }

    // --- the board as a whole ---

    void checkBoard() {
        // Marks the hidden cells once for all the checks that need them. Cells off the board were
        // reported when the list was read and must be skipped here, or they would index past the
        // array.
        std::array<bool, kCells> hidden{};
        for (const Cell& cell : invisible_) {
            if (cell.index >= 0 && cell.index < kCells) hidden[cell.index] = true;
        }
        checkHiddenBlockers(hidden);
        checkGroupsOfOneKind(hidden);
        checkFruit();
        checkCream(hidden);
        checkMovePossible(hidden);
        checkTutorialTable(hidden);
    }

    void checkHiddenBlockers(const std::array<bool, kCells>& hidden) {
        for (const auto& [code, cells] : barrier_) {
            for (const Cell& cell : cells) {
                if (cell.index >= 0 && cell.index < kCells && hidden[cell.index]) {
                    report(barrierLine_, cell.column, false,
                           "blocker on hidden cell " + std::to_string(cell.index) + " is never placed");
                }
            }
        }
    }

    // The game places a kind's groups in order and a cell takes one blocker of
    // a layer, so a cell an earlier group of the kind already holds keeps that one.
    void checkGroupsOfOneKind(const std::array<bool, kCells>& hidden) {
        int firstCode = 0;
        for (const BarrierItem& kind : kBarrierItems) {
            std::map<int, int> groupOfCell;  // 1-based
            for (int g = 0; g < kind.groups; ++g) {
                const auto list = barrier_.find(firstCode + g);
                if (list == barrier_.end()) continue;
                std::set<int> inThisGroup;
                for (const Cell& cell : list->second) {
                    // Cells off the board and blockers on hidden cells have their own messages
                    // already.
                    if (cell.index < 0 || cell.index >= kCells || hidden[cell.index]) continue;
                    if (!inThisGroup.insert(cell.index).second) continue;  // warned as listed twice
                    // emplace() leaves an existing entry alone, so a clash names the first group
                    // that holds the cell. Cell 12 in cream groups 1, 3 and 4 is warned about
                    // twice, as 1 and 3 and as 1 and 4.
                    const auto [earlier, fresh] = groupOfCell.emplace(cell.index, g + 1);
                    if (fresh) continue;
                    report(barrierLine_, cell.column, false,
                           "cell " + std::to_string(cell.index) + " is in " + kind.name + " groups " +
                               std::to_string(earlier->second) + " and " + std::to_string(g + 1) +
                               "; only the first counts");
                }
            }
            firstCode += kind.groups;
        }
    }

    void checkFruit() {
        if (fruit_ > 0 && fruitExits_.empty()) report(1, fruitColumn_, false, "a fruit goal without fruit exits");
        if (fruit_ == 0 && !fruitExits_.empty()) report(1, fruitColumn_, false, "fruit exits without a fruit goal");
    }

    // The goal is compared with visible cells, not with list entries. A set counts a cell once
    // even when two groups name it: a goal of 4 with cream listed on 10, 11, 11 and 12 has 3 cells
    // and is warned about.
    void checkCream(const std::array<bool, kCells>& hidden) {
        std::set<int> creamCells;
        // Codes 6 to 10 are the five cream groups.
        for (int code = 6; code <= 10; ++code) {
            for (const Cell& cell : barrier_[code]) {
                if (cell.index >= 0 && cell.index < kCells && !hidden[cell.index]) creamCells.insert(cell.index);
            }
        }
        if (cream_ > static_cast<int>(creamCells.size())) {
            report(1, 1, false,
                   "a cream goal of " + std::to_string(cream_) + " the board cannot meet: it has " +
                       std::to_string(creamCells.size()) + " cream cells");
        }
    }

    // Gathers the cells of several groups into one mask. It uses find() because a malformed or
    // missing item leaves no entry for its codes, and operator[] would insert one, which a const
    // method cannot do.
    std::array<bool, kCells> marked(std::initializer_list<int> codes) const {
        std::array<bool, kCells> cells{};
        for (const int code : codes) {
            const auto list = barrier_.find(code);
            if (list == barrier_.end()) continue;
            for (const Cell& cell : list->second) {
                if (cell.index >= 0 && cell.index < kCells) cells[cell.index] = true;
            }
        }
        return cells;
    }

    // A move exists when some free cell could take a candy from a free
    // neighbour, no stick between them, to complete one of the game's line
    // patterns around it with cells that can all hold candies.
    void checkMovePossible(const std::array<bool, kCells>& hidden) {
        // Cells that hold no candy: all cream (6 to 10), both virus groups (11, 12) and the first
        // wx group (15).
        const std::array<bool, kCells> empty = marked({6, 7, 8, 9, 10, 11, 12, 15});
        // Cells whose candy cannot be dragged: the first lock group (2), both ice groups (4, 5)
        // and both cat groups (13, 14).
        const std::array<bool, kCells> fixed = marked({2, 4, 5, 13, 14});
        std::array<bool, kCells> candy{}, free{};
        for (int k = 0; k < kCells; ++k) {
            // The two masks differ on purpose: a fixed candy cannot move, yet it can still be part
            // of a line. The pair of a pattern is therefore tested against candy, and the two
            // cells that swap against free.
            candy[k] = !hidden[k] && !empty[k];
            free[k] = candy[k] && !fixed[k];
        }
        const rules::Board board = stickBoard(hidden);
        // onBoard() must come first, since a pattern laid near the edge reaches places that have
        // no index.
        const auto holds = [](const std::array<bool, kCells>& cells, const rules::Place p) {
            return rules::onBoard(p) && cells[rules::indexOf(p)];
        };
        // Here k is the cell the candy is moved into. The first possible move ends the search, so
        // the warning after the loops is reached just when every cell and pattern has failed.
        for (int k = 0; k < kCells; ++k) {
            if (!free[k]) continue;
            const rules::Place at = rules::placeOf(k);
            for (const rules::MovePattern& pattern : rules::kMovePatterns) {
                if (!holds(candy, rules::moved(at, pattern.pair[0])) || !holds(candy, rules::moved(at, pattern.pair[1])))
                    continue;
                for (int i = 0; i < pattern.partnerCount; ++i) {
                    const rules::Place partner = rules::moved(at, pattern.partners[static_cast<std::size_t>(i)]);
                    if (holds(free, partner) && !board.stickBetween(at, partner)) return;
                }
            }
        }
        report(barrierLine_, 1, false, "the board's fixed cells can never allow a move");
    }

    // The cells and the sticks the level places between them: a right stick
    // on a cell's right edge, a bottom stick on its bottom edge.
    rules::Board stickBoard(const std::array<bool, kCells>& hidden) const {
        rules::Board board;
        for (int k = 0; k < kCells; ++k) board.at(rules::placeOf(k)).exists = !hidden[k];
        for (const Cell& cell : sticks_[0]) {
            // The last column has no neighbour to the right, so a stick on its right edge
            // separates nothing and is left out.
            if (cell.index >= 0 && cell.index < kCells && cell.index % 9 != 8)
                board.at(rules::placeOf(cell.index)).stickRight = true;
        }
        for (const Cell& cell : sticks_[1]) {
            // A bottom stick is stored as the upper stick of the cell below: one listed on cell 30
            // is set on cell 39. Cells 72 to 80 have no row below them and are left out.
            if (cell.index >= 0 && cell.index + 9 < kCells) board.at(rules::placeOf(cell.index + 9)).stickUp = true;
        }
        return board;
    }

    void checkTutorialTable(const std::array<bool, kCells>& hidden) {
        const std::vector<int>* table = tutorialColors(chapter_, level_);
        // Levels without a table have nothing to compare. A table longer than the number of
        // visible cells brings no warning.
        if (table == nullptr) return;
        const auto visible = std::count(hidden.begin(), hidden.end(), false);
        if (static_cast<long>(table->size()) < visible) {
            report(invisibleLine_, 1, false,
                   "the tutorial colour table has " + std::to_string(table->size()) + " colours for " +
                       std::to_string(visible) + " visible cells");
        }
    }

    const int chapter_;
    const int level_;
    std::vector<std::string> lines_;
    std::vector<LevelDiagnostic> diagnostics_;
    int line_ = 0;
    int barrierLine_ = 2;
    int invisibleLine_ = 3;
    std::map<int, std::vector<Cell>> barrier_;
    std::array<std::vector<Cell>, 2> sticks_;  // right edges, bottom edges
    std::vector<Cell> invisible_;
    std::vector<Cell> fruitExits_;
    int fruitColumn_ = 1;
    int fruit_ = 0;
    int cream_ = 0;
};

// A path that is not a folder is returned as it is, whatever its extension. Folders are searched
// at every depth for .txt files and the result is sorted, because the order of directory iteration
// is unspecified and the report would otherwise vary.
std::vector<std::string> levelFiles(const std::string& path) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(path)) return {path};
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file() && entry.path().extension() == ".txt") files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Chapter and level from a data<C>/data<L>.txt path, for the tutorial tables.
std::pair<int, int> chapterAndLevel(const std::string& path) {
    static const std::regex pattern(R"(data(\d+)[/\\]data(\d+)\.txt$)");
    std::smatch match;
    if (!std::regex_search(path, match, pattern)) return {0, 0};
    const std::optional<int> chapter = host::parseWholeNumber(match.str(1)), level = host::parseWholeNumber(match.str(2));
    if (!chapter || !level) return {0, 0};
    return {*chapter, *level};
}

struct Tally {
    int files = 0;
    int errors = 0;
    int warnings = 0;
};

void checkFile(const std::string& path, std::ostream& out, Tally& tally) {
    ++tally.files;
    // Binary mode passes line ends through unchanged, and cutLines() takes off the \r itself.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        out << path << ":1:1: error: cannot read the file\n";
        ++tally.errors;
        return;
    }
    std::ostringstream text;
    text << file.rdbuf();
    const auto [chapter, level] = chapterAndLevel(path);
    for (const LevelDiagnostic& d : checkLevelText(text.str(), chapter, level)) {
        out << path << ':' << d.line << ':' << d.column << ": " << (d.error ? "error: " : "warning: ") << d.message
            << '\n';
        // Both counters are plain ints, so the conditional yields the counter itself and the
        // increment reaches the tally.
        ++(d.error ? tally.errors : tally.warnings);
    }
}

std::string counted(int count, const std::string& word) {
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// "384 files, no problems", or the files with their errors and warnings.
std::string summary(const Tally& tally) {
    std::string line = counted(tally.files, "file");
    if (tally.errors == 0 && tally.warnings == 0) return line + ", no problems";
    if (tally.errors > 0) line += ", " + counted(tally.errors, "error");
    if (tally.warnings > 0) line += ", " + counted(tally.warnings, "warning");
    return line;
}

}  // namespace

std::vector<LevelDiagnostic> checkLevelText(const std::string& text, int chapter, int level) {
    return LevelChecker(text, chapter, level).run();
}

// Returns 2 when no path is given, 1 when there were errors and 0 otherwise; warnings alone do not
// fail the command. Problems in levels are its result and go to out, while err gets just the
// usage.
int levelCheck(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err) {
    if (paths.empty()) {
        err << kLevelCheckUsage << '\n';
        return 2;
    }
    Tally tally;
    for (const std::string& path : paths) {
        if (!std::filesystem::exists(path)) {
            out << path << ":1:1: error: no such file or folder\n";
            // A missing path counts as an error but not as a file, and the remaining paths are
            // still checked.
            ++tally.errors;
            continue;
        }
        for (const std::string& file : levelFiles(path)) checkFile(file, out, tally);
    }
    out << summary(tally) << '\n';
    return tally.errors > 0 ? 1 : 0;
}

}  // namespace lab
