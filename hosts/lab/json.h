#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lab {

// Writes one JSON value on one line, keys in the order they are given:
// {"a": 1, "b": [2, 3]}.
class JsonWriter {
public:
    JsonWriter& beginObject();
    JsonWriter& endObject();
    JsonWriter& beginArray();
    JsonWriter& endArray();
    JsonWriter& key(std::string_view name);

    JsonWriter& number(int value);
    JsonWriter& number(long value);
    // A fraction with `digits` places after the point.
    JsonWriter& decimal(double value, int digits);
    JsonWriter& boolean(bool value);
    JsonWriter& string(std::string_view value);
    JsonWriter& numbers(const std::vector<int>& values);
    JsonWriter& null();

    const std::string& text() const { return text_; }

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);

    std::string text_;
    std::vector<bool> empty_;  // per open container: nothing written in it yet
    bool afterKey_ = false;
};

}  // namespace lab
