// One interface frame of 500 controls and sprites with text, drawn offscreen at 1280x720 by the
// SDL2 backend. Goal: at most a quarter of a 60 Hz frame (4.2 ms) at the median.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "engine/render/sdl_renderer.h"
#include "engine/scene/canvas_layer.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/sprite_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"

#include "frame_bench_support.h"

namespace {

// Draws a fixed scene over and over with the offscreen renderer and compares the median frame with
// a budget of 1000 / 60 / 4 = 4.17 ms. build_scene fills the tree, one step and one untimed draw
// prepare it, and each iteration then stores a wall time and a thread CPU time. main reads both
// lists after the run, so the figures depend on the benchmark having been run and not skipped.
constexpr double BUDGET_MS = 1000.0 / 60.0 / 4.0;

// The static inside the function is built on first use and lives until the program ends, so the
// benchmark and main share one list.
std::vector<double>& frame_ms() {
    static std::vector<double> v;
    return v;
}

std::vector<double>& frame_cpu_ms() {
    static std::vector<double> v;
    return v;
}

// Red rises as green falls with shade, so the four icons differ. Every seventh pixel is half
// transparent; as 48 % 7 is 6, these pixels shift one column per row and form diagonals, which
// makes the draw blend.
Ref<Texture> make_icon(uint8_t shade) {
    std::vector<uint8_t> px(48 * 48 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = shade;
        px[i + 1] = uint8_t(255 - shade);
        px[i + 2] = 128;
        px[i + 3] = (i / 4) % 7 == 0 ? 128 : 255;
    }
    return Texture::create_from_rgba(48, 48, px.data(), "icon");
}

// 100 panels, 150 buttons, 150 labels and 100 sprites: a busy inventory screen.
void build_scene(SceneTree& tree) {
    auto* world = new Node2D();
    tree.get_root()->add_child(world);
    Ref<Texture> icons[4] = {make_icon(40), make_icon(100), make_icon(160), make_icon(220)};
    // A grid of 25 by 4: sprite 27 sits at (140, 90). Neighbours use different icons, so the
    // texture changes from one sprite to the next.
    for (int i = 0; i < 100; ++i) {
        auto* s = new Sprite2D();
        s->set_texture(icons[i % 4]);
        s->set_position({40.0 + (i % 25) * 50, 40.0 + (i / 25) * 50});
        world->add_child(s);
    }
    auto* ui = new CanvasLayer();
    tree.get_root()->add_child(ui);
    // Ten columns 128 apart span the 1280 width; the last row ends at 240 + 9 * 48 + 44 = 716,
    // still on screen.
    for (int i = 0; i < 100; ++i) {
        auto* p = new Panel();
        p->set_position({double(i % 10) * 128, 240.0 + (i / 10) * 48});
        p->set_size({120, 44});
        ui->add_child(p);
    }
    // The number makes each caption a different string, so 150 texts are drawn rather than one
    // repeated.
    for (int i = 0; i < 150; ++i) {
        auto* b = new Button(format("按钮 %d", i));
        b->set_position({double(i % 15) * 85, 250.0 + (i / 15) * 46});
        b->set_size({80, 30});
        ui->add_child(b);
    }
    for (int i = 0; i < 150; ++i) {
        auto* l = new Label(format("物品 Item %d", i));
        l->set_position({double(i % 10) * 128, 230.0 + (i / 10) * 32});
        l->set_size({120, 24});
        ui->add_child(l);
    }
}

void BM_InterfaceFrame(benchmark::State& state) {
    auto renderer = frame_bench::active_offscreen(state);
    if (!renderer) return;
    // Declared after the renderer, so it is destroyed first, while the renderer still exists.
    SceneTree tree;
    build_scene(tree);
    tree.step(1.0 / 60);                                     // layout settles
    CanvasRenderer::draw_frame(tree.get_root(), *renderer);  // text cache warm, as in play
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The CPU reading sits inside the wall-clock interval, so each iteration adds one sample
        // to both lists.
        double c0 = frame_bench::thread_cpu_ms();
        CanvasRenderer::draw_frame(tree.get_root(), *renderer);
        frame_cpu_ms().push_back(frame_bench::thread_cpu_ms() - c0);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        frame_ms().push_back(ms);
        // UseManualTime makes the library rely on this value, which it expects in seconds.
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["items"] = double(CanvasRenderer::get_items_drawn());
    // LIFESIM_BENCH_PNG=file keeps the frame for a look.
    if (const char* png = std::getenv("LIFESIM_BENCH_PNG")) renderer->save_png(png);
    // The active renderer is a plain pointer; it would dangle once the unique_ptr frees its object
    // at the end of this function.
    Renderer::set_active(nullptr);
}
BENCHMARK(BM_InterfaceFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    // The last argument 0 keeps a driver already set in the environment. It must come before SDL
    // starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (!bench_goal::run(&argc, argv)) return 1;
    // Also reached when the benchmark was skipped for want of a renderer; the exit code is then 1.
    if (frame_ms().empty()) return 1;
    double wall = bench_goal::median(frame_ms()), cpu = bench_goal::median(frame_cpu_ms());
    std::printf(
        "interface frame (500 items, offscreen 1280x720): median %.3f ms, budget %.1f ms, ratio %.2f (%s); "
        "thread CPU median %.3f ms, ratio %.2f\n",
        wall, BUDGET_MS, wall / BUDGET_MS, wall <= BUDGET_MS ? "within budget" : "over budget", cpu, cpu / BUDGET_MS);
    return 0;
}
