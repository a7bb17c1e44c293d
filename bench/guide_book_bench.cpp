// Opening the default guide book's largest tab: its block views made, measured in one batch after
// one frame of layout at the viewer's page width, and paginated. Goal: under 8 ms for that frame.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "game/interface/game_theme.h"
#include "game/onboarding/guide_block_factory.h"
#include "game/onboarding/guide_visiting.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

#include "bench_goal.h"

namespace {

// Lays out and paginates the guide tab with the most blocks, again and again, on a real scene
// tree. The set-up loads content, translations and theme, then opens a viewer for its tabs and
// page size. Each iteration makes the block views, steps one frame so they get their sizes, hands
// the heights to the layout engine and frees the views. Samples collect in frame_ms, which
// print_figure reads once the benchmarks are done.
std::vector<double> frame_ms;
size_t blocks_laid = 0;

void BM_GuideBookLargestTab(benchmark::State& state) {
    set_print_to_console(false);
    Logger::enable_debug = false;
    Paths::set_content_root(LIFESIM_CONTENT_DIR);
    Paths::set_user_dir("/tmp/lifesim-guide-book-bench");
    ResourceLoader::clear_cache();
    TranslationServer::get()->load_dir(String(LIFESIM_CONTENT_DIR) + "/translations");
    GameTheme::install();
    auto* tree = new SceneTree();
    register_simulation_autoloads(tree);
    auto* world = new Control();
    world->set_name("World");
    tree->change_scene_to_node(world);
    tree->set_paused(true);
    // The viewer gives the page size the pages have in the game.
    auto* viewer = static_cast<GuideVisiting*>(SceneRegistry::instantiate(GuideVisiting::SCENE));
    world->add_child(viewer);
    // The viewer is stepped before its tabs and page size are read below.
    tree->step_frames(12);
    // The comparison is strict, so the first of equally large tabs wins: with 12, 30 and 30 blocks
    // the second is taken.
    Ref<GuideTabData> largest;
    for (const Ref<GuideTabData>& tab : viewer->get_valid_tabs())
        if (largest.is_null() || tab->blocks.size() > largest->blocks.size()) largest = tab;
    // This early return has to delete the tree itself. No sample is stored, so print_figure stays
    // silent.
    if (largest.is_null()) {
        state.SkipWithError("the default guide book has no tabs");
        delete tree;
        return;
    }
    auto* list = world->create_child<VBoxContainer>("MeasureList");
    list->set_custom_minimum_size({viewer->get_page_width(), 0});
    list->add_theme_constant_override("separation", int(viewer->get_page_spacing()));
    GuideLayoutEngine engine;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Indexed like the tab's blocks. A block without a view keeps its null here and a height
        // of 0 below, so heights still line up with blocks in build_spreads.
        std::vector<Control*> views(largest->blocks.size(), nullptr);
        for (size_t i = 0; i < largest->blocks.size(); ++i) {
            std::unique_ptr<Control> view = GuideBlockFactory::create_block_view(largest->block_at(i));
            if (!view) continue;
            // The width must be set before the frame is stepped, since the measured heights depend
            // on it.
            GuideBlockFactory::apply_layout_width(view.get(), viewer->get_page_width());
            // Ownership moves to the list; the raw pointer is kept for measuring and freeing.
            views[i] = list->add_child(std::move(view));
        }
        tree->step(1.0 / 60.0);
        std::vector<double> heights(views.size(), 0.0);
        // Takes the larger of laid-out and minimum height, and at least 1: size 0 with minimum 24
        // gives 24, and 0 with 0 gives 1.
        for (size_t i = 0; i < views.size(); ++i)
            if (views[i]) heights[i] = std::max({views[i]->get_size().y, views[i]->get_combined_minimum_size().y, 1.0});
        const Array spreads =
            engine.build_spreads(largest->blocks, heights, viewer->get_page_height(), viewer->get_page_spacing());
        benchmark::DoNotOptimize(spreads.size());
        frame_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Without this the list would grow with each iteration and later frames would lay out old
        // views too. It runs after the sample is taken, so frame_ms leaves it out, though the
        // library's own time includes it.
        for (Control* v : views)
            if (v) v->free();
    }
    blocks_laid = largest->blocks.size();
    state.counters["blocks"] = double(blocks_laid);
    state.SetLabel("goal: under 8 ms for the frame that lays the tab out");
    delete tree;
}
BENCHMARK(BM_GuideBookLargestTab)->Unit(benchmark::kMillisecond)->UseRealTime();

void print_figure() {
    if (frame_ms.empty()) return;
    const double median = bench_goal::median(frame_ms);
    std::printf(
        "guide book, largest tab of the default book (%zu blocks made, measured and paginated): %.3f ms, "
        "median of %zu (goal: under 8 ms) -> %s [%s]\n",
        blocks_laid, median, frame_ms.size(), bench_goal::verdict(median < 8.0), bench_goal::build_kind());
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    print_figure();
}
