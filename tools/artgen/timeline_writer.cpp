/*
 * Collects a timeline as finished text lines, one list for nodes and one for keyframes, and joins
 * them under a header on request. The property setters format their values and pass through one
 * function that checks the frame before storing the line. Calls return the writer so they can be
 * chained, and keyframes keep call order because nothing sorts or merges them.
 */
#include "timeline_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace artgen {

namespace {

// Two decimals are plenty for units and degrees; no locale, no exponent.
std::string number(double value) {
    char text[32];
    // Values that would round to zero become plain 0, since -0.004 would otherwise print as
    // "-0.00" and end up as "-0".
    std::snprintf(text, sizeof text, "%.2f", std::abs(value) < 0.005 ? 0.0 : value);
    std::string out(text);
    while (out.back() == '0') out.pop_back();
    // The zero stripping stops at the point, so 100.00 becomes "100." and then "100", while 1.50
    // becomes "1.5".
    if (out.back() == '.') out.pop_back();
    return out;
}

}  // namespace

TimelineWriter::TimelineWriter(int frameCount, int fps) : frameCount_(frameCount), fps_(fps) {
    if (frameCount <= 0) throw std::invalid_argument("artgen: a timeline needs frames");
}

TimelineWriter& TimelineWriter::sprite(const std::string& name, const std::string& frame, const std::string& parent) {
    nodes_.push_back("node " + name + " " + parent + " frame " + frame);
    return *this;
}

TimelineWriter& TimelineWriter::group(const std::string& name, const std::string& parent) {
    nodes_.push_back("node " + name + " " + parent + " empty");
    return *this;
}

TimelineWriter& TimelineWriter::key(const std::string& node, int frame, const std::string& property,
                                    const std::string& values) {
    // With 30 frames the last valid key is 29; a rejected key leaves the list unchanged.
    if (frame < 0 || frame >= frameCount_)
        throw std::out_of_range("artgen: keyframe " + std::to_string(frame) + " of " + node + " is outside the timeline");
    // Spaces separate the fields and nothing is quoted, so a node name must not contain one.
    keys_.push_back("key " + node + " " + std::to_string(frame) + " " + property + " " + values);
    return *this;
}

TimelineWriter& TimelineWriter::position(const std::string& node, int frame, double x, double y) {
    return key(node, frame, "position", number(x) + " " + number(y));
}

TimelineWriter& TimelineWriter::scale(const std::string& node, int frame, double both) {
    return key(node, frame, "scale", number(both));
}

TimelineWriter& TimelineWriter::scale(const std::string& node, int frame, double x, double y) {
    return key(node, frame, "scale", number(x) + " " + number(y));
}

TimelineWriter& TimelineWriter::rotation(const std::string& node, int frame, double degrees) {
    return key(node, frame, "rotation", number(degrees));
}

TimelineWriter& TimelineWriter::opacity(const std::string& node, int frame, double value) {
    return key(node, frame, "opacity", number(std::clamp(value, 0.0, 255.0)));
}

TimelineWriter& TimelineWriter::visible(const std::string& node, int frame, bool shown) {
    return key(node, frame, "visible", shown ? "1" : "0");
}

std::string TimelineWriter::text() const {
    std::string out = "csb 1\nframes " + std::to_string(frameCount_) + "\nfps " + std::to_string(fps_) + "\n";
    // Nodes precede all keys, however the calls were interleaved.
    for (const std::string& line : nodes_) out += line + "\n";
    for (const std::string& line : keys_) out += line + "\n";
    return out;
}

}  // namespace artgen
