/*
 * Builds JSON text by appending to one string as the calls come in. A stack with one flag per open
 * container decides where commas go, and a second flag marks that a key has just been written and
 * its value must follow without one. The caller has to pair each begin with its end and give a key
 * before each value inside an object.
 */
#include "lab/json.h"

#include <cstdio>

namespace lab {

namespace {

void appendEscaped(std::string& out, const std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

// Runs before each key and value. A value after a key gets no comma, as the key has already
// settled it; at the top level there is no container and nothing to separate.
void JsonWriter::beforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (empty_.empty()) return;
    if (!empty_.back()) text_ += ", ";
    empty_.back() = false;
}

void JsonWriter::open(const char bracket) {
    // The separator belongs to the enclosing container, so it is settled before the new one is
    // pushed.
    beforeValue();
    text_ += bracket;
    empty_.push_back(true);
}

void JsonWriter::close(const char bracket) {
    text_ += bracket;
    // Drops the closed container's flag, so the enclosing one is current again; it must not be
    // called with nothing open.
    empty_.pop_back();
}

JsonWriter& JsonWriter::beginObject() {
    open('{');
    return *this;
}

JsonWriter& JsonWriter::endObject() {
    close('}');
    return *this;
}

JsonWriter& JsonWriter::beginArray() {
    open('[');
    return *this;
}

JsonWriter& JsonWriter::endArray() {
    close(']');
    return *this;
}

JsonWriter& JsonWriter::key(const std::string_view name) {
    beforeValue();
    appendEscaped(text_, name);
    text_ += ": ";
    afterKey_ = true;
    return *this;
}

JsonWriter& JsonWriter::number(const int value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::number(const long value) {
    beforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonWriter& JsonWriter::decimal(const double value, const int digits) {
    beforeValue();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    text_ += buffer;
    return *this;
}

JsonWriter& JsonWriter::boolean(const bool value) {
    beforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonWriter& JsonWriter::null() {
    beforeValue();
    text_ += "null";
    return *this;
}

JsonWriter& JsonWriter::string(const std::string_view value) {
    beforeValue();
    appendEscaped(text_, value);
    return *this;
}

JsonWriter& JsonWriter::numbers(const std::vector<int>& values) {
    beginArray();
    for (const int value : values) number(value);
    return endArray();
}

}  // namespace lab
