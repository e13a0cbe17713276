/*
 * Resolves asset names to regular files and reads them whole; readText finds its file through
 * fullPath, so both follow the same search order.
 */
#include "engine/services/files.h"

#include <filesystem>
#include <fstream>
#include <sstream>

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
    // An absolute name skips the search folders. Passing the error code keeps a failed lookup from
    // throwing, so it counts as no match.
    if (asGiven.is_absolute()) return fs::is_regular_file(asGiven, ec) ? name : std::string();
    for (const std::string& root : searchPaths_) {
        const fs::path candidate = fs::path(root) / asGiven;
        if (fs::is_regular_file(candidate, ec)) return candidate.string();
    }
    return {};
}

std::string Files::readText(const std::string& name) const {
    const std::string path = fullPath(name);
    if (path.empty()) return {};
    // Binary mode keeps line endings as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

}  // namespace engine
