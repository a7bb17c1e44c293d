// What the frame benchmarks share: the thread's CPU clock, a median, and the offscreen screen.
#pragma once

#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>
#include <vector>

#include "bench_goal.h"
#include "engine/render/sdl_renderer.h"

namespace frame_bench {

// CPU time of this thread: on a busy machine it shows the frame's own cost.
inline double thread_cpu_ms() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// An offscreen 1280x720 renderer made the active one, or null with the benchmark skipped.
inline std::unique_ptr<SdlRenderer> active_offscreen(benchmark::State& state) {
    String error;
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create_offscreen(&error);
    if (!renderer) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    Renderer::set_active(renderer.get());
    return renderer;
}

}  // namespace frame_bench
