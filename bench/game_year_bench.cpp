// One game year of the simulation, headless: a world with a player and 50 event chains that keep
// about 50 events queued, ticking one game hour (15 time units) per tick for 8760 ticks.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/random.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_tree.h"
#include "game/characters/player.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_logic_scene.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/simulation_autoloads.h"

#include "bench_goal.h"

namespace {

// Runs a self-sustaining event simulation and times a year of it. write_chain_records puts the
// event files under a temporary content root; BM_GameYear then builds a new tree, logic and player
// for each iteration, queues the first event of each chain and calls advance once per tick. Set-up
// and teardown happen while the library's timer is paused. The samples and the event count stay in
// year_ms and year_events for print_figure, which main calls last.
constexpr int CHAINS = 50;
constexpr int TICKS_PER_YEAR = 8760;
// Time units passed to advance per tick; a year is 8760 * 15 = 131400 units.
constexpr double GAME_HOUR = 15.0;

// Each chain is a pair of events that follow each other (with a weighted choice to go on), so
// every execution queues exactly one successor.
void write_chain_records(const String& root) {
    // Paths are kept without root and extension because load_as takes them in that form; the write
    // lambda adds both.
    for (int c = 0; c < CHAINS; ++c) {
        String a = "resource/event/bench" + std::to_string(c) + "a";
        String b = "resource/event/bench" + std::to_string(c) + "b";
        // Works on a duplicate because fields is const and the "type" entry still has to be added.
        auto write = [&root](const String& path, const Dictionary& fields) {
            Dictionary data = fields.duplicate();
            data["type"] = "EventData";
            FileAccess::make_dirs(root + "/resource/event");
            FileAccess::write_text(root + "/" + path + ".json", JSON::stringify(data));
        };
        // Times run from 6 to 17 units by chain: c = 13 gives 6 + 13 % 12 = 7. Both children
        // belong to the same pair, so a chain never leaves its two events.
        write(a, {{"event_name", "bench_work" + std::to_string(c)},
                  {"event_time", std::to_string(6 + c % 12)},
                  {"reward", Dictionary{{"hunger", -2}, {"emotion", -1}}},
                  {"chance", Dictionary{{"hunger < 30", 90.0}, {"default", 40.0}}},
                  {"child_events", Array{b, a}},
                  {"tags", Dictionary{{"repeatable", 1}}}});
        // The mirror of the first event: times from 4 to 11, and rewards that give back slightly
        // more hunger and emotion than the other takes.
        write(b, {{"event_name", "bench_rest" + std::to_string(c)},
                  {"event_time", std::to_string(4 + c % 8)},
                  {"reward", Dictionary{{"hunger", 3}, {"emotion", 2}}},
                  {"prerequisite", "emotion >= 0"},
                  {"chance", Dictionary{{"default", 60.0}}},
                  {"child_events", Array{a, b}}});
    }
}

// Every timed year of the run, for the headline figure.
std::vector<double> year_ms;
uint64_t year_events = 0;

void BM_GameYear(benchmark::State& state) {
    set_print_to_console(false);
    Logger::enable_debug = false;
    const String root = "/tmp/lifesim-game-year-bench";
    Paths::set_content_root(root);
    write_chain_records(root);
    // Overwritten by each iteration, so the counters describe the last year, not a sum.
    size_t queued_at_end = 0;
    uint64_t executed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Random::seed(20261231);  // every year draws the same children
        auto* tree = new SceneTree();
        register_simulation_autoloads(tree);
        auto* world = new Node();
        world->set_name("World");
        tree->get_root()->add_child(world);
        GameLogic* logic = build_game_logic_scene();
        // Set before add_child, so the flag is already in place when the node enters the tree;
        // time then moves through the advance calls below.
        logic->auto_start = false;
        world->add_child(logic);
        world->add_child(Player::create());
        logic->set_last_update_time(10);
        for (int c = 0; c < CHAINS; ++c)
            logic->add_event_to_list(
                ResourceLoader::load_as<EventData>("resource/event/bench" + std::to_string(c) + "a"));
        state.ResumeTiming();

        // A clock of its own gives one sample per year for the median. It starts after
        // ResumeTiming, so that call's cost stays out of the sample.
        const auto start = std::chrono::steady_clock::now();
        for (int t = 0; t < TICKS_PER_YEAR; ++t) logic->advance(GAME_HOUR);
        year_ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

        state.PauseTiming();
        // Both values must be read before the tree is deleted, as logic lives in it.
        queued_at_end = logic->event_queue.size();
        executed = logic->events_executed;
        delete tree;
        state.ResumeTiming();
    }
    // kIsRate divides by the elapsed seconds, wall time here because of UseRealTime: 10 years in
    // 0.25 s give 87600 / 0.25 = 350400 ticks per second.
    state.counters["ticks_per_second"] =
        benchmark::Counter(double(TICKS_PER_YEAR) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["queued"] = double(queued_at_end);
    state.counters["events_executed"] = double(executed);
    year_events = executed;
    state.SetLabel("goal: a game year in at most 30 ms");
}
BENCHMARK(BM_GameYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The headline figure: the median of every year timed, against the goal.
void print_figure() {
    if (year_ms.empty()) return;
    const double median = bench_goal::median(year_ms);
    const char* build = bench_goal::build_kind();
    // The cast matches %llu on platforms where uint64_t is unsigned long. A median of exactly 30.0
    // ms still meets the goal.
    std::printf(
        "one game year (%d ticks, %llu events executed): %.1f ms, median of %zu years (goal: at most 30 ms) -> %s "
        "[%s]\n",
        TICKS_PER_YEAR, static_cast<unsigned long long>(year_events), median, year_ms.size(),
        bench_goal::verdict(median <= 30.0), build);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;
    print_figure();
}
