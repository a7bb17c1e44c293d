// Encode + decode of save-like records: our binary value encoding against nlohmann's CBOR and
// MessagePack on the same records. The nlohmann side is timed on a prebuilt json value (the
// Variant <-> json conversion is not counted), ours on the prebuilt Variant.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/marshalls.h"

namespace {

// A record shaped like a persisted game object: a few hundred keys with nested inventories,
// arrays of numbers, texts and flags.
Dictionary make_record(int seed) {
    Dictionary rec;
    // The seed runs through the path, the name, the item ids and a third of the stats, so the
    // records share one shape and size class but are not copies of each other.
    rec["self"] = "/root/World/Player" + std::to_string(seed);
    rec["last_update_time"] = int64_t(1700000000 + seed);
    rec["name"] = "玩家 player name " + std::to_string(seed);
    Dictionary inventory;
    // Slot 8 of record 0 becomes id item_56, count 9, quality 0.75 and fresh true: each slot is a
    // small nested dictionary holding a text, an integer, a float and a flag.
    for (int i = 0; i < 60; ++i) {
        Dictionary slot;
        slot["id"] = "item_" + std::to_string(i * 7 + seed);
        slot["count"] = i % 9 + 1;
        slot["quality"] = 0.25 * (i % 5);
        slot["fresh"] = (i % 3) != 0;
        inventory["slot_" + std::to_string(i)] = slot;
    }
    rec["inventory"] = inventory;
    Dictionary stats;
    // The stats cycle through three value types. With seed 0, stat_0 is the integer -400, stat_1
    // the float 0.37 and stat_2 a text, so negative numbers are covered too.
    for (int i = 0; i < 150; ++i) {
        String key = "stat_" + std::to_string(i);
        if (i % 3 == 0)
            stats[key] = i * 13 - 400;
        else if (i % 3 == 1)
            stats[key] = i * 0.37 + seed;
        else
            stats[key] = "text value number " + std::to_string(i);
    }
    rec["stats"] = stats;
    Array history;
    // Both arms are wrapped in Variant because a bare int and double would meet as double, and the
    // integers would be lost. As written, entry 2 is the integer 2000 and entry 3 the float 4.5.
    for (int i = 0; i < 100; ++i) history.push_back(i % 2 ? Variant(i * 1.5) : Variant(i * 1000));
    rec["history"] = history;
    Array events;
    for (int i = 0; i < 20; ++i)
        events.push_back(Dictionary{{"event", "resource/event/event" + std::to_string(i)},
                                    {"due", int64_t(1000 + i * 15)},
                                    {"tags", Array{"daily", "gift"}},
                                    {"context", Dictionary{{"npc", i}, {"mood", 0.5}}}});
    rec["event_queue"] = events;
    for (int i = 0; i < 60; ++i) rec["flag_" + std::to_string(i)] = (i % 2) == 0;
    return rec;
}

// Converts recursively: arrays and dictionaries call back into this function for each element. A
// type without a case of its own becomes JSON null, so a new value type in make_record needs a
// case here, or the rival codecs would encode less than ours.
nlohmann::json to_json(const Variant& v) {
    switch (v.get_type()) {
        case Variant::BOOL:
            return v.to_bool();
        case Variant::INT:
            return v.to_int();
        case Variant::FLOAT:
            return v.to_float();
        case Variant::STRING:
            return v.as_string();
        case Variant::ARRAY: {
            nlohmann::json a = nlohmann::json::array();
            for (const Variant& e : v.as_array()) a.push_back(to_json(e));
            return a;
        }
        case Variant::DICTIONARY: {
            nlohmann::json o = nlohmann::json::object();
            // JSON object keys are strings, so keys go through to_string(). Two keys with the same
            // text would collapse into one entry; the records use text keys only.
            for (const auto& [k, e] : v.as_dict()) o[k.to_string()] = to_json(e);
            return o;
        }
        default:
            return nullptr;
    }
}

const int RECORDS = 16;

// Built on the first call and kept for the whole run. main calls it before the benchmarks start,
// so the building is not timed.
const std::vector<Variant>& records() {
    static std::vector<Variant> r = [] {
        std::vector<Variant> out;
        for (int i = 0; i < RECORDS; ++i) out.push_back(make_record(i));
        return out;
    }();
    return r;
}

// Converted from records(), so both sides encode the same data in the same order.
const std::vector<nlohmann::json>& json_records() {
    static std::vector<nlohmann::json> r = [] {
        std::vector<nlohmann::json> out;
        for (const Variant& v : records()) out.push_back(to_json(v));
        return out;
    }();
    return r;
}

// One iteration is a round trip of all 16 records, the same work as in run_nlohmann; the final
// ratio relies on that.
void BM_Ours(benchmark::State& state) {
    const auto& recs = records();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const Variant& rec : recs) {
            Bytes b = encode_variant(rec);
            Variant back;
            bool ok = decode_variant(b, back);
            // The results are otherwise unused, so without these calls the optimiser could drop
            // the work being measured.
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(back);
            bytes += b.size();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * RECORDS);
    // Average encoded size of one record: the bytes of all rounds divided by rounds times 16.
    state.counters["frame_bytes"] = double(bytes) / double(state.iterations() * RECORDS);
}

