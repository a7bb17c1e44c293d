// One fuzz input run through the expression evaluator and every cell notation; shared by the
// libFuzzer target and the test that replays its corpus.
#pragma once

#include <cstddef>
#include <cstdint>

void expression_fuzz_one(const uint8_t* data, size_t size);
