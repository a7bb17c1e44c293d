// The real main world (the house, the HUD, the player, rain at night) on the shipped content.
// 1. One frame (a tree step and its drawing) offscreen at 1280x720: main-thread CPU per frame
//    against a goal of 3 ms.
//    LIFESIM_BENCH_CHECK=1 instead draws every frame twice, with kept layers and command by
//    command, while the world changes under them (furniture moved, recoloured and hidden, lamps
//    off and on, the camera zoomed and panned, day), and reports the frames that differ.
// 2. The same world left idle for 600 frames in a real window with the frame loop's own pacing
//    (needs a display, e.g. Xvfb): the main thread's CPU share of the wall time and the whole
//    process's (all threads, the GL driver's included), in cores.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <vector>

#include "app/window_loop.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/core/worker_pool.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/point_light_2d.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/control.h"
#include "game/interface/game_theme.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/menu/world_roots.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/weather/weather_state_machine.h"
#include "game/simulation/weather/weather_system.h"

#include "bench_goal.h"
#include "main_world_support.h"
#include "frame_bench_support.h"

namespace {

constexpr double GOAL_MS = 3.0;
constexpr int IDLE_FRAMES = 600;
// Day 3, 22 o'clock, in clock units (15 an hour, 360 a day).
constexpr double NIGHT_CLOCK = 2 * 360.0 + 22 * 15.0;

double process_cpu_ms() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The game's set-up (translations, theme, singletons), a new slot and the main world at night
// in the rain, settled for two seconds.
struct RainyNight {
    String user_dir;
    SceneTree tree;
    bool ready = false;

