#pragma once

#include <string>
#include <vector>

namespace host {

// Where the game's files are looked up when no --assets is given: the
// build's asset folder (generated art, fonts and sounds), then the source
// tree's (level files). Folders that do not exist are left out.
std::vector<std::string> defaultAssetFolders();

// The folders to search for `--assets DIR`: DIR alone, or the defaults for "".
std::vector<std::string> assetFolders(const std::string& assetsOption);

// Where a level played from `--assets DIR` finds its files: DIR, then the
// build's generated art, which holds no level files, so the levels still come
// from DIR alone; the defaults for "".
std::vector<std::string> levelAssetFolders(const std::string& assetsOption);

}  // namespace host
