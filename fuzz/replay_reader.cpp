// A replay read, written and read again: what the writer makes of any replay
// the reader takes must read back to the same replay.
#include "common/replay_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<host::Replay> replay = host::parseReplay(fuzz::textOf(data, size), error);
    if (!replay) return 0;
    const std::string written = host::writeReplay(*replay);
    const std::optional<host::Replay> again = host::parseReplay(written, error);
    if (!again) fuzz::broken(("the written replay does not read back: " + error).c_str());
    if (host::writeReplay(*again) != written) fuzz::broken("the replay read back differs from the one written");
    return 0;
}