    RainyNight() {
        char pattern[] = "/tmp/lifesim-world-frame-XXXXXX";
        user_dir = main_world_bench::open(tree, pattern);
        GameSystem* gs = GameSystem::get();
        GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
        auto* weather = gs ? dynamic_cast<WeatherSystem*>(gs->weather_system.get()) : nullptr;
        WeatherStateMachine* machine = weather ? weather->weather_state_machine.get() : nullptr;
        if (!logic || !machine) return;
        for (int i = 0; i < 30; ++i) tree.step(1.0 / 60.0);  // the weather machine starts
        machine->change_state("rainy");
        logic->set_last_update_time(NIGHT_CLOCK);
        for (int i = 0; i < 120; ++i) tree.step(1.0 / 60.0);
        // The welcome gift's box of a new slot is not part of the idle world.
        for (Node* box : tree.get_root()->find_children_of_class("TimeEventResult"))
            if (auto* c = dynamic_cast<Control*>(box)) c->hide();
        ready = machine->get_current_weather_name() == "rainy";
    }
    ~RainyNight() {
        if (SavingManager* s = SavingManager::get()) s->flush_pending_writes();
        std::error_code ec;
        std::filesystem::remove_all(user_dir, ec);
    }
};

std::vector<double> step_cpu, draw_cpu, frame_cpu;

// Whether two offscreen frames are the same pixel for pixel.
bool same_frames(const SdlRenderer& a, const SdlRenderer& b) {
    for (int y = 0; y < Renderer::LOGICAL_HEIGHT; ++y)
        for (int x = 0; x < Renderer::LOGICAL_WIDTH; ++x) {
            Color ca, cb;
            a.get_pixel(x, y, ca);
            b.get_pixel(x, y, cb);
            if (ca != cb) return false;
        }
    return true;
}

// The layer check: frames drawn from kept layers against frames drawn command by command.
int check_layers(SdlRenderer& cached) {
    RainyNight world;
    if (!world.ready) return 1;
    String error;
    std::unique_ptr<SdlRenderer> direct = SdlRenderer::create_offscreen(&error);
    if (!direct) return 1;
    direct->set_layer_cache_enabled(false);
    Node* root = world.tree.get_root();
    std::vector<Node*> pieces = root->find_children_of_class("GenericEntity");
    std::vector<Node*> lamps = root->find_children_of_class("HouseLamp");
    auto piece = [&](size_t i) { return i < pieces.size() ? dynamic_cast<Node2D*>(pieces[i]) : nullptr; };
    auto lamp = [&](size_t i) { return i < lamps.size() ? dynamic_cast<PointLight2D*>(lamps[i]) : nullptr; };
    const std::vector<std::pair<int, std::function<void()>>> changes = {
        {20, [&] { if (Node2D* p = piece(1)) p->set_position(p->get_position() + Vector2(12, 0)); }},
        {40, [&] { if (Node2D* p = piece(2)) p->set_self_modulate(Color(1, 0.7, 0.7, 1)); }},
        {60, [&] { if (Node2D* p = piece(3)) p->hide(); }},
        {80, [&] { if (PointLight2D* l = lamp(0)) l->enabled = false; }},
        {100, [&] { if (PointLight2D* l = lamp(0)) l->enabled = true; }},
        {120, [&] { if (Camera2D* c = Camera2D::get_current()) c->set_zoom(c->get_zoom() * 1.3); }},
        {140, [&] { if (Camera2D* c = Camera2D::get_current()) c->set_position(c->get_position() + Vector2(-60, 25)); }},
        {160, [&] { if (Camera2D* c = Camera2D::get_current()) c->set_zoom(c->get_zoom() / 1.3); }},
        {180, [&] {
             if (GameSystem* gs = GameSystem::get(); gs && gs->game_logic)
                 gs->game_logic->set_last_update_time(3 * 360.0 + 12 * 15.0);  // noon
         }},
    };
    int differing = 0, frames = 0;
    size_t next = 0;
    for (int f = 0; f < 240; ++f) {
        if (next < changes.size() && changes[next].first == f) changes[next++].second();
        world.tree.step(1.0 / 60.0);
        CanvasRenderer::draw_frame(root, cached);
        CanvasRenderer::draw_frame(root, *direct);
        ++frames;
        // LIFESIM_BENCH_PNG=file also keeps a zoomed and a daytime frame for a look.
        if (const char* png = std::getenv("LIFESIM_BENCH_PNG"); png && (f == 130 || f == 239))
            cached.save_png(String(png) + "-" + std::to_string(f) + ".png");
        if (!same_frames(cached, *direct)) {
            if (differing == 0) std::printf("layer check: frame %d differs\n", f);
            ++differing;
        }
    }
    std::printf("layer check: %d of %d frames differ (%zu pieces, %zu lamps; %lld layers built)\n", differing, frames,
                pieces.size(), lamps.size(), static_cast<long long>(cached.get_layers_built()));
    return differing == 0 ? 0 : 1;
}

void BM_WorldFrame(benchmark::State& state) {
    auto renderer = frame_bench::active_offscreen(state);
    if (!renderer) return;
    {
        RainyNight world;
        if (!world.ready) {
            state.SkipWithError("the world did not start with rain at night");
            Renderer::set_active(nullptr);
            return;
        }
        // LIFESIM_BENCH_DIRECT=1 draws every command of every frame, for comparison.
        if (const char* direct = std::getenv("LIFESIM_BENCH_DIRECT"); direct && *direct == '1')
            renderer->set_layer_cache_enabled(false);
        CanvasRenderer::draw_frame(world.tree.get_root(), *renderer);  // caches warm, as in play
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            const double c0 = frame_bench::thread_cpu_ms();
            world.tree.step(1.0 / 60.0);
            const double c1 = frame_bench::thread_cpu_ms();
            CanvasRenderer::draw_frame(world.tree.get_root(), *renderer);
            const double c2 = frame_bench::thread_cpu_ms();
            step_cpu.push_back(c1 - c0);
            draw_cpu.push_back(c2 - c1);
            frame_cpu.push_back(c2 - c0);
            state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
        }
        state.counters["items"] = double(CanvasRenderer::get_items_drawn());
        state.counters["reused"] = double(renderer->get_commands_reused());  // of the last frame
        state.counters["layers"] = double(renderer->get_layers_built());
        // LIFESIM_BENCH_PNG=file keeps the frame for a look.
        if (const char* png = std::getenv("LIFESIM_BENCH_PNG")) renderer->save_png(png);
    }
    Renderer::set_active(nullptr);
}
BENCHMARK(BM_WorldFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The idle window: wall time, main-thread and process CPU over IDLE_FRAMES frames.
struct IdleFigures {
    bool ran = false;
    double wall_ms = 0, main_ms = 0, process_ms = 0;
};

IdleFigures run_idle_window() {
    IdleFigures f;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return f;
    RainyNight world;
    if (!world.ready) return f;
    WindowOptions opt;
    opt.quit_after_frames = IDLE_FRAMES;
    opt.title = "lifesim world frame bench";
    const auto t0 = std::chrono::steady_clock::now();
    const double m0 = frame_bench::thread_cpu_ms(), p0 = process_cpu_ms();
    if (run_windowed(world.tree, opt) != 0) return f;
    f.main_ms = frame_bench::thread_cpu_ms() - m0;
    f.process_ms = process_cpu_ms() - p0;
    f.wall_ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    f.ran = true;
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    set_print_to_console(false);
    Logger::enable_debug = false;
    const bool windowed = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    // The offscreen half renders without the display; the window half needs it.
    if (!windowed) setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (const char* check = std::getenv("LIFESIM_BENCH_CHECK"); check && *check == '1') {
        String error;
        std::unique_ptr<SdlRenderer> renderer = SdlRenderer::create_offscreen(&error);
        if (!renderer) return 1;
        Renderer::set_active(renderer.get());
        const int code = check_layers(*renderer);
        Renderer::set_active(nullptr);
        WorkerThreadPool::shutdown();
        return code;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    const IdleFigures idle = run_idle_window();
    benchmark::Shutdown();
    const char* build = bench_goal::build_kind();
    if (frame_cpu.empty()) return 1;
    const double frame = bench_goal::median(frame_cpu);
    std::printf(
        "main world frame (house, HUD, player, rain at night; offscreen 1280x720): main-thread CPU median %.3f ms "
        "(step %.3f, draw %.3f), goal %.1f ms: %s (%s)\n",
        frame, bench_goal::median(step_cpu), bench_goal::median(draw_cpu), GOAL_MS, bench_goal::verdict(frame <= GOAL_MS), build);
    std::vector<double> sorted = frame_cpu;
    std::sort(sorted.begin(), sorted.end());
    std::printf("main world frame: 95th percentile %.3f ms, slowest %.3f ms (frames that draw a layer anew)\n",
                sorted[sorted.size() * 95 / 100], sorted.back());
    if (!idle.ran) {
        std::printf("idle window: not run (no display, or the window did not open)\n");
    } else {
        std::printf(
            "idle window (%d frames, the frame loop's pacing): %.1f s, %.1f frames/s; main thread %.0f %% of one core, "
            "whole process %.2f cores (%s)\n",
            IDLE_FRAMES, idle.wall_ms / 1e3, IDLE_FRAMES * 1e3 / idle.wall_ms, 100.0 * idle.main_ms / idle.wall_ms,
            idle.process_ms / idle.wall_ms, build);
    }
    WorkerThreadPool::shutdown();
    return 0;
}
