// The slot of an address in a table of 2^Bits slots: the front of look-ups keyed by address,
// cheaper than a hash map's division and node walk.
#pragma once

#include <cstddef>
#include <cstdint>

template <unsigned Bits>
constexpr size_t address_slot(const void* p) {
    static_assert(Bits > 0 && Bits < 32);
    return size_t((uint64_t(reinterpret_cast<uintptr_t>(p)) * 0x9E3779B97F4A7C15ull) >> (64 - Bits));
}
