// A level file set up as the game sets a level up (the play scene on a phone,
// its sheets loaded), with a few frames run: what the readers let through must
// not break the set-up. Files the readers refuse are not set up.
#include <sstream>

#include "engine/core/director.h"
#include "engine/services/files.h"
#include "fuzz_support.h"
#include "lab/level_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Scratch scratch("setup");
    static const std::string folder = engine::Files::instance().searchPaths().front();
    scratch.write("data2/data1.txt", fuzz::textOf(data, size));
    std::ostringstream quiet;
    lab::LevelSession session({folder, 2, 1, 1}, quiet);
    std::string error;
    if (session.open(error)) engine::Director::instance().step(30);
    return 0;
}
