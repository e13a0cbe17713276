// A board fixture as tests and `play --board` write them.
#include "common/board_fixture.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    host::BoardFixture::parse(fuzz::textOf(data, size), error);
    return 0;
}
