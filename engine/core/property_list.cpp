/*
 * Turns property list XML into a tree of PlistValue objects and reads typed values back out of it.
 * Parsing recurses from readValue into readDict and readArray, and one bad element makes the whole
 * parse return nullopt instead of a partial tree. Reading is lenient by contrast: the as and at
 * methods convert between kinds or use the caller's fallback. Points and rectangles are stored as
 * plain strings and need a second step through parsePlistPoint or parsePlistRect.
 */
#include "engine/core/property_list.h"

#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace engine {

// --- values ---

const PlistValue* PlistValue::find(const std::string& key) const {
    // Searches linearly in document order, so the first of two equal keys wins.
    for (const auto& [name, value] : entries_)
        if (name == key) return &value;
    return nullptr;
}

std::string PlistValue::asString() const {
    switch (kind_) {
        case Kind::String: return text_;
        case Kind::Bool: return flag_ ? "true" : "false";
        case Kind::Number: {
            // The range test must come before the cast, since converting a double that does not
            // fit long long is undefined; NaN fails it too. Thus 3.0 becomes "3", while 2.5
            // becomes "2.500000".
            const bool whole = number_ > -1e15 && number_ < 1e15 && number_ == double(static_cast<long long>(number_));
            return whole ? std::to_string(static_cast<long long>(number_)) : std::to_string(number_);
        }
        default: return {};
    }
}

double PlistValue::asNumber(double fallback) const {
    switch (kind_) {
        case Kind::Number: return number_;
        case Kind::Bool: return flag_ ? 1 : 0;
        case Kind::String: {
            char* end = nullptr;
            const double value = std::strtod(text_.c_str(), &end);
            // Only a text without a leading number gives the fallback: "12px" reads as 12, "px"
            // and an empty string do not convert.
            return end == text_.c_str() ? fallback : value;
        }
        default: return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (kind_) {
        case Kind::Bool: return flag_;
        case Kind::Number: return number_ != 0;
        // The match is exact, and any other text is false, not the fallback.
        case Kind::String: return text_ == "true" || text_ == "1" || text_ == "YES";
        default: return fallback;
    }
}

std::string PlistValue::stringAt(const std::string& key, const std::string& fallback) const {
    const PlistValue* value = find(key);
    // The fallback covers only a missing key; a dict or array stored under the key yields an empty
    // string.
    return value ? value->asString() : fallback;
}

double PlistValue::numberAt(const std::string& key, double fallback) const {
    const PlistValue* value = find(key);
    // Here the fallback serves twice, for a missing key and for a value that has no numeric
    // reading.
    return value ? value->asNumber(fallback) : fallback;
}

bool PlistValue::boolAt(const std::string& key, bool fallback) const {
    const PlistValue* value = find(key);
    return value ? value->asBool(fallback) : fallback;
}

// Like the other factories, sets kind_ together with the one field that the accessors read for
// that kind.
PlistValue PlistValue::makeDict(std::vector<std::pair<std::string, PlistValue>> entries) {
    PlistValue value;
    value.kind_ = Kind::Dict;
    value.entries_ = std::move(entries);
    return value;
}

PlistValue PlistValue::makeArray(std::vector<PlistValue> items) {
    PlistValue value;
    value.kind_ = Kind::Array;
    value.items_ = std::move(items);
    return value;
}

PlistValue PlistValue::makeString(std::string text) {
    PlistValue value;
    value.kind_ = Kind::String;
    value.text_ = std::move(text);
    return value;
}

PlistValue PlistValue::makeNumber(double number) {
    PlistValue value;
    value.kind_ = Kind::Number;
    value.number_ = number;
    return value;
}

PlistValue PlistValue::makeBool(bool flag) {
    PlistValue value;
    value.kind_ = Kind::Bool;
    value.flag_ = flag;
    return value;
}

// --- parsing ---

namespace {

// Declared ahead because dicts and arrays contain values, which may again be dicts or arrays.
std::optional<PlistValue> readValue(const pugi::xml_node& node);

std::optional<PlistValue> readDict(const pugi::xml_node& node) {
    std::vector<std::pair<std::string, PlistValue>> entries;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        // Elements must alternate between key and value, so anything else in a key's place rejects
        // the dict.
        if (std::strcmp(child.name(), "key") != 0) return std::nullopt;
        pugi::xml_node valueNode = child.next_sibling();
        while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
        if (!valueNode) return std::nullopt;
        auto value = readValue(valueNode);
        if (!value) return std::nullopt;
        entries.emplace_back(child.child_value(), std::move(*value));
        // Steps onto the value so that the loop's next_sibling reaches the following key;
        // otherwise the value itself would be taken for a key and rejected.
        child = valueNode;
    }
    return PlistValue::makeDict(std::move(entries));
}

std::optional<PlistValue> readArray(const pugi::xml_node& node) {
    std::vector<PlistValue> items;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        auto value = readValue(child);
        if (!value) return std::nullopt;
        items.push_back(std::move(*value));
    }
    return PlistValue::makeArray(std::move(items));
}

