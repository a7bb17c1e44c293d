// Saving a world of 2000 persist nodes: serialising their records on the main thread in both
// encodings, and applying a slot file back (spawn waits excluded).
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/scene/node_2d.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saving_manager.h"

#include "bench_goal.h"

namespace {

// Measures saving and loading on one shared world of generated nodes. BenchWorld builds the tree,
// the saving manager and a snapshot of each node's record; world() creates it on first use and
// hands the same one to all benchmarks. Some benchmarks run the manager's full serialise, others
// just encode the snapshot or read it back and apply it, so the cost of gathering can be told from
// that of encoding. save_json is shared state, so code that turns it on turns it off again. After
// the registered benchmarks, main takes its own best-of-30 timings and prints them against the
// goals.
constexpr int RECORDS = 2000;

// A placed piece of furniture with an item stack, about the size of the game's typical record.
class SaveBenchItem : public Node2D {
    OBJ_CLASS(SaveBenchItem, Node2D)

public:
    String item_id;
    String display_name;
    int64_t count = 1;
    int64_t quality = 1;
    double durability = 1.0;
    bool active = true;
    String owner_npc;
    Dictionary custom;
    Array tags;
    int64_t placed_at = 0;

    // Called by name through call("get_save_data"), so it must stay bound under that name in
    // bind_members. A new field needs an entry here to be in the record and so in the measured
    // size.
    Dictionary get_save_data() {
        return Dictionary{{"self", get_path()},
                          {"item_id", item_id},
                          {"display_name", display_name},
                          {"count", count},
                          {"quality", quality},
                          {"durability", durability},
                          {"active", active},
                          {"owner_npc", owner_npc},
                          {"custom", custom},
                          {"tags", tags},
                          {"placed_at", placed_at},
                          {"pos_x", get_position().x},
                          {"pos_y", get_position().y}};
    }

    static void bind_members(ClassBinder& b) {
        b.property("item_id", &SaveBenchItem::item_id);
        b.property("display_name", &SaveBenchItem::display_name);
        b.property("count", &SaveBenchItem::count);
        b.property("quality", &SaveBenchItem::quality);
        b.property("durability", &SaveBenchItem::durability);
        b.property("active", &SaveBenchItem::active);
        b.property("owner_npc", &SaveBenchItem::owner_npc);
        b.property("custom", &SaveBenchItem::custom);
        b.property("tags", &SaveBenchItem::tags);
        b.property("placed_at", &SaveBenchItem::placed_at);
        b.method("get_save_data", &SaveBenchItem::get_save_data);
    }
};
REGISTER_CLASS(SaveBenchItem);

// Holds the tree, the manager and the records taken from the nodes at construction. The records
// are not refreshed later, so the encoding benchmarks work on the same input however often they
// run.
struct BenchWorld {
    std::unique_ptr<SceneTree> tree = std::make_unique<SceneTree>();
    SavingManager* saving = new SavingManager();
    std::vector<Dictionary> records;

