/*
 * Converts a replay to and from text with one record per line, and holds helpers for board text
 * and whole files. Reading checks the header, then hands each line to the method named by its
 * first word; the first fault stops it and is reported with its line number. The lines already
 * taken in decide what may still come: single lines must not repeat, input frames must not go
 * back, turns count up from 0, and after the end only the board is accepted. The writers produce
 * lines in an order the reader takes, and `writeReplay` is put together from the functions that
 * write single parts.
 */
#include "common/replay_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

#include "common/command_line.h"

namespace host {

namespace {

using Phase = engine::InputDispatcher::Phase;

// One table serves writing and reading, so a phase added here is known to both `phaseName` and
// `phaseNamed`.
constexpr std::array<std::pair<Phase, const char*>, 4> kPhases = {{
    {Phase::Began, "began"},
    {Phase::Moved, "moved"},
    {Phase::Ended, "ended"},
    {Phase::Cancelled, "cancelled"},
}};

const char* phaseName(const Phase phase) {
    for (const auto& [known, name] : kPhases) {
        if (known == phase) return name;
    }
    return "?";
}

std::optional<Phase> phaseNamed(const std::string& name) {
    for (const auto& [phase, known] : kPhases) {
        if (name == known) return phase;
    }
    return std::nullopt;
}

// The shortest text that reads back as the same float.
std::string exactText(const float value) {
    // The shortest form of a float needs far fewer than 32 characters, so the buffer does not run
    // out.
    std::array<char, 32> text{};
    const auto [stop, fault] = std::to_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc() ? std::string(text.data(), stop) : "0";
}

// Runs of blanks count as one separator, so no word is ever empty; `readLine` relies on that when
// it looks at the first character of the first word.
std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// What follows the first `count` words of `line`, from its next word on.
std::string restAfterWords(const std::string& line, const std::size_t count) {
    // Each pass moves `at` to the start of a word and then to the space behind it. With count 4,
    // "turn 0 frame 12 G R" leaves "G R". Spaces inside the rest are kept and those at its end are
    // cut. Only ' ' separates words here, which is why `read` turns other blanks into spaces
    // first.
    std::size_t at = 0;
    for (std::size_t word = 0; word < count; ++word) {
        at = line.find_first_not_of(' ', at);
        at = at == std::string::npos ? at : line.find(' ', at);
        if (at == std::string::npos) return {};
    }
    const std::size_t from = line.find_first_not_of(' ', at);
    if (from == std::string::npos) return {};
    return line.substr(from, line.find_last_not_of(' ') + 1 - from);
}

// --- Text values of the store, in double quotes with \" \\ and \n escaped ---

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // A raw newline would end the record in the middle of its value, so it is written as a
        // backslash and an n.
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

// The reverse of `quoted`, and strict about it: a bare quote inside the text or an unknown escape
// makes the whole value invalid.
std::optional<std::string> unquoted(const std::string& text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return std::nullopt;
        if (c == '\\') {
            // An escape needs a character before the closing quote. In the four characters `"a\"`
            // the backslash is at index 2, and 2 + 2 reaches the size, so the last quote cannot
            // serve as both escaped character and end.
            if (i + 2 >= text.size()) return std::nullopt;
            c = text[++i];
            if (c == 'n') c = '\n';
            else if (c != '"' && c != '\\') return std::nullopt;
        }
        out += c;
    }
    return out;
}

// --- Writing ---

void writeStart(std::ostream& out, const ReplayStart& start) {
    switch (start.where) {
        case ReplayStart::Where::Play: out << "start play " << start.chapter << ' ' << start.level << '\n'; break;
        case ReplayStart::Where::Title: out << "start title\n"; break;
        case ReplayStart::Where::Scene:
            out << "start scene " << start.scene << ' ' << start.chapter << ' ' << start.level << '\n';
            break;
    }
}

// Numbers stand bare and texts in quotes, which lets `readStore` tell the number 5 from the text
// "5".
void writeStore(std::ostream& out, const std::pair<std::string, engine::Settings::Value>& entry) {
    out << "store " << entry.first << ' ';
    if (const auto* number = std::get_if<long long>(&entry.second)) out << *number << '\n';
    else out << quoted(std::get<std::string>(entry.second)) << '\n';
}

void writeInput(std::ostream& out, const ReplayInput& input) {
    const engine::InputDispatcher::QueuedEvent& event = input.event;
    if (event.isKey) {
        out << "key " << input.frame << ' ';
        // The back key is written by name and not by its code; `readKey` turns the name into the
        // code again.
        if (event.id == engine::Key::Back) out << "back\n";
        else out << event.id << '\n';
        return;
    }
    out << "touch " << input.frame << ' ' << phaseName(event.phase) << ' ' << event.id << ' ' << exactText(event.point.x)
        << ' ' << exactText(event.point.y) << '\n';
}

// --- Reading, one line at a time ---

class ReplayReader {
public:
    std::optional<Replay> read(const std::string& text, std::string& error);

private:
    // "" when the line was taken in, else its fault.
    std::string readLine(const std::string& line);
    std::string readSeed(const std::vector<std::string>& words);
    std::string readFrame(const std::vector<std::string>& words);
    std::string readStart(const std::vector<std::string>& words);
    std::string readStore(const std::string& line, const std::vector<std::string>& words);
    std::string readTouch(const std::vector<std::string>& words);
    std::string readKey(const std::vector<std::string>& words);
    std::string readTurn(const std::string& line, const std::vector<std::string>& words);
    std::string readEnd(const std::vector<std::string>& words);
    std::string readBoard(const std::string& line, const std::vector<std::string>& words);
    std::string addInput(std::uint64_t frame, const engine::InputDispatcher::QueuedEvent& event);
    std::string missing() const;

