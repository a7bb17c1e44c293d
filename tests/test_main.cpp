#include <gtest/gtest.h>

#include "engine/core/print.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests watch output through sinks; keep the terminal readable.
    if (!std::getenv("LIFESIM_TEST_VERBOSE")) set_print_to_console(false);
    return RUN_ALL_TESTS();
}