// The codec comes in as template arguments, so both rivals share one loop and the calls are fixed
// at compile time.
template <std::vector<uint8_t> (*Encode)(const nlohmann::json&), nlohmann::json (*Decode)(const std::vector<uint8_t>&)>
void run_nlohmann(benchmark::State& state) {
    const auto& recs = json_records();
    size_t bytes = 0;
    for (auto _ : state) {
        for (const nlohmann::json& rec : recs) {
            std::vector<uint8_t> b = Encode(rec);
            nlohmann::json back = Decode(b);
            benchmark::DoNotOptimize(back);
            bytes += b.size();
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * RECORDS);
    state.counters["frame_bytes"] = double(bytes) / double(state.iterations() * RECORDS);
}

// These wrappers give the library's overloaded functions, with their default arguments, the exact
// signatures that run_nlohmann's template parameters require.
std::vector<uint8_t> cbor_encode(const nlohmann::json& j) { return nlohmann::json::to_cbor(j); }
nlohmann::json cbor_decode(const std::vector<uint8_t>& b) { return nlohmann::json::from_cbor(b); }
std::vector<uint8_t> msgpack_encode(const nlohmann::json& j) { return nlohmann::json::to_msgpack(j); }
nlohmann::json msgpack_decode(const std::vector<uint8_t>& b) { return nlohmann::json::from_msgpack(b); }

void BM_Cbor(benchmark::State& state) { run_nlohmann<cbor_encode, cbor_decode>(state); }
void BM_MessagePack(benchmark::State& state) { run_nlohmann<msgpack_encode, msgpack_decode>(state); }

BENCHMARK(BM_Ours);

// Decoding a frame whose dictionary keys differ only in their high bits, as a crafted save
// frame holds them: the time should grow with the number of keys, not with its square.
void BM_DecodeCollidingKeys(benchmark::State& state) {
    const int64_t n = state.range(0);
    Dictionary ints, cells;
    for (int64_t i = 0; i < n; ++i) {
        // Key 1 is 4294967296 and key 2 is 8589934592: the low 32 bits are zero in each, so a hash
        // that looked only at those would put every key in one bucket.
        ints[i << 32] = i;
        cells[Vector2i(0, i << 32)] = i;
    }
    // Encoded ahead of the loop, so only decoding is timed.
    const Bytes frames[] = {encode_variant(Variant(ints)), encode_variant(Variant(cells))};
    for (auto _ : state)
        for (const Bytes& frame : frames) {
            Variant out;
            benchmark::DoNotOptimize(decode_variant(frame, out));
        }
    state.SetComplexityN(n);
}
// Runs with 256, 1024, 4096 and 16384 keys; Complexity() fits a growth curve to the times, using
// the n given to SetComplexityN.
BENCHMARK(BM_DecodeCollidingKeys)->RangeMultiplier(4)->Range(1 << 8, 1 << 14)->Complexity();
BENCHMARK(BM_Cbor);
BENCHMARK(BM_MessagePack);

// Keeps the best CPU time per iteration of every benchmark over its repetitions, for the ratio
// at the end (the best run is the one least disturbed by other load on the machine).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Skips aggregate rows such as mean and median, and runs without iterations, which
            // would divide by zero below.
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0) continue;
            double t = r.cpu_accumulated_time / double(r.iterations);
            // emplace leaves an existing entry alone and reports fresh as false; the smaller time
            // is then kept.
            auto [it, fresh] = seconds.emplace(r.run_name.function_name, t);
            if (!fresh) it->second = std::min(it->second, t);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Repeat, interleaved, unless the caller chose otherwise.
    std::vector<char*> args(argv, argv + argc);
    bool chose = false;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0) chose = true;
    // Initialize takes mutable char pointers, so these are arrays rather than string literals, and
    // static.
    static char reps[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    if (!chose) {
        args.push_back(reps);
        args.push_back(interleave);
    }
    int n = int(args.size());
    // Initialize removes the flags it knows and lowers n, so whatever remains is unrecognised.
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    // Build the records before timing.
    records();
    json_records();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto get = [&](const char* name) {
        // A benchmark that did not run, for example because of a filter, counts as 0.
        auto it = reporter.seconds.find(name);
        return it == reporter.seconds.end() ? 0.0 : it->second;
    };
    double ours = get("BM_Ours"), cbor = get("BM_Cbor"), msgpack = get("BM_MessagePack");
    if (ours <= 0 || (cbor <= 0 && msgpack <= 0)) {
        std::printf("ratio: not all codecs ran\n");
        return 0;
    }
    // A missing rival gets a huge time so that min picks the other one. With ours at 2 ms, CBOR at
    // 8 ms and MessagePack at 6 ms, the ratio is 3.00x.
    double faster = std::min(cbor > 0 ? cbor : 1e300, msgpack > 0 ? msgpack : 1e300);
    std::printf("throughput ratio (ours / faster of CBOR and MessagePack): %.2fx (goal >= 3.00x)\n", faster / ours);
    return 0;
}
