#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// printf-style log lines. Without a sink they go to standard error; the lab and
// the tests install their own sinks.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Installs `sink` (null restores standard error) and returns the previous one.
// A sink gets a line it must copy to keep: the buffer is reused.
LogSink setLogSink(LogSink sink);

// The sink that keeps nothing. While it is installed nobody listens, and a log
// call returns before formatting anything.
void discardLogLine(const std::string& line);
bool isLogListened();

// Collects every line logged while it lives; restores the previous sink after.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& text) const;  // some line contains `text`
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    LogSink previous_;
};

}  // namespace engine
