#include "common/asset_folders.h"

#include <filesystem>

namespace host {

namespace {

bool isFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

bool sameFolder(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

}  // namespace

std::vector<std::string> defaultAssetFolders() {
    std::vector<std::string> folders;
    for (const char* folder : {GLIMMORA_BUILD_ASSETS, GLIMMORA_SOURCE_ASSETS}) {
        if (isFolder(folder)) folders.emplace_back(folder);
    }
    return folders;
}

std::vector<std::string> assetFolders(const std::string& assetsOption) {
    if (assetsOption.empty()) return defaultAssetFolders();
    return {assetsOption};
}

// Level designers point --assets at a folder of level files; the pictures,
// fonts and sounds those levels are drawn with still come from the build.
std::vector<std::string> levelAssetFolders(const std::string& assetsOption) {
    std::vector<std::string> folders = assetFolders(assetsOption);
    if (assetsOption.empty()) return folders;
    if (isFolder(GLIMMORA_BUILD_ASSETS) && !sameFolder(assetsOption, GLIMMORA_BUILD_ASSETS)) {
        folders.emplace_back(GLIMMORA_BUILD_ASSETS);
    }
    return folders;
}

}  // namespace host
