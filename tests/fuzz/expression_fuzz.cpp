// libFuzzer target over the expression evaluator and the cell notations.
#include <cstddef>
#include <cstdint>

#include "engine/core/print.h"

#include "../game/simulation/utils/expression_fuzz_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    set_print_to_console(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    expression_fuzz_one(data, size);
    return 0;
}
