// lifesim: parses the command line, sets up the folders and the scene tree with its autoloads,
// then runs the frame loop: headless, in a window, or offscreen with --screenshot.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/window_loop.h"
#include "engine/audio/audio_server.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/core/worker_pool.h"
#include "engine/render/font.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/devtools/dev_tools.h"
#include "game/interface/game_theme.h"
#include "game/simulation/menu/main_menu.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

namespace {

constexpr double FRAME_DELTA = 1.0 / 60.0;

struct Options {
    bool help = false;
    bool headless = false;
    int64_t quit_after_frames = -1;  // -1: run until quit
    String user_dir;
    String content;
    String screenshot;  // offscreen render, PNG written after the last frame
    String font;        // font file for all text (else $LIFESIM_FONT, else the system CJK font)
    String scene;       // a registered scene to start in instead of the main menu
    bool dev_tools = false;
};

void print_usage() {
    std::printf(
        "Usage: lifesim [options]\n"
        "  --headless                 run without a window\n"
        "  --quit-after-frames N      quit after N frames\n"
        "  --user-dir DIR             folder for saves and settings\n"
        "  --content DIR              content root\n"
        "  --screenshot FILE          render offscreen and write the last frame as PNG\n"
        "  --font FILE                font for all text (default: $LIFESIM_FONT or a system CJK font)\n"
        "  --scene PATH               start in a registered scene (diagnostic scenes)\n"
        "  --dev-tools                developer tools in any build (F1: developer panel, `: cheat console)\n"
        "  --help                     show this help\n");
}

// Parses argv; false (with a message) on an unknown option or a missing value.
bool parse_args(int argc, char** argv, Options& opt) {
    std::vector<String> args(argv + 1, argv + argc);
    for (size_t i = 0; i < args.size(); ++i) {
        const String& a = args[i];
        auto value = [&](String& out) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "lifesim: %s needs a value\n", a.c_str());
                return false;
            }
            out = args[++i];
            return true;
        };
        auto eq_value = [&](const char* name, String& out) {
            String prefix = String(name) + "=";
            if (a.rfind(prefix, 0) != 0) return false;
            out = a.substr(prefix.size());
            return true;
        };
        if (a == "--help" || a == "-h") {
            opt.help = true;
        } else if (a == "--dev-tools") {
            opt.dev_tools = true;
        } else if (a == "--headless") {
            opt.headless = true;
        } else if (a == "--quit-after-frames" || a.rfind("--quit-after-frames=", 0) == 0) {
            String v;
            if (!eq_value("--quit-after-frames", v) && !value(v)) return false;
            char* end = nullptr;
            long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end != '\0' || n < 0) {
                std::fprintf(stderr, "lifesim: --quit-after-frames needs a whole number >= 0\n");
                return false;
            }
            opt.quit_after_frames = n;
        } else if (a == "--user-dir") {
            if (!value(opt.user_dir)) return false;
        } else if (eq_value("--user-dir", opt.user_dir)) {
        } else if (a == "--content") {
            if (!value(opt.content)) return false;
        } else if (eq_value("--content", opt.content)) {
        } else if (a == "--screenshot") {
            if (!value(opt.screenshot)) return false;
        } else if (eq_value("--screenshot", opt.screenshot)) {
        } else if (a == "--scene") {
            if (!value(opt.scene)) return false;
        } else if (eq_value("--scene", opt.scene)) {
        } else if (a == "--font") {
            if (!value(opt.font)) return false;
        } else if (eq_value("--font", opt.font)) {
        } else {
            std::fprintf(stderr, "lifesim: unknown option %s (see --help)\n", a.c_str());
            return false;
        }
    }
    return true;
}

// The translation tables, the game theme and the global singletons, set up before any scene.
void add_autoloads(SceneTree& tree) {
    TranslationServer::get()->load_dir(Paths::content_path("translations"));
    TranslationServer::get()->warn_missing_texts();
    GameTheme::install();
    register_simulation_autoloads(&tree);
}

// The first scene: the main menu, or the scene --scene names.
void start_first_scene(SceneTree& tree, const Options& opt) {
    if (!opt.scene.empty()) {
        if (Node* chosen = SceneRegistry::instantiate(opt.scene)) {
            tree.change_scene_to_node(chosen);
            return;
        }
        print_error("[lifesim] no scene registered under " + opt.scene);
    }
    tree.change_scene_to_file(MainMenu::SCENE);
}

// Steps the tree with a fixed delta, without a window; paces to real time only when no frame
// limit is given.
int run_headless(SceneTree& tree, const Options& opt) {
    using Clock = std::chrono::steady_clock;
    auto next = Clock::now();
    int64_t frames = 0;
    while (!tree.is_quitting()) {
        if (opt.quit_after_frames >= 0 && frames >= opt.quit_after_frames) {
            tree.quit(0);
            break;
        }
        tree.step(FRAME_DELTA);
        ++frames;
        if (opt.quit_after_frames < 0) {
            next += std::chrono::microseconds(int64_t(FRAME_DELTA * 1e6));
            std::this_thread::sleep_until(next);
        }
    }
    return tree.get_exit_code();
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!parse_args(argc, argv, opt)) return 2;
    Logger::install();
    if (opt.help) {
        print_usage();
        return 0;
    }
    if (!opt.content.empty()) Paths::set_content_root(opt.content);
    if (!opt.user_dir.empty()) Paths::set_user_dir(opt.user_dir);
    if (!opt.font.empty()) Font::set_default_path(opt.font);
    if (opt.dev_tools) DevTools::set_enabled(true);
    DevTools::register_actions();
    if (opt.headless && !opt.screenshot.empty()) print_warning("[lifesim] --screenshot is ignored with --headless");

    int code = 0;
    {
        // Sound in the window; headless runs and offscreen captures stay silent.
        if (!opt.headless && opt.screenshot.empty())
            if (std::unique_ptr<SdlAudioBackend> sdl = SdlAudioBackend::open())
                AudioServer::get().set_backend(std::move(sdl));
        SceneTree tree;
        add_autoloads(tree);
        start_first_scene(tree, opt);
        if (opt.headless) {
            code = run_headless(tree, opt);
        } else {
            WindowOptions w;
            w.screenshot = opt.screenshot;
            w.quit_after_frames = opt.quit_after_frames;
            code = run_windowed(tree, w);
        }
    }
    AudioServer::get().set_backend(nullptr);
    WorkerThreadPool::shutdown();
    return code;
}