    BenchWorld() {
        // Hands the manager to the tree as an autoload; the raw pointer stays in saving for direct
        // calls.
        tree->add_autoload("SavingManager", saving);
        Node* world = new Node();
        world->set_name("World");
        tree->get_root()->add_child(world);
        tree->set_current_scene(world);
        for (int i = 0; i < RECORDS; ++i) {
            auto* item = new SaveBenchItem();
            // Names are unique under World, which keeps the "self" paths in the records distinct.
            item->set_name("Item" + std::to_string(i));
            item->set_scene_file_path("res://scene/furniture/furniture.tscn");
            item->add_to_group(SavingManager::PERSIST_GROUP);
            // Ids and display names repeat every 400 nodes, giving five nodes of each kind: node
            // 405 becomes "JJ105" with "FURNITURE_NAME_5", the same as node 5.
            item->item_id = "JJ" + std::to_string(100 + i % 400);
            item->display_name = "FURNITURE_NAME_" + std::to_string(i % 400);
            item->count = 1 + i % 7;
            item->quality = i % 3;
            // Runs from 0.5 to 0.99: node 405 gets 0.5 + 5 / 100 = 0.55.
            item->durability = 0.5 + (i % 50) / 100.0;
            // One node in five has an owner: node 35 gets "npc_5", node 36 an empty name.
            item->owner_npc = i % 5 ? "" : "npc_" + std::to_string(i % 30);
            item->custom = Dictionary{{"spoil_start", int64_t(360 * (i % 40))}, {"spoil_days", 3}, {"quality", i % 3}};
            item->tags = Array{"furniture", i % 2 ? "indoor" : "outdoor"};
            item->placed_at = 1000 + i;
            // Rows of 80 nodes: node 165 lands at (12.5 * 5, 30 * 2) = (62.5, 60). The division is
            // between integers on purpose of whole rows.
            item->set_position(Vector2(12.5 * (i % 80), 30.0 * (i / 80)));
            world->add_child(item);
        }
        // Runs after all nodes are in the tree, because the record takes the node's path and
        // position.
        for (Node* n : tree->get_nodes_in_group(SavingManager::PERSIST_GROUP))
            records.push_back(n->call("get_save_data").as_dict());
    }
};

// Built by the first caller, so that call pays for creating the nodes. The benchmarks call it
// before their loops or main calls it before timing, except where an encoding benchmark runs first
// on its own.
BenchWorld& world() {
    static BenchWorld w;
    return w;
}

// Encodes into one buffer kept across calls, so the figure measures encoding, not page faults.
const Bytes& encode_all(bool json) {
    // Both encodings share this buffer, so a returned reference shows the new bytes after the next
    // call.
    static Bytes blob;
    blob.clear();
    for (const Dictionary& r : world().records) SaveFile::append_record(blob, r, json);
    return blob;
}

void BM_SerialiseBinary(benchmark::State& state) {
    world().saving->save_json = false;
    // Covers the whole path: the manager gathers the records from the nodes and encodes them.
    for (auto _ : state) benchmark::DoNotOptimize(world().saving->serialise());
}
BENCHMARK(BM_SerialiseBinary)->Unit(benchmark::kMillisecond);

void BM_SerialiseJsonLines(benchmark::State& state) {
    world().saving->save_json = true;
    for (auto _ : state) benchmark::DoNotOptimize(world().saving->serialise());
    // Puts the shared manager back to binary for whatever runs next.
    world().saving->save_json = false;
}
BENCHMARK(BM_SerialiseJsonLines)->Unit(benchmark::kMillisecond);

void BM_EncodeRecordsBinary(benchmark::State& state) {
    // Encodes the stored records without asking the nodes, so the gap to BM_SerialiseBinary is
    // mostly the gathering.
    for (auto _ : state) benchmark::DoNotOptimize(encode_all(false));
}
BENCHMARK(BM_EncodeRecordsBinary)->Unit(benchmark::kMillisecond);

void BM_EncodeRecordsJsonLines(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(encode_all(true));
}
BENCHMARK(BM_EncodeRecordsJsonLines)->Unit(benchmark::kMillisecond);

void BM_LoadBinary(benchmark::State& state) {
    const Bytes blob = encode_all(false);  // a copy: encode_all reuses its buffer
    for (auto _ : state) {
        // Decoding and applying are both inside the timed loop. The flag must match the encoding
        // used for blob.
        SaveFile::ReadResult read = SaveFile::read_records(blob, false);
        for (const Dictionary& r : read.records) world().saving->apply_record(r);
    }
}
BENCHMARK(BM_LoadBinary)->Unit(benchmark::kMillisecond);

void BM_LoadJsonLines(benchmark::State& state) {
    const Bytes blob = encode_all(true);  // a copy: encode_all reuses its buffer
    for (auto _ : state) {
        SaveFile::ReadResult read = SaveFile::read_records(blob, true);
        for (const Dictionary& r : read.records) world().saving->apply_record(r);
    }
}
BENCHMARK(BM_LoadJsonLines)->Unit(benchmark::kMillisecond);

// Best of n runs, in milliseconds.
template <typename F>
double best_ms(F fn, int n = 30) {
    // Starts above any real run, so the first one replaces it; with n of 0 or less this value
    // would be returned. Runs of 2.4, 1.9 and 2.1 ms give 1.9, as the minimum is least disturbed
    // by other work on the machine.
    double best = 1e9;
    for (int i = 0; i < n; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        fn();
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench_goal::run(&argc, argv)) return 1;

    // If a filter left out all benchmarks, the world is built here, before any timing starts.
    SavingManager* saving = world().saving;
    // The flag is set ahead of each timing and ends as false, since serialise reads its encoding
    // from the manager.
    saving->save_json = false;
    const double binary = best_ms([&] { benchmark::DoNotOptimize(saving->serialise()); });
    saving->save_json = true;
    const double json = best_ms([&] { benchmark::DoNotOptimize(saving->serialise()); });
    saving->save_json = false;
    // Times the get_save_data calls and the group lookup alone, to show how much of serialise is
    // not encoding.
    const double collect = best_ms([] {
        for (Node* n : world().tree->get_nodes_in_group(SavingManager::PERSIST_GROUP))
            benchmark::DoNotOptimize(n->call("get_save_data"));
    });
    const double enc_binary = best_ms([] { benchmark::DoNotOptimize(encode_all(false)); });
    const double enc_json = best_ms([] { benchmark::DoNotOptimize(encode_all(true)); });
    // The size is copied out at once, as the next call clears the same buffer.
    const size_t binary_bytes = encode_all(false).size();
    const size_t json_bytes = encode_all(true).size();
    std::printf("\n%d records, %zu bytes binary, %zu bytes JSON lines\n", RECORDS, binary_bytes, json_bytes);
    // The ratio is informative; the verdict depends on the binary time alone. With 1.5 ms binary
    // and 6 ms JSON it prints 4.00x and meets the goal.
    std::printf(
        "serialise (records + encoding): binary %.3f ms, JSON lines %.3f ms, ratio %.2fx (goal: binary < 2 ms) -> "
        "%s\n",
        binary, json, json / binary, bench_goal::verdict(binary < 2.0));
    std::printf("  of which the owners' get_save_data: %.3f ms\n", collect);
    // Here the verdict rests on the ratio: 0.5 ms against 1.5 ms gives exactly 3.0, which still
    // passes.
    std::printf("encoding the same records:      binary %.3f ms, JSON lines %.3f ms, ratio %.2fx (goal: >= 3x) -> %s\n",
                enc_binary, enc_json, enc_json / enc_binary, bench_goal::verdict(enc_json / enc_binary >= 3.0));
    return 0;
}