std::optional<PlistValue> readValue(const pugi::xml_node& node) {
    const std::string name = node.name();
    if (name == "dict") return readDict(node);
    if (name == "array") return readArray(node);
    // Dates and data keep their raw element text, with no decoding.
    if (name == "string" || name == "date" || name == "data") return PlistValue::makeString(node.child_value());
    if (name == "integer" || name == "real") {
        const char* text = node.child_value();
        char* end = nullptr;
        const double number = std::strtod(text, &end);
        // An empty or non-numeric element is an error here, unlike in asNumber, where a fallback
        // exists.
        if (end == text) return std::nullopt;
        return PlistValue::makeNumber(number);
    }
    if (name == "true") return PlistValue::makeBool(true);
    if (name == "false") return PlistValue::makeBool(false);
    // An unknown tag fails, which also catches two keys in a row, as the second is read as a
    // value.
    return std::nullopt;
}

// Every number in `text`, in order ("{{1,2},{3,4}}" → 1 2 3 4).
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> numbers;
    const char* at = text.c_str();
    // Testing for the terminator first is essential, because strchr also finds the closing zero of
    // its search string.
    while (*at) {
        if (std::strchr("+-.0123456789", *at)) {
            char* end = nullptr;
            const float value = std::strtof(at, &end);
            // A sign or dot without digits consumes nothing, so this return also prevents an
            // endless loop. Any failure gives an empty list, which the callers reject by its size.
            if (end == at) return {};
            numbers.push_back(value);
            at = end;
        } else if (std::strchr("{}, \t", *at)) {
            ++at;
        } else {
            return {};
        }
    }
    return numbers;
}

}  // namespace

std::optional<PlistValue> parsePropertyList(const std::string& xml) {
    pugi::xml_document document;
    // The document lives only for this call, which works because the values copy their text out of
    // it.
    if (!document.load_buffer(xml.data(), xml.size())) return std::nullopt;
    const pugi::xml_node root = document.child("plist");
    if (!root) return std::nullopt;
    // Only the first element below the root counts, and a root without one gives nullopt.
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return readValue(child);
    return std::nullopt;
}

std::optional<Vec2> parsePlistPoint(const std::string& text) {
    const auto numbers = numbersIn(text);
    // The count must match exactly: "{10,20}" gives (10, 20), while one or three numbers give
    // nullopt.
    if (numbers.size() != 2) return std::nullopt;
    return Vec2(numbers[0], numbers[1]);
}

std::optional<Rect> parsePlistRect(const std::string& text) {
    const auto numbers = numbersIn(text);
    if (numbers.size() != 4) return std::nullopt;
    // The order is x, y, width, height, so "{{1,2},{3,4}}" is a 3 by 4 rectangle at (1, 2).
    return Rect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

}  // namespace engine
