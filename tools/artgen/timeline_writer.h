#pragma once

#include <string>
#include <vector>

namespace artgen {

// Builds the text of a timeline file (.csb): nodes under the loaded root and
// their keyframes, in the engine's own format. Frames run 0 .. count-1.
class TimelineWriter {
public:
    explicit TimelineWriter(int frameCount, int fps = 60);

    int lastFrame() const { return frameCount_ - 1; }

    // A sprite showing sprite frame `frame`, under `parent` ("-" for the root).
    TimelineWriter& sprite(const std::string& name, const std::string& frame, const std::string& parent = "-");
    TimelineWriter& group(const std::string& name, const std::string& parent = "-");

    TimelineWriter& position(const std::string& node, int frame, double x, double y);
    TimelineWriter& scale(const std::string& node, int frame, double both);
    TimelineWriter& scale(const std::string& node, int frame, double x, double y);
    TimelineWriter& rotation(const std::string& node, int frame, double degrees);
    TimelineWriter& opacity(const std::string& node, int frame, double value);
    TimelineWriter& visible(const std::string& node, int frame, bool shown);

    std::string text() const;

private:
    TimelineWriter& key(const std::string& node, int frame, const std::string& property, const std::string& values);

    int frameCount_;
    int fps_;
    std::vector<std::string> nodes_;
    std::vector<std::string> keys_;
};

}  // namespace artgen
