/*
 * Turns a reference made inside one asset into a name Files can find; the result is still such a
 * name, not the resolved full path.
 */
#include "engine/widgets/asset_path.h"

#include "engine/services/files.h"

namespace engine {

std::string siblingAsset(const std::string& file, const std::string& name) {
    if (name.empty()) return "";
    const std::size_t slash = file.find_last_of('/');
    if (slash != std::string::npos) {
        std::string beside = file.substr(0, slash + 1) + name;
        if (Files::instance().exists(beside)) return beside;
    }
    return Files::instance().exists(name) ? name : "";
}

}  // namespace engine
