// One entry per parser of outside input, shared by the libFuzzer targets (tests/fuzz) and the
// corpus replay test. Each decodes the input, and where it decodes, checks that encoding and
// decoding again gives the same value; a broken promise traps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/variant.h"

void save_slot_fuzz_one(const uint8_t* data, size_t size);
void value_codec_fuzz_one(const uint8_t* data, size_t size);
void json_fuzz_one(const uint8_t* data, size_t size);
void settings_fuzz_one(const uint8_t* data, size_t size);
void csv_fuzz_one(const uint8_t* data, size_t size);
void cell_notation_fuzz_one(const uint8_t* data, size_t size);
void records_fuzz_one(const uint8_t* data, size_t size);
void save_records_fuzz_one(const uint8_t* data, size_t size);
void spawn_records_fuzz_one(const uint8_t* data, size_t size);
void board_replies_fuzz_one(const uint8_t* data, size_t size);
void settings_values_fuzz_one(const uint8_t* data, size_t size);
void glyph_table_fuzz_one(const uint8_t* data, size_t size);
void dialogue_timeline_fuzz_one(const uint8_t* data, size_t size);
void content_file_fuzz_one(const uint8_t* data, size_t size);
// Defined with the generators' tests (tests/tools/fuzz), replayed by the tools tests.
void generator_rows_fuzz_one(const uint8_t* data, size_t size);
// Closes the main world save_records_fuzz_one keeps open between inputs.
void save_records_fuzz_close();

namespace fuzz {

// Traps so that the fuzzer reports the input at the broken promise.
inline void require(bool ok) {
    if (!ok) __builtin_trap();
}

// Equality by value, with NaN equal to NaN.
bool same_value(const Variant& a, const Variant& b);

}  // namespace fuzz
