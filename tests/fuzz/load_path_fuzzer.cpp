// libFuzzer entry: every input is a .tr4 file put through the whole load path.
#include <cstddef>
#include <cstdint>

#include "load_path_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    load_path::RunLoadPath(data, size);
    return 0;
}