    Replay replay_;
    // The replay's own fields cannot show whether a line has set them, so these flags record it,
    // both to refuse a second line and to find a missing one. The end needs no flag, being
    // optional in `Replay`. The board does, since `board none` leaves the same empty text as no
    // board line.
    bool seed_ = false;
    bool frame_ = false;
    bool start_ = false;
    bool board_ = false;
};

std::optional<Replay> ReplayReader::read(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // This must come before blanks are replaced: a carriage return left in place would become
        // a trailing space, and the first line would no longer equal the header.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A tab (or any other blank) is a space, here as in any text editor's view
        // of the file: the words of a line and the board after them are cut alike.
        std::replace_if(
            line.begin(), line.end(), [](unsigned char c) { return std::isspace(c) != 0; }, ' ');
        std::string fault;
        if (number == 1) {
            if (line != kReplayHeader)
                fault = std::string("not a replay: the first line must be \"") + kReplayHeader + "\"";
        } else {
            fault = readLine(line);
        }
        if (!fault.empty()) {
            error = "line " + std::to_string(number) + ": " + fault;
            return std::nullopt;
        }
    }
    // Only an empty text gives no line at all. A text of a single newline has one empty line and
    // fails on the header instead.
    if (number == 0) {
        error = "line 1: the file is empty";
        return std::nullopt;
    }
    // What is missing is known only after the last line, so the fault carries that line's number.
    if (const std::string fault = missing(); !fault.empty()) {
        error = "line " + std::to_string(number) + ": " + fault;
        return std::nullopt;
    }
    return replay_;
}

std::string ReplayReader::missing() const {
    if (!seed_) return "no seed line";
    if (!frame_) return "no frame line";
    if (!start_) return "no start line";
    // A replay without an end is complete, but an end line calls for a board line, even if that
    // says only `none`.
    if (replay_.end && !board_) return "the end has no board line";
    return {};
}

