#include "engine/backend/posix/file_status.h"

#include <sys/stat.h>

namespace engine {

std::optional<FileStatus> regularFileStatus(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    const std::int64_t seconds = status.st_mtim.tv_sec;
    return FileStatus{static_cast<std::uintmax_t>(status.st_size), seconds * 1000000000 + status.st_mtim.tv_nsec};
}

}  // namespace engine
