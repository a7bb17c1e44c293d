// libFuzzer driver for one entry of tests/game/fuzz; the build names it in LIFESIM_FUZZ_ENTRY.
#include <cstddef>
#include <cstdint>

#include "engine/core/print.h"

#include "../game/fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_print_to_console(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LIFESIM_FUZZ_ENTRY(data, size);
    return 0;
}
