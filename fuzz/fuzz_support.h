#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What every fuzz target shares: the input as text, a scratch folder of the
// process's own that the engine's files are read from, and a silent log.
namespace fuzz {

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

class Scratch {
public:
    // A fresh folder under the temporary one, made the only asset folder; the
    // log is silenced (a reader logs a line per fault, which would flood the run).
    explicit Scratch(const std::string& name);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    // Writes `bytes` as the asset `name` (folders made as needed).
    void write(const std::string& name, const std::string& bytes) const;

private:
    std::string folder_;
};

// Stops the run as a crash would, so the fuzzer keeps the input that broke a promise.
[[noreturn]] void broken(const char* what);

}  // namespace fuzz
