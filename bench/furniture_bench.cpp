// Placed furniture.
// 1. Tracing the collision outline of a 256 x 256 picture (uncached): goal under 2 ms.
// 2. One restore frame of the shipped main world (the world's own frame included): 25 saved
//    pieces created and built while every outline is already cached; goal under 4 ms.
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "game/houses/decorate_manager.h"
#include "game/houses/generic_manager.h"
#include "game/simulation/game_system.h"

#include "bench_goal.h"
#include "frame_bench_support.h"
#include "main_world_support.h"

namespace {

constexpr double TRACE_GOAL_MS = 2.0;
constexpr double RESTORE_GOAL_MS = 4.0;

// A lamp-like picture: a round shade on a thin stand on a foot, with soft (half-alpha) rims.
Ref<Texture> lamp_picture() {
    const int n = 256;
    std::vector<uint8_t> rgba(size_t(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const double shade = std::hypot(x - 128.0, y - 70.0), foot = std::hypot(x - 128.0, (y - 240.0) * 3);
            const bool solid = shade < 60 || (std::abs(x - 128) < 6 && y > 120 && y < 236) || foot < 50;
            if (!solid) continue;
            uint8_t* p = &rgba[(size_t(y) * n + size_t(x)) * 4];
            p[0] = 240, p[1] = 200, p[2] = 120;
            p[3] = shade > 56 && shade < 60 ? 128 : 255;
        }
    return Texture::create_from_rgba(n, n, rgba.data(), "bench/lamp");
}

void BM_TraceOutline256(benchmark::State& state) {
    Ref<Texture> picture = lamp_picture();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t0 = frame_bench::thread_cpu_ms();
        benchmark::DoNotOptimize(GenericManager::trace_outline(picture, 5.0));
        ms.push_back(frame_bench::thread_cpu_ms() - t0);
    }
    const double median = bench_goal::median(ms);
    state.counters["median_ms"] = median;
    std::printf("Tracing a 256 x 256 picture: %.3f ms (goal under %.1f ms: %s; %s)\n", median, TRACE_GOAL_MS,
                bench_goal::verdict(median < TRACE_GOAL_MS), bench_goal::build_kind());
}
BENCHMARK(BM_TraceOutline256)->Unit(benchmark::kMillisecond)->Iterations(200);

// The shipped main world of a new slot, settled.
struct World {
    SceneTree tree;
    DecorateManager* decor = nullptr;
    World() {
        char pattern[] = "/tmp/lifesim-furniture-bench-XXXXXX";
        main_world_bench::open(tree, pattern);
        GameSystem* gs = GameSystem::get();
        decor = gs ? dynamic_cast<DecorateManager*>(gs->decorate_manager.get()) : nullptr;
    }
};

Array saved_pieces() {
    static const char* ITEMS[] = {"JJ600", "JJ602", "JJ603", "JJ604", "JJ605"};
    Array list;
    for (int i = 0; i < DecorateManager::PENDING_FURNITURE_LOAD_BATCH_SIZE; ++i)
        list.push_back(Dictionary{{"filename", GenericEntity::SCENE},
                                  {"parent", ""},
                                  {"pos_x", -420.0 + 33 * i},
                                  {"pos_y", 200.0},
                                  {"item_id", ITEMS[i % 5]}});
    return list;
}

void BM_RestoreFrame25(benchmark::State& state) {
    World world;
    if (!world.decor) {
        state.SkipWithError("no decoration manager in the main world");
        return;
    }
    // A first restore warms the outline cache and the pictures.
    world.decor->load_save_data(Dictionary{{"furniture_list", saved_pieces()}});
    world.tree.step(1.0 / 60.0);
    std::vector<double> ms;
    for (auto _ : state) {
        // The load frees the pieces there and asks for the restore at the end of the frame.
        world.decor->load_save_data(Dictionary{{"furniture_list", saved_pieces()}});
        const double t0 = frame_bench::thread_cpu_ms();
        world.tree.step(1.0 / 60.0);  // the whole frame: the world, the frees and one batch of 25
        ms.push_back(frame_bench::thread_cpu_ms() - t0);
        state.PauseTiming();
        world.tree.step(1.0 / 60.0);
        state.ResumeTiming();
    }
    const double median = bench_goal::median(ms);
    state.counters["median_ms"] = median;
    std::printf("A restore frame of 25 pieces (warm outline cache): %.3f ms (goal under %.1f ms: %s; %s)\n", median,
                RESTORE_GOAL_MS, bench_goal::verdict(median < RESTORE_GOAL_MS), bench_goal::build_kind());
}
BENCHMARK(BM_RestoreFrame25)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
