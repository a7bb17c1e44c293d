// The developer panel's items tab over a 600-item database: moving from page to page (rows
// reused) and one exact search. Goal: under 2 ms a page, and no row created after the first page.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/line_edit.h"
#include "game/devtools/moxi/moxi_items_tab.h"
#include "game/devtools/moxi/moxi_pager.h"
#include "game/devtools/moxi/moxi_panel.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

#include "bench_goal.h"

namespace {

// Pages through a generated item database in the developer panel and times each page change, then
// one search. The item files are written and the resource cache cleared before the autoloads and
// the panel are created. Row counts taken before the first page change and after the last search
// show whether rows were reused, and print_figure joins that check with the median page time.
constexpr int ITEMS = 600;

void write_items(const String& root) {
    FileAccess::make_dirs(root + "/resource/items_data/items");
    for (int i = 0; i < ITEMS; ++i) {
        // The id serves as file name, id and display name, so an item can be found by any of them.
        const String id = "BI" + String(std::to_string(i));
        FileAccess::write_text(root + "/resource/items_data/items/" + id + ".json",
                               R"({"record_type": "Item", "id": ")" + id + R"(", "display_name": ")" + id + "\"}");
    }
}

std::vector<double> page_us;
// A single sample from the latest call of the benchmark function, unlike page_us, which gathers
// across calls.
double search_us = 0;
size_t rows_after_first_page = 0, rows_at_end = 0;

void BM_MoxiItemsPaging(benchmark::State& state) {
    set_print_to_console(false);
    Logger::enable_debug = false;
    const String root = "/tmp/lifesim-moxi-items-bench";
    Paths::set_content_root(root);
    write_items(root);
    ResourceLoader::clear_cache();
    auto* tree = new SceneTree();
    register_simulation_autoloads(tree);
    auto* panel = static_cast<MoxiPanel*>(SceneRegistry::instantiate(MoxiPanel::SCENE));
    tree->get_root()->add_child(panel);
    MoxiItemsTab* tab = panel->shell()->items_tab();
    MoxiPager* pager = tab->pager();
    // The baseline for the reuse check, so it must be read before the loop shows another page.
    rows_after_first_page = tab->rows().size();
    for (auto _ : state) {
        // Wraps from the last page to the first: with 600 items at 50 a page, page 11 leads to (11
        // + 1) % 12 = 0. It needs at least one page, as a modulo by zero is undefined.
        const int next = (pager->current_page() + 1) % pager->total_pages();
        const auto start = std::chrono::steady_clock::now();
        pager->show_page(next);
        page_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Lower case on purpose of the match: the stored id is "BI417". The text is set before the
    // clock starts, so the figure covers run_search alone.
    pager->search_box()->set_text("bi417");
    const auto start = std::chrono::steady_clock::now();
    pager->run_search();
    search_us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    // This second search is untimed and comes before the final row count, so rows_at_end covers
    // both searches as well as the paging.
    pager->search_box()->set_text("");
    pager->run_search();
    rows_at_end = tab->rows().size();
    state.counters["rows"] = double(rows_at_end);
    state.SetLabel("goal: a page under 2 ms, no row made after the first page");
    delete tree;
}
BENCHMARK(BM_MoxiItemsPaging)->Unit(benchmark::kMicrosecond)->UseRealTime();

void print_figure() {
    if (page_us.empty()) return;
    const double median = bench_goal::median(page_us);
    // Compares the two counts, not the row objects themselves.
    const bool rows_kept = rows_at_end == rows_after_first_page;
    // Both conditions must hold: a 1500 us median with 50 rows at first and 51 at the end fails.
    std::printf(
        "developer panel items tab (%d items, 50 a page): page %.3f ms, median of %zu; exact search %.3f ms; rows %zu "
        "after the first page, %zu at the end (goal: under 2 ms a page, no row made) -> %s [%s]\n",
        ITEMS, median / 1000.0, page_us.size(), search_us / 1000.0, rows_after_first_page, rows_at_end,
        bench_goal::verdict(median < 2000.0 && rows_kept), bench_goal::build_kind());
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    print_figure();
}