std::string ReplayReader::readLine(const std::string& line) {
    const std::vector<std::string> words = wordsOf(line);
    // Blank lines and those starting with # are passed over before the order checks, so they may
    // stand anywhere after the header, even behind the final board.
    if (words.empty() || words[0][0] == '#') return {};
    const std::string& what = words[0];
    if (board_) return "nothing may follow the final board";
    // This also refuses a second end line, as the check above refuses a second board.
    if (replay_.end && what != "board") return "only the final board may follow the end";
    if (what == "seed") return readSeed(words);
    if (what == "frame") return readFrame(words);
    if (what == "start") return readStart(words);
    if (what == "store") return readStore(line, words);
    if (what == "touch") return readTouch(words);
    if (what == "key") return readKey(words);
    if (what == "turn") return readTurn(line, words);
    if (what == "end") return readEnd(words);
    if (what == "board") return readBoard(line, words);
    return "unknown line \"" + what + "\"";
}

std::string ReplayReader::readSeed(const std::vector<std::string>& words) {
    if (seed_) return "a second seed line";
    const auto seed = words.size() == 2 ? host::parseWholeNumber<unsigned>(words[1]) : std::nullopt;
    if (!seed) return "seed needs one whole number from 0";
    replay_.seed = *seed;
    seed_ = true;
    return {};
}

std::string ReplayReader::readFrame(const std::vector<std::string>& words) {
    if (frame_) return "a second frame line";
    const auto width = words.size() == 3 ? host::parseWholeNumber<int>(words[1]) : std::nullopt;
    const auto height = words.size() == 3 ? host::parseWholeNumber<int>(words[2]) : std::nullopt;
    if (!width || !height || *width < 1 || *height < 1) return "frame needs WIDTH HEIGHT in pixels, both at least 1";
    replay_.frame = engine::Size(float(*width), float(*height));
    frame_ = true;
    return {};
}

std::string ReplayReader::readStart(const std::vector<std::string>& words) {
    if (start_) return "a second start line";
    ReplayStart& start = replay_.start;
    // The scene name takes up one word, so the numbers move along by one: `start play 3 12` has
    // its chapter at word 2, `start scene NAME 3 12` at word 3. The index is used only once the
    // word count has been checked.
    const std::size_t levelAt = words.size() >= 2 && words[1] == "scene" ? 3 : 2;
    if (words.size() == 2 && words[1] == "title") {
        start.where = ReplayStart::Where::Title;
    } else if ((words.size() == 4 && words[1] == "play") || (words.size() == 5 && words[1] == "scene")) {
        const auto chapter = host::parseWholeNumber<int>(words[levelAt]);
        const auto level = host::parseWholeNumber<int>(words[levelAt + 1]);
        if (!chapter || !level) return "the chapter and level of start must be whole numbers";
        if (*chapter < 1 || *chapter > kMaxChapter || *level < 1 || *level > kMaxLevel)
            return "the chapter and level of start must lie in 1.." + std::to_string(kMaxChapter) + " and 1.." +
                   std::to_string(kMaxLevel);
        start.where = words[1] == "play" ? ReplayStart::Where::Play : ReplayStart::Where::Scene;
        start.scene = words[1] == "scene" ? words[2] : "";
        start.chapter = *chapter;
        start.level = *level;
    } else {
        return "start needs \"title\", \"play CHAPTER LEVEL\" or \"scene NAME CHAPTER LEVEL\"";
    }
    start_ = true;
    return {};
}

std::string ReplayReader::readStore(const std::string& line, const std::vector<std::string>& words) {
    if (words.size() < 3) return "store needs KEY and a whole number or a \"quoted text\"";
    // The value is cut from the line and not joined from `words`, because splitting would lose
    // repeated spaces inside a quoted text.
    const std::string value = restAfterWords(line, 2);
    // Trying the number first cannot swallow a text, since a quoted value starts with a quote. A
    // repeated key is not refused; its entries are kept in file order.
    if (const auto number = host::parseWholeNumber<long long>(value)) {
        replay_.store.emplace_back(words[1], *number);
    } else if (const auto text = unquoted(value)) {
        replay_.store.emplace_back(words[1], *text);
    } else {
        return "the value of store " + words[1] + " is neither a whole number nor a \"quoted text\"";
    }
    return {};
}

