#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/services/files.h"

namespace engine {

// Loaded assets by the name they were asked for. Resolving a name asks the
// file system once per search folder, and effects ask for the same few files
// many times a second; the entries hold while the search folders stay as they
// were when the entries were made.
template <class T>
class NamedCache {
public:
    // The entry for `name`, or null; valid until the next `add`.
    const T* find(const std::string& name) {
        const std::vector<std::string>& folders = Files::instance().searchPaths();
        if (folders != folders_) {
            entries_.clear();
            folders_ = folders;
        }
        const auto it = entries_.find(name);
        return it == entries_.end() ? nullptr : &it->second;
    }

    void add(const std::string& name, T value) { entries_.insert_or_assign(name, std::move(value)); }

private:
    std::vector<std::string> folders_;
    std::unordered_map<std::string, T> entries_;
};

}  // namespace engine
