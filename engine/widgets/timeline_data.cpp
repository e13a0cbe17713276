/*
 * Parses the line-based text of a timeline into its data. Each line is split into fields and
 * handed to the reader of its first word, which checks it and stores the result. The first bad
 * statement ends the parse with its line number and a message, and no partial data is returned.
 * Order matters: the header comes first, the frame count before any key, and a node before its
 * children and keys.
 */
#include "engine/widgets/timeline_data.h"

#include <algorithm>
#include <map>

#include "engine/widgets/number_text.h"

namespace engine {

namespace {

// Longer than any effect we would make: about four and a half hours at 60 fps.
constexpr int kMaxFrames = 1'000'000;
constexpr double kMaxFps = 1000;

using Tokens = std::vector<std::string_view>;

// The fields are views into the text and must not outlive it. A carriage return counts as space,
// so Windows line ends need no special care. There is no quoting, so a name cannot contain a
// space.
Tokens splitFields(std::string_view line) {
    Tokens tokens;
    std::size_t at = 0;
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (at < line.size()) {
        while (at < line.size() && isSpace(line[at])) ++at;
        const std::size_t start = at;
        while (at < line.size() && !isSpace(line[at])) ++at;
        // Trailing spaces lead here with an empty range, which must not become a field: the
        // callers read the first character of a field unchecked.
        if (at > start) tokens.push_back(line.substr(start, at - start));
    }
    return tokens;
}

// Adds or replaces the keyframe at `frame`, keeping the keys sorted.
template <class T>
void setKey(Keyframes<T>& track, int frame, T value) {
    // Finds the first key not before `frame`. With keys at 0, 10 and 20, frame 10 replaces the
    // second and frame 15 goes in before the third. Keys may therefore come in any order in the
    // file, and the later of two for the same frame wins.
    auto at = std::lower_bound(track.keys.begin(), track.keys.end(), frame,
                               [](const auto& key, int f) { return key.first < f; });
    if (at != track.keys.end() && at->first == frame) at->second = std::move(value);
    else track.keys.insert(at, {frame, std::move(value)});
}

// Good for one text only: the state builds up in the members, and read moves the data out at the
// end.
class TimelineReader {
public:
    TimelineParse read(std::string_view text) {
        int lineNumber = 0;
        // The last line needs no newline: `end` then becomes the text's size and the next start
        // lies beyond it. For "a\nb" the starts are 0, 2 and 4, and 4 ends the loop. A text ending
        // in a newline counts one more, empty line.
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            ++lineNumber;
            const Tokens tokens = splitFields(text.substr(start, end - start));
            // A # starts a comment only as the line's first field; further along it is an ordinary
            // part of the statement.
            if (!tokens.empty() && tokens[0][0] != '#' && !statement(tokens)) return failure(lineNumber);
            start = end + 1;
        }
        // What is absent shows only after the whole text, so these errors carry the number of the
        // last line. The header can be absent here only if there were no statements at all.
        if (!sawHeader_) fail("no \"csb 1\" statement");
        else if (!sawFrames_) fail("no frames statement");
        if (!error_.empty()) return failure(lineNumber);
        return TimelineParse{std::move(data_), 0, ""};
    }

private:
    TimelineParse failure(int lineNumber) const { return TimelineParse{std::nullopt, lineNumber, error_}; }

    // Returns false so that a reader can record its message and give up in one return.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    bool statement(const Tokens& tokens) {
        if (!sawHeader_) {
            if (tokens.size() != 2 || tokens[0] != "csb" || tokens[1] != "1")
                return fail("the first statement must be \"csb 1\"");
            sawHeader_ = true;
            return true;
        }
        // The header is accepted only once; a second "csb" ends up as an unknown statement.
        const std::string_view word = tokens[0];
        if (word == "frames") return readFrames(tokens);
        if (word == "fps") return readFps(tokens);
        if (word == "node") return readNode(tokens);
        if (word == "key") return readKey(tokens);
        return fail("unknown statement " + std::string(word));
    }

    bool readFrames(const Tokens& tokens) {
        // A wrong number of fields is treated like an unreadable number, so one test covers both.
        // A count of 0 is allowed, but then no key fits.
        const std::optional<int> count = tokens.size() == 2 ? parseInt(tokens[1]) : std::nullopt;
        if (!count || *count < 0 || *count > kMaxFrames) return fail("frames needs a count from 0 to 1000000");
        // Keys are checked against the count as they are read, so it must not change afterwards.
        if (sawFrames_) return fail("second frames statement");
        sawFrames_ = true;
        data_.frameCount = *count;
        return true;
    }

    bool readFps(const Tokens& tokens) {
        const std::optional<float> fps = tokens.size() == 2 ? parseFloat(tokens[1]) : std::nullopt;
        if (!fps || *fps <= 0 || *fps > kMaxFps) return fail("fps needs a rate above 0 and at most 1000");
        // Unlike frames, this may be repeated, and the last rate holds.
        data_.fps = *fps;
        return true;
    }

