#include "app/window_loop.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/print.h"
#include "engine/input/input_router.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/canvas_renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/gui_router.h"

namespace {

constexpr double FRAME_DELTA = 1.0 / 60.0;
constexpr double MAX_FRAME_DELTA = 0.25;  // after a stall the game slows down instead of jumping

}  // namespace

int run_windowed(SceneTree& tree, const WindowOptions& opt) {
    const bool offscreen = !opt.screenshot.empty();
    String error;
    std::unique_ptr<SdlRenderer> renderer =
        offscreen ? SdlRenderer::create_offscreen(&error) : SdlRenderer::create_window(opt.title, &error);
    if (!renderer) {
        print_error("[lifesim] cannot start the screen: " + error);
        return 1;
    }
    Renderer::set_active(renderer.get());
    InputRouter::attach(&tree, true);
    // The interface takes its input first and lays itself out before each frame is drawn, so
    // its hooks go in before the canvas renderer's.
    std::unique_ptr<GuiRouter> own_gui;
    if (!GuiRouter::get()) {
        own_gui = std::make_unique<GuiRouter>();
        own_gui->attach(&tree);
    }
    CanvasRenderer::attach(&tree, renderer.get());

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    auto next = last;
    int64_t frames = 0;
    while (!tree.is_quitting()) {
        if (opt.quit_after_frames >= 0 && frames >= opt.quit_after_frames) break;
        double delta = FRAME_DELTA;
        if (!offscreen) {
            auto now = Clock::now();
            delta = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, MAX_FRAME_DELTA);
            last = now;
        }
        tree.step(delta);  // input, process, physics, then drawing at the frame's end
        ++frames;
        if (!offscreen) {
            // Present waits for vsync when the driver has it; otherwise cap at 60 frames a second.
            next += std::chrono::microseconds(int64_t(FRAME_DELTA * 1e6));
            auto now = Clock::now();
            if (next > now)
                std::this_thread::sleep_until(next);
            else
                next = now;
        }
    }

    int code = tree.is_quitting() ? tree.get_exit_code() : 0;
    if (offscreen) {
        if (frames == 0) CanvasRenderer::draw_frame(tree.get_root(), *renderer);
        if (renderer->save_png(opt.screenshot, &error)) {
            print_line("[lifesim] screenshot written to " + opt.screenshot);
        } else {
            print_error("[lifesim] " + error);
            code = 1;
        }
    }
    CanvasRenderer::detach();
    own_gui.reset();
    InputRouter::detach();
    Renderer::set_active(nullptr);
    renderer.reset();
    return code;
}
