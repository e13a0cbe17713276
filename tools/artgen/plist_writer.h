#pragma once

#include <string>

namespace artgen {

// Writes the XML property lists the engine reads (sprite sheets, particle files).
// Open a dict or array, add keys and values, close it; text() gives the document.
class PlistWriter {
public:
    PlistWriter();

    PlistWriter& beginDict();
    PlistWriter& endDict();
    PlistWriter& beginArray();
    PlistWriter& endArray();
    PlistWriter& key(const std::string& name);
    PlistWriter& string(const std::string& value);
    PlistWriter& integer(long value);
    PlistWriter& real(double value);
    PlistWriter& boolean(bool value);

    // The finished document; every dict and array must be closed.
    std::string text() const;

private:
    void line(const std::string& content);
    std::string body_;
    int depth_ = 0;
};

// "{x,y}" and "{{x,y},{w,h}}" as sheets write them.
std::string plistPoint(double x, double y);
std::string plistRect(double x, double y, double w, double h);

}  // namespace artgen
