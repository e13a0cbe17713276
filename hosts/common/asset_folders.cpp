#include "common/asset_folders.h"

#include <filesystem>

namespace host {

std::vector<std::string> defaultAssetFolders() {
    std::vector<std::string> folders;
    for (const char* folder : {GLIMMORA_BUILD_ASSETS, GLIMMORA_SOURCE_ASSETS}) {
        std::error_code error;
        if (std::filesystem::is_directory(folder, error)) folders.emplace_back(folder);
    }
    return folders;
}

std::vector<std::string> assetFolders(const std::string& assetsOption) {
    if (assetsOption.empty()) return defaultAssetFolders();
    return {assetsOption};
}

}  // namespace host
