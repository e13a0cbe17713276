/*
 * Formats a printf-style line and passes it to the installed sink, or to standard error when there
 * is none. The sink, the listened flag and a reusable line buffer live in one shared state that
 * log reads and setLogSink changes. LogCapture is built on setLogSink: it swaps its own sink in
 * and later puts the old one back.
 */
#include "engine/services/log.h"

#include <cstdarg>
#include <cstdio>

namespace engine {

namespace {

constexpr std::size_t kShortLine = 256;

struct LogState {
    LogSink sink;
    bool listened = true;
    int depth = 0;     // a sink that logs gets a line of its own
    std::string line;  // keeps its room from line to line
};

LogState& state() {
    static LogState instance;
    return instance;
}

bool discards(const LogSink& sink) {
    using Plain = void (*)(const std::string&);
    // target finds only a plain function pointer, so a lambda that wraps discardLogLine still
    // counts as a listener.
    const Plain* plain = sink.target<Plain>();
    return plain && *plain == &discardLogLine;
}

__attribute__((format(printf, 2, 0))) void formatLine(std::string& line, const char* format, va_list args) {
    va_list copy;
    // vsnprintf uses up its argument list, so the first try runs on a copy and leaves args for a
    // second pass.
    va_copy(copy, args);
    char shortLine[kShortLine];
    const int length = std::vsnprintf(shortLine, sizeof shortLine, format, copy);
    va_end(copy);
    if (length <= 0) {
        line.clear();
    } else if (static_cast<std::size_t>(length) < sizeof shortLine) {
        line.assign(shortLine, static_cast<std::size_t>(length));
    } else {
        line.resize(static_cast<std::size_t>(length));
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
}

void deliver(const LogState& current, const std::string& line) {
    if (current.sink) {
        current.sink(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void discardLogLine(const std::string&) {}

bool isLogListened() { return state().listened; }

void log(const char* format, ...) {
    LogState& current = state();
    if (!current.listened) return;
    std::string nested;
    // The outer sink may still be reading the shared buffer, so a nested call must not write to
    // it.
    std::string& line = current.depth == 0 ? current.line : nested;
    va_list args;
    va_start(args, format);
    formatLine(line, format, args);
    va_end(args);
    ++current.depth;
    deliver(current, line);
    --current.depth;
}

LogSink setLogSink(LogSink sink) {
    LogState& current = state();
    // This has to look at the sink before it is moved away below.
    current.listened = !discards(sink);
    LogSink previous = std::move(current.sink);
    current.sink = std::move(sink);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so nested captures must end in the reverse order of
    // their creation.
    previous_ = setLogSink([this](const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() { setLogSink(std::move(previous_)); }

bool LogCapture::contains(const std::string& text) const {
    for (const std::string& line : lines_) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace engine
