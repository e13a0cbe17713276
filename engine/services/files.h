#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Asset access by names relative to the asset root. The game never touches the
// file system itself: a missing asset reads as an empty string.
// Where a file is and how it was when looked at: a cached reading of it holds
// while its stamp stays the same.
struct FileStamp {
    std::string path;
    std::uintmax_t size = 0;
    std::int64_t written = 0;  // last write time, in nanoseconds
    bool operator==(const FileStamp&) const = default;
};

class Files {
public:
    static Files& instance();

    // Folders searched in order for every relative name.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Full path of the first match, or "" when no folder holds the name.
    std::string fullPath(const std::string& name) const;
    bool exists(const std::string& name) const { return !fullPath(name).empty(); }
    // Whole file contents as bytes; "" when missing or unreadable.
    std::string readText(const std::string& name) const;
    // The contents, or nullopt when the file is missing or cannot be read whole
    // (no permission, a read error): what tells an empty file from a lost one.
    std::optional<std::string> tryRead(const std::string& name) const;
    // The stamp of the file `name` finds, or nullopt when there is none.
    std::optional<FileStamp> stamp(const std::string& name) const;

private:
    std::vector<std::string> searchPaths_;
};

}  // namespace engine
