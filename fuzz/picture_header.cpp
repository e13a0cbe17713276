// The header of a picture file, read for its size as the layout needs it.
#include "engine/core/image_info.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::readImageInfo(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
