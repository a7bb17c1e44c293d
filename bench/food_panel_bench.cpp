// The food panel's refresh after one inventory change: 300 food slots in 60 entries (20 foods in
// three qualities, five slots each bought at different times), the entry nodes already there and
// reused. Goal: under 1 ms a refresh.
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
#include "game/interface/food/ui_food.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

#include "bench_goal.h"

namespace {

// Times UiFood::_refresh on a headless scene tree filled with made-up foods. The benchmark body
// writes the item files, builds the tree, adds the slots and warms the panel, then changes one
// slot and refreshes once per iteration. It leaves its samples in refresh_us and the entry count
// in entries_shown, which print_figure turns into one line after main has run the benchmarks.
constexpr int FOODS = 20;
constexpr int QUALITIES = 3;
constexpr int SLOTS_PER_ENTRY = 5;

// The "BF" ids made here must match those the slots are built with below. sort_order repeats every
// seven foods, so BF1, BF8 and BF15 all get 1 and the sort has ties to settle.
void write_foods(const String& root) {
    FileAccess::make_dirs(root + "/resource/items_data/foods");
    for (int f = 0; f < FOODS; ++f) {
        const String id = "BF" + String(std::to_string(f));
        FileAccess::write_text(
            root + "/resource/items_data/foods/" + id + ".json",
            R"({"record_type": "Item", "id": ")" + id + R"(", "display_name": ")" + id +
                R"(", "category_id": "物品", "sub_category_id": "food", "sort_order": )" + std::to_string(f % 7) +
                R"(, "properties": {"record_type": "ItemProperties", "use_consume": true, "expiration_days": 3}})");
    }
}

// Microseconds per refresh. The library may call the benchmark function more than once while it
// settles on an iteration count, and the samples of all those calls pile up here.
std::vector<double> refresh_us;
size_t entries_shown = 0;

void BM_FoodPanelRefresh(benchmark::State& state) {
    set_print_to_console(false);
    Logger::enable_debug = false;
    const String root = "/tmp/lifesim-food-panel-bench";
    Paths::set_content_root(root);
    write_foods(root);
    ResourceLoader::clear_cache();
    auto* tree = new SceneTree();
    register_simulation_autoloads(tree);
    auto* world = new Node();
    world->set_name("World");
    tree->get_root()->add_child(world);
    ItemManager* items = ItemManager::get();
    // Slots of one entry differ in quantity (1 to 5) and in both spoilage times (0, 10, 20, 30,
    // 40).
    for (int f = 0; f < FOODS; ++f)
        for (int64_t q = 0; q < QUALITIES; ++q)
            for (int s = 0; s < SLOTS_PER_ENTRY; ++s)
                items->add_item_slot(Ref<ItemSlot>(new ItemSlot(
                    "BF" + String(std::to_string(f)), 1 + s, -1,
                    Dictionary{{"quality", q},
                               {"spoilage_created_at", double(s * 10)},
                               {"spoilage_elapsed_seconds", double(s * 10)},
                               {"is_rotten", false}})));
    auto* panel = static_cast<UiFood*>(SceneRegistry::instantiate(UiFood::SCENE));
    world->add_child(panel);
    tree->step_frames(2);
    // An untimed refresh with all slots present, so the first timed one does not pay for building
    // the entries.
    panel->_refresh();
    const Ref<ItemSlot> changed = items->get_all_item_slots()[17];
    for (auto _ : state) {
        changed->quantity += 1;  // the one inventory change
        const auto start = std::chrono::steady_clock::now();
        panel->_refresh();
        // The quantity change above falls before start, so the sample holds the refresh alone.
        refresh_us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    // Read before the tree that holds the panel is deleted.
    entries_shown = panel->entry_nodes().size();
    state.counters["entries"] = double(entries_shown);
    state.SetLabel("goal: a refresh under 1 ms");
    delete tree;
}
BENCHMARK(BM_FoodPanelRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void print_figure() {
    // Empty when a filter left the benchmark out; then no figure is printed.
    if (refresh_us.empty()) return;
    const double median = bench_goal::median(refresh_us);
    std::printf("food panel refresh (%d slots, %zu entries, nodes reused): %.3f ms, median of %zu (goal: under 1 ms) -> %s [%s]\n",
                FOODS * QUALITIES * SLOTS_PER_ENTRY, entries_shown, median / 1000.0, refresh_us.size(),
                bench_goal::verdict(median < 1000.0), bench_goal::build_kind());
}

}  // namespace

// A missed goal shows in the printed verdict alone; the exit code stays 0.
int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    print_figure();
}
