#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// What one look at a file tells: enough to know a cached reading of it still holds.
struct FileStatus {
    std::uintmax_t size = 0;
    std::int64_t written = 0;  // last write time, in nanoseconds
};

// The status of the regular file at `path` (links followed), in a single
// call to the file system; nullopt when there is none or it cannot be asked.
std::optional<FileStatus> regularFileStatus(const std::string& path);

}  // namespace engine
