#include "engine/services/files.h"

#include <cstdio>
#include <filesystem>

namespace engine {

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

std::string Files::fullPath(const std::string& name) const {
    if (name.empty()) return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path asGiven(name);
    if (asGiven.is_absolute()) return fs::is_regular_file(asGiven, ec) ? name : std::string();
    for (const std::string& root : searchPaths_) {
        const fs::path candidate = fs::path(root) / asGiven;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::optional<FileStamp> Files::stamp(const std::string& name) const {
    std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code sizeError, timeError;
    const std::uintmax_t size = fs::file_size(path, sizeError);
    const fs::file_time_type written = fs::last_write_time(path, timeError);
    if (sizeError || timeError) return std::nullopt;
    return FileStamp{std::move(path), size, std::int64_t(written.time_since_epoch().count())};
}

std::string Files::readText(const std::string& name) const { return tryRead(name).value_or(std::string()); }

// C streams, since they tell a read error from the end of the file.
std::optional<std::string> Files::tryRead(const std::string& name) const {
    const std::string path = fullPath(name);
    if (path.empty()) return std::nullopt;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return std::nullopt;
    std::string contents;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) contents.append(chunk, got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) return std::nullopt;
    return contents;
}

}  // namespace engine
