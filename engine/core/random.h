// The process-wide random generator (std::mt19937_64), seeded from the system at start.
// Tests seed it for repeatable runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Random {
public:
    static double randf();                             // [0, 1)
    static double randf_range(double a, double b);     // closed range [a, b]
    static int64_t randi_range(int64_t a, int64_t b);  // closed range; order of a, b free
    static uint32_t randi();
    static void seed(uint64_t s);

    template <typename Container>
    static void shuffle(Container& c) {
        for (size_t i = c.size(); i > 1; --i) {
            size_t j = size_t(randi_range(0, int64_t(i) - 1));
            using std::swap;
            swap(c[i - 1], c[j]);
        }
    }
};
