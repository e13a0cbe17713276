#include "engine/services/files.h"

#include <cstdio>

#include "engine/backend/posix/file_status.h"

namespace engine {

Files& Files::instance() {
    static Files files;
    return files;
}

void Files::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

namespace {

// A relative name under a search folder, joined the way a path joins them.
std::string under(const std::string& root, const std::string& name) {
    if (root.empty() || root.back() == '/') return root + name;
    return root + '/' + name;
}

}  // namespace

// A single look per folder tried: the look that finds the file also tells its
// size and write time, which every level start asks of each of its pictures.
std::optional<FileStamp> Files::stamp(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    const auto stampOf = [](std::string path) -> std::optional<FileStamp> {
        const std::optional<FileStatus> status = regularFileStatus(path);
        if (!status) return std::nullopt;
        return FileStamp{std::move(path), status->size, status->written};
    };
    if (name.front() == '/') return stampOf(name);
    for (const std::string& root : searchPaths_) {
        if (std::optional<FileStamp> found = stampOf(under(root, name))) return found;
    }
    return std::nullopt;
}

std::string Files::fullPath(const std::string& name) const {
    std::optional<FileStamp> found = stamp(name);
    return found ? std::move(found->path) : std::string();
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
