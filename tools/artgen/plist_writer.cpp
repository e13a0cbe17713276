/*
 * Builds an XML property list as text, one indented line per call. Calls append to body_ in the
 * order they are made, so a key must come directly before its value. depth_ counts the dicts and
 * arrays still open together and sets the indent; the document can be taken only once it is back
 * to zero.
 */
#include "plist_writer.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace artgen {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

// Shortest text that reads back as the same double, without locale surprises.
std::string number(double value) {
    char text[32];
    // Six digits do for 0.5, but 1234567 would become 1.23457e+06 and read back differently, so
    // the loop goes on to seven. Seventeen digits are enough for any finite double.
    for (int digits = 6; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

}  // namespace

PlistWriter::PlistWriter() {
    body_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
}

void PlistWriter::line(const std::string& content) {
    // The extra two spaces indent the outermost element inside the plist tag.
    body_ += std::string(std::size_t(depth_) * 2 + 2, ' ') + content + "\n";
}

PlistWriter& PlistWriter::beginDict() {
    line("<dict>");
    ++depth_;
    return *this;
}

PlistWriter& PlistWriter::endDict() {
    if (depth_ == 0) throw std::logic_error("artgen: plist dict closed twice");
    // Lowered before the line is written, so the closing tag lines up with its opening tag.
    --depth_;
    line("</dict>");
    return *this;
}

PlistWriter& PlistWriter::beginArray() {
    line("<array>");
    ++depth_;
    return *this;
}

PlistWriter& PlistWriter::endArray() {
    if (depth_ == 0) throw std::logic_error("artgen: plist array closed twice");
    --depth_;
    line("</array>");
    return *this;
}

PlistWriter& PlistWriter::key(const std::string& name) {
    line("<key>" + escaped(name) + "</key>");
    return *this;
}

PlistWriter& PlistWriter::string(const std::string& value) {
    line("<string>" + escaped(value) + "</string>");
    return *this;
}

PlistWriter& PlistWriter::integer(long value) {
    line("<integer>" + std::to_string(value) + "</integer>");
    return *this;
}

PlistWriter& PlistWriter::real(double value) {
    line("<real>" + number(value) + "</real>");
    return *this;
}

PlistWriter& PlistWriter::boolean(bool value) {
    line(value ? "<true/>" : "<false/>");
    return *this;
}

std::string PlistWriter::text() const {
    if (depth_ != 0) throw std::logic_error("artgen: plist left open");
    // The closing tag goes on a copy, so body_ is unchanged and the call can be repeated.
    return body_ + "</plist>\n";
}

std::string plistPoint(double x, double y) { return "{" + number(x) + "," + number(y) + "}"; }

std::string plistRect(double x, double y, double w, double h) {
    return "{" + plistPoint(x, y) + "," + plistPoint(w, h) + "}";
}

}  // namespace artgen
