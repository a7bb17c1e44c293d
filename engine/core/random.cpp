/*
 * Draws numbers from one shared 64-bit engine, locked for each draw, so threads share a single
 * sequence.
 */
#include "engine/core/random.h"

#include <mutex>
#include <random>

namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937_64 engine{std::random_device{}()};
};

Generator& gen() {
    static Generator g;
    return g;
}

}  // namespace

double Random::randf() {
    auto& g = gen();
    std::lock_guard lock(g.mutex);
    // Keeps the top 53 bits, which a double holds exactly; the largest result is 1 - 2^-53.
    return double(g.engine() >> 11) * 0x1.0p-53;  // [0, 1)
}

double Random::randf_range(double a, double b) {
    auto& g = gen();
    uint64_t r;
    {
        std::lock_guard lock(g.mutex);
        r = g.engine() >> 11;
    }
    // 53-bit fraction over [0, 1] inclusive so both ends can occur.
    double t = double(r) / double((uint64_t(1) << 53) - 1);
    // The largest r makes t exactly 1. With a above b the formula still works, running downwards.
    return a + (b - a) * t;
}

int64_t Random::randi_range(int64_t a, int64_t b) {
    if (a > b) std::swap(a, b);
    auto& g = gen();
    std::lock_guard lock(g.mutex);
    std::uniform_int_distribution<int64_t> dist(a, b);
    return dist(g.engine);
}

uint32_t Random::randi() {
    auto& g = gen();
    std::lock_guard lock(g.mutex);
    return uint32_t(g.engine() >> 32);
}

void Random::seed(uint64_t s) {
    auto& g = gen();
    std::lock_guard lock(g.mutex);
    // Restarts the sequence for all callers, whichever thread they are on.
    g.engine.seed(s);
}
