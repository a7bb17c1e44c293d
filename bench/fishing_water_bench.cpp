// One headless physics step of the lake: a 200-segment water surface with a bobbing float that
// crosses it and one fish in flight. Goal: under 0.2 ms.
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/print.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/shape_2d.h"
#include "game/activities/fishing/catch_point.h"
#include "game/activities/fishing/fish_fly_animation.h"
#include "game/activities/fishing/water.h"

#include "bench_goal.h"
#include "frame_bench_support.h"

namespace {

constexpr double GOAL_MS = 0.2;

// Shared between the benchmark, which appends one sample per step, and main, which takes the
// median after the run.
std::vector<double>& step_ms() {
    static std::vector<double> v;
    return v;
}

void BM_FishingWaterStep(benchmark::State& state) {
    set_print_to_console(false);
    SceneTree tree;
    auto* water = new Water();
    // Size and segment count are set before the node joins the tree, so they are in place for
    // anything it does on entering.
    water->water_size = {1440, 440};
    water->segment_count = 200;
    tree.get_root()->add_child(water);
    auto* point = new CatchPoint();
    point->set_position({700, 0.5});
    point->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D({10, 10}))));
    tree.get_root()->add_child(point);
    point->_begin_move(30, 12);
    Ref<FishData> fish = Ref<FishData>::make();
    fish->image = "resource/pictureRes/fishing/fish/WP772";
    auto new_flight = [&] {
        auto* flight = new FishFlyAnimation();
        flight->flight_duration = 1e9;  // stays in the air for the whole run
        tree.get_root()->add_child(flight);
        flight->play_fly_animation(fish, 30, {700, 0}, {300, -300});
    };
    new_flight();
    // Three untimed steps keep first-frame work out of the samples.
    tree.step_frames(3, 1.0 / 60);
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        tree.step(1.0 / 60);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        step_ms().push_back(ms);
        // UseManualTime makes this the reported time, and it expects seconds. Storing the sample
        // happens after the clock is read, so it is not counted.
        state.SetIterationTime(ms / 1000.0);
    }
}
// 3000 steps of 1/60 s simulate 50 s, far below the flight's duration of 1e9.
BENCHMARK(BM_FishingWaterStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3000);

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    // No samples means the benchmark was filtered out; a median of 0 would otherwise be reported
    // as meeting the goal.
    if (step_ms().empty()) return 1;
    double ms = bench_goal::median(step_ms());
    std::printf("fishing water step (200 segments, bobbing float, one flight, headless): median %.3f ms, goal %.1f ms: %s (%s)\n",
                ms, GOAL_MS, bench_goal::verdict(ms < GOAL_MS), bench_goal::build_kind());
    // A missed goal shows only in the printed verdict; the exit code stays 0.
    return 0;
}
