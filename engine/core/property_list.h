#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// One value of an XML property list: dict, array, string, number or bool.
// Sprite sheets and particle files are read through it.
class PlistValue {
public:
    enum class Kind { Dict, Array, String, Number, Bool };

    Kind kind() const { return kind_; }
    bool isDict() const { return kind_ == Kind::Dict; }

    // Dict entries in file order; null when the key is absent or this is no dict.
    const PlistValue* find(const std::string& key) const;
    const std::vector<std::pair<std::string, PlistValue>>& entries() const { return entries_; }
    const std::vector<PlistValue>& items() const { return items_; }

    // Conversions: numbers and numeric strings convert both ways; bools read as 0/1.
    std::string asString() const;
    double asNumber(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    // Typed lookups with a fallback for an absent key.
    std::string stringAt(const std::string& key, const std::string& fallback = "") const;
    double numberAt(const std::string& key, double fallback = 0) const;
    bool boolAt(const std::string& key, bool fallback = false) const;

    static PlistValue makeDict(std::vector<std::pair<std::string, PlistValue>> entries);
    static PlistValue makeArray(std::vector<PlistValue> items);
    static PlistValue makeString(std::string text);
    static PlistValue makeNumber(double number);
    static PlistValue makeBool(bool value);

private:
    Kind kind_ = Kind::String;
    std::string text_;
    double number_ = 0;
    bool flag_ = false;
    std::vector<std::pair<std::string, PlistValue>> entries_;
    std::vector<PlistValue> items_;
};

// Parses the XML text of a property list; empty when it is not one.
std::optional<PlistValue> parsePropertyList(const std::string& xml);

// Sheet notation: "{x,y}" and "{{x,y},{w,h}}"; empty when the text does not fit.
std::optional<Vec2> parsePlistPoint(const std::string& text);
std::optional<Rect> parsePlistRect(const std::string& text);

}  // namespace engine