std::string ReplayReader::addInput(const std::uint64_t frame, const engine::InputDispatcher::QueuedEvent& event) {
    if (frame == 0) return "frames count from 1";
    // Equal frames are allowed, so several events can share a frame and keep their file order: 5,
    // 5, 7 is taken, 7, 5 is refused. Touches and keys share this one sequence.
    if (!replay_.inputs.empty() && frame < replay_.inputs.back().frame) {
        return "frame " + std::to_string(frame) + " comes after frame " + std::to_string(replay_.inputs.back().frame);
    }
    replay_.inputs.push_back({frame, event});
    return {};
}

std::string ReplayReader::readTouch(const std::vector<std::string>& words) {
    constexpr const char* kShape = "touch needs FRAME began|moved|ended|cancelled ID X Y";
    if (words.size() != 6) return kShape;
    const auto frame = host::parseWholeNumber<std::uint64_t>(words[1]);
    const auto phase = phaseNamed(words[2]);
    const auto id = host::parseWholeNumber<int>(words[3]);
    const auto x = host::parseNumber<float>(words[4]);
    const auto y = host::parseNumber<float>(words[5]);
    // The parts are parsed without stopping at the first bad one, and any failure gives the same
    // description of the whole line.
    if (!frame || !phase || !id || !x || !y) return kShape;
    return addInput(*frame, {false, *phase, *id, engine::Vec2(*x, *y)});
}

std::string ReplayReader::readKey(const std::vector<std::string>& words) {
    constexpr const char* kShape = "key needs FRAME and back or a key code";
    if (words.size() != 3) return kShape;
    const auto frame = host::parseWholeNumber<std::uint64_t>(words[1]);
    const auto code = words[2] == "back" ? std::optional<int>(engine::Key::Back) : host::parseWholeNumber<int>(words[2]);
    if (!frame || !code) return kShape;
    // A key line carries only a frame and a code, so the phase and point are filled with fixed
    // values; `writeInput` does not write them for a key either.
    return addInput(*frame, {true, Phase::Ended, *code, {}});
}

std::string ReplayReader::readTurn(const std::string& line, const std::vector<std::string>& words) {
    // More than four words means that at least one board token follows the frame number, so a turn
    // without a board is refused.
    const auto number = words.size() > 4 ? host::parseWholeNumber<int>(words[1]) : std::nullopt;
    const auto frame = words.size() > 4 && words[2] == "frame" ? host::parseWholeNumber<std::uint64_t>(words[3])
                                                               : std::nullopt;
    if (!number || !frame) return "turn needs N frame F and the board";
    // The count of turns read so far is the number due next: after turns 0 and 1 the size is 2,
    // and only turn 2 is accepted. A gap or a repeat is therefore reported at the line where it
    // happens.
    const int expected = static_cast<int>(replay_.turns.size());
    if (*number != expected)
        return "turn " + std::to_string(*number) + " where turn " + std::to_string(expected) + " was due";
    replay_.turns.push_back({*number, *frame, restAfterWords(line, 4)});
    return {};
}

std::string ReplayReader::readEnd(const std::vector<std::string>& words) {
    const bool known = words.size() == 4 && (words[1] == "won" || words[1] == "lost" || words[1] == "none");
    // A wrong word count or outcome leaves `frames` empty, so the one check below covers every
    // misshapen end line.
    const auto frames = known && words[2] == "frames" ? host::parseWholeNumber<std::uint64_t>(words[3]) : std::nullopt;
    if (!frames) return "end needs won|lost|none frames F";
    // The end may share the frame of the last input but not come before it. Inputs are in order,
    // so comparing with the last one is enough.
    if (!replay_.inputs.empty() && *frames < replay_.inputs.back().frame) return "the end comes before the last input";
    replay_.end = ReplayEnd{words[1], *frames, {}};
    return {};
}

std::string ReplayReader::readBoard(const std::string& line, const std::vector<std::string>& words) {
    if (!replay_.end) return "the final board comes after the end line";
    if (words.size() < 2) return "board needs the board or none";
    // `board none` is stored as an empty text, which `replayEndText` writes as `none` again. Only
    // the single word counts; with more words after it, the line is kept as a board.
    replay_.end->board = words.size() == 2 && words[1] == "none" ? "" : restAfterWords(line, 1);
    board_ = true;
    return {};
}

}  // namespace

