/*
 * Points the settings store at a temporary copy of the player's file, or at an in-memory store
 * when there is no file or the copy does not open. folder_ is set only once a copy is tried, and
 * tells the destructor whether there is anything to clear up.
 */
#include "common/scratch_store.h"

#include <unistd.h>

#include <atomic>
#include <system_error>

#include "engine/services/settings.h"

namespace host {

namespace {

std::filesystem::path freshFolder() {
    // Process id plus counter keeps names apart, as in glimmora-scratch-4120-0, then -1.
    static std::atomic<int> made{0};
    return std::filesystem::temp_directory_path() /
           ("glimmora-scratch-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
}

}  // namespace

bool ScratchStore::open(const std::string& storeFile) {
    namespace fs = std::filesystem;
    engine::Settings& store = engine::Settings::instance();
    std::error_code failed;
    if (!fs::exists(storeFile, failed)) return store.openInMemory();
    folder_ = freshFolder();
    fs::create_directories(folder_, failed);
    const fs::path copy = folder_ / fs::path(storeFile).filename();
    // The store's journal files hold writes not yet in the file itself.
    for (const char* part : {"", "-wal", "-journal"}) {
        const fs::path from = storeFile + part;
        if (fs::exists(from, failed))
            fs::copy_file(from, copy.string() + part, fs::copy_options::overwrite_existing, failed);
    }
    if (!failed && store.open(copy.string())) return true;
    return store.openInMemory();
}

ScratchStore::~ScratchStore() {
    if (folder_.empty()) return;
    // Closed before its files are removed beneath it.
    engine::Settings::instance().close();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

}  // namespace host