    bool readNode(const Tokens& tokens) {
        if (tokens.size() < 4 || tokens.size() > 5) return fail("node needs a name, a parent, a kind and a source");
        TimelineNodeDef node;
        node.name = std::string(tokens[1]);
        // "-" is reserved because it stands for "no parent" in the next field.
        if (node.name == "-" || byName_.count(node.name)) return fail("node name " + node.name + " is taken");
        if (tokens[2] != "-") {
            // Looking only among earlier nodes rules out cycles and gives each parent a lower
            // index than its children, which lets the tree be built in one pass.
            const auto parent = byName_.find(std::string(tokens[2]));
            if (parent == byName_.end()) return fail("parent " + std::string(tokens[2]) + " is not declared above");
            node.parent = parent->second;
        }
        if (!readKind(tokens, node)) return false;
        // Taken before the node is appended, so the size is the index it is about to get: the
        // third node gets 2.
        byName_[node.name] = int(data_.nodes.size());
        data_.nodes.push_back(std::move(node));
        return true;
    }

    bool readKind(const Tokens& tokens, TimelineNodeDef& node) {
        const std::string_view kind = tokens[3];
        const bool hasSource = tokens.size() == 5;
        // "empty" leaves the definition's initial kind and takes no source; the other two kinds
        // require one.
        if (kind == "empty" && !hasSource) return true;
        if ((kind == "frame" || kind == "file") && hasSource) {
            node.kind = kind == "frame" ? TimelineNodeDef::Kind::Frame : TimelineNodeDef::Kind::File;
            node.source = std::string(tokens[4]);
            return true;
        }
        return fail("node kind must be \"empty\", or \"frame\" or \"file\" with a source");
    }

    bool readKey(const Tokens& tokens) {
        if (!sawFrames_) return fail("key before the frames statement");
        if (tokens.size() < 5) return fail("key needs a node, a frame, a property and values");
        const auto node = byName_.find(std::string(tokens[1]));
        if (node == byName_.end()) return fail("key for undeclared node " + std::string(tokens[1]));
        const std::optional<int> frame = parseInt(tokens[2]);
        // Frames count from 0: with 60 frames the last valid key is at 59.
        if (!frame || *frame < 0 || *frame >= data_.frameCount) return fail("key frame outside the timeline");
        // The fields after the property: "key star 10 position 5 7" leaves "5" and "7". The size
        // check above ensures at least one.
        const Tokens values(tokens.begin() + 4, tokens.end());
        return readProperty(tokens[3], values, *frame, data_.nodes[std::size_t(node->second)]);
    }

    bool readProperty(std::string_view property, const Tokens& values, int frame, TimelineNodeDef& node) {
        if (property == "position") return readPair(values, false, node.position, frame);
        if (property == "scale") return readPair(values, true, node.scale, frame);
        if (property == "rotation") return readSingle(values, -1e9f, 1e9f, node.rotation, frame);
        if (property == "opacity") return readSingle(values, 0, 255, node.opacity, frame);
        if (property == "visible") return readVisible(values, node, frame);
        if (property == "frame") return readFrameName(values, node, frame);
        return fail("unknown key property " + std::string(property));
    }

    bool readPair(const Tokens& values, bool secondOptional, Keyframes<Vec2>& track, int frame) {
        // Scale may give one number for both axes, so "1.5" becomes (1.5, 1.5); position needs
        // both. The count is checked before the values are indexed.
        const bool countFits = values.size() == 2 || (secondOptional && values.size() == 1);
        const std::optional<float> x = countFits ? parseFloat(values[0]) : std::nullopt;
        const std::optional<float> y = values.size() == 2 ? parseFloat(values[1]) : x;
        if (!x || !y) return fail("key needs two numbers");
        setKey(track, frame, Vec2(*x, *y));
        return true;
    }

    bool readSingle(const Tokens& values, float low, float high, Keyframes<float>& track, int frame) {
        const std::optional<float> value = values.size() == 1 ? parseFloat(values[0]) : std::nullopt;
        // Both limits are allowed values, so an opacity of 0 or 255 passes.
        if (!value || *value < low || *value > high) return fail("key needs one number in range");
        setKey(track, frame, *value);
        return true;
    }

    bool readVisible(const Tokens& values, TimelineNodeDef& node, int frame) {
        // Compared as text, so "true" or "1.0" is refused.
        if (values.size() != 1 || (values[0] != "0" && values[0] != "1")) return fail("visible key needs 0 or 1");
        setKey(node.visible, frame, values[0] == "1");
        return true;
    }

    bool readFrameName(const Tokens& values, TimelineNodeDef& node, int frame) {
        if (values.size() != 1) return fail("frame key needs one sprite frame name");
        // An empty node is built as a plain node, which cannot show a sprite frame. A node made
        // from a picture file may have frame keys.
        if (node.kind == TimelineNodeDef::Kind::Empty) return fail("frame key on a node that is no sprite");
        setKey(node.frame, frame, std::string(values[0]));
        return true;
    }

    TimelineData data_;
    // Node name to its index in data_.nodes; an index stays right when the vector grows, where a
    // pointer would not.
    std::map<std::string, int> byName_;
    bool sawHeader_ = false;
    bool sawFrames_ = false;
    std::string error_;
};

}  // namespace

TimelineParse parseTimeline(std::string_view text) { return TimelineReader().read(text); }

}  // namespace engine