std::string replayBeginningText(const Replay& replay) {
    std::ostringstream out;
    out << kReplayHeader << '\n';
    out << "seed " << replay.seed << '\n';
    // The sides are cut to whole pixels, because `readFrame` takes only whole numbers.
    out << "frame " << int(replay.frame.width) << ' ' << int(replay.frame.height) << '\n';
    writeStart(out, replay.start);
    for (const auto& entry : replay.store) writeStore(out, entry);
    return out.str();
}

std::string replayInputLine(const ReplayInput& input) {
    std::ostringstream out;
    writeInput(out, input);
    return out.str();
}

// The board must be one line with at least one token, as `oneLineBoard` makes it from a filled
// grid. A newline in it would start a new record, and `readTurn` refuses an empty one.
std::string replayTurnLine(const ReplayTurn& turn) {
    return "turn " + std::to_string(turn.number) + " frame " + std::to_string(turn.frame) + ' ' + turn.board + '\n';
}

// The end and board lines are written together, since the reader does not accept an end without
// its board.
std::string replayEndText(const ReplayEnd& end) {
    return "end " + end.outcome + " frames " + std::to_string(end.frames) + "\nboard " +
           (end.board.empty() ? "none" : end.board) + '\n';
}

// All inputs come before all turns here. The reader checks inputs only against inputs and turns
// only against turns, so lines mixed in order of play read back to the same replay.
std::string writeReplay(const Replay& replay) {
    std::string text = replayBeginningText(replay);
    for (const ReplayInput& input : replay.inputs) text += replayInputLine(input);
    for (const ReplayTurn& turn : replay.turns) text += replayTurnLine(turn);
    if (replay.end) text += replayEndText(*replay.end);
    return text;
}

// A reader serves one text only, as its flags and replay are not reset; each call therefore makes
// a new one.
std::optional<Replay> parseReplay(const std::string& text, std::string& error) { return ReplayReader().read(text, error); }

// Folds a grid into one line: "G   R" above ".   P" becomes "G R / . P". Padding is dropped and
// blank lines are skipped, so grids that differ only in spacing give the same text.
std::string oneLineBoard(const std::string& grid) {
    std::istringstream lines(grid);
    std::string oneLine;
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string> tokens = wordsOf(line);
        if (tokens.empty()) continue;
        if (!oneLine.empty()) oneLine += " / ";
        for (std::size_t i = 0; i < tokens.size(); ++i) oneLine += (i ? " " : "") + tokens[i];
    }
    return oneLine;
}

// Undoes `oneLineBoard`, padding to the widest token of the whole board. In "G+L R / . P" the
// width is 3, so each token but the last of its row is filled up to 4 characters, and the second
// tokens line up.
std::string boardLines(const std::string& oneLine) {
    // One row is there from the start, so that the words before the first slash have a place to
    // go.
    std::vector<std::vector<std::string>> rows(1);
    std::size_t width = 0;
    for (const std::string& word : wordsOf(oneLine)) {
        if (word == "/") {
            rows.emplace_back();
            continue;
        }
        rows.back().push_back(word);
        width = std::max(width, word.size());
    }
    std::string grid;
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            std::string token = row[i];
            if (i + 1 < row.size()) token.resize(width + 1, ' ');
            grid += token;
        }
        grid += '\n';
    }
    // The row made at the start would turn an empty board into a single newline, so that case is
    // answered apart.
    return oneLine.empty() ? std::string() : grid;
}

// Leaves `text` unchanged when the file cannot be opened. Binary mode keeps carriage returns,
// which `ReplayReader::read` strips itself.
bool readTextFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    // An empty file inserts nothing and sets the fail state of `content`, not of `in`; the text is
    // then empty and the call still succeeds.
    content << in.rdbuf();
    text = content.str();
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Buffered bytes may fail only when they are written out, so the stream is flushed before its
    // state is taken as the result. A file that could not be opened gives false here too.
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace host
