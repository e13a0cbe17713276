/*
 * Gives a fuzz target its own folder for the engine's file reads, and an abort for failed checks.
 */
#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/files.h"
#include "engine/services/log.h"

namespace fuzz {

namespace fs = std::filesystem;

Scratch::Scratch(const std::string& name)
    : folder_((fs::temp_directory_path() / ("glimmora-fuzz-" + name + "-" + std::to_string(getpid()))).string()) {
    // Process ids are reused, so an earlier run may have left this folder behind.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    engine::Files::instance().setSearchPaths({folder_});
    engine::setLogSink(engine::discardLogLine);
}

Scratch::~Scratch() {
    // With an error code a failed removal does not throw, which in a destructor would end the
    // process.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

void Scratch::write(const std::string& name, const std::string& bytes) const {
    const fs::path path = fs::path(folder_) / name;
    fs::create_directories(path.parent_path());
    // The temporary stream closes with this statement, so the file can be read on return.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void broken(const char* what) {
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

}  // namespace fuzz
