// Save records of the real main world: the first byte picks a persisting node, the rest is a
// JSON object whose members replace the fields of the node's own save record. The record is
// applied through the saving manager; then the world serialises into a slot blob that reads
// whole, and the node's record read back, applied again, reads back the same.
#include <memory>

#include "engine/core/json.h"
#include "game/simulation/saving/save_file.h"

#include "fuzz_entries.h"
#include "tests/game/simulation/menu/menu_test_world.h"

using fuzz::require;

namespace {

// The world stays open between inputs; the corpus replay closes it after its inputs.
struct FuzzWorld {
    ShippedContent content;
    MenuTestWorld menu;
    FuzzWorld() {
        menu.saving()->set_slot("1");
        menu.open_world(3);
    }
};

std::unique_ptr<FuzzWorld>& world() {
    static std::unique_ptr<FuzzWorld> w;
    return w;
}

// Keys that address the record's target: the input does not move it elsewhere.
bool address_key(const String& key) {
    return key == "self" || key == "proxy" || key == "proxy_prop" || key == "parent" || key == "filename";
}

}  // namespace

void save_records_fuzz_close() { world().reset(); }

void save_records_fuzz_one(const uint8_t* data, size_t size) {
    if (size < 1) return;
    if (!world()) world() = std::make_unique<FuzzWorld>();
    SceneTree& tree = world()->menu.tree;
    SavingManager* saving = world()->menu.saving();
    const std::vector<Node*> nodes = tree.get_nodes_in_group(SavingManager::PERSIST_GROUP);
    require(!nodes.empty());
    Node* node = nodes[data[0] % nodes.size()];
    Dictionary record;
    if (!SavingManager::save_record(node, record) || record.has("filename")) return;  // spawn records need a load
    String error;
    const Variant input = JSON::parse(String(reinterpret_cast<const char*>(data) + 1, size - 1), &error);
    if (input.is_dict())
        for (const auto& [key, value] : input.as_dict())
            if (!address_key(key.to_string())) record[key] = value;
    saving->apply_record(record);

    const Bytes blob = saving->serialise();
    const SaveFile::ReadResult read = SaveFile::read_records(blob, saving->save_json);
    require(read.complete && read.skipped == 0);

    Dictionary once;
    require(SavingManager::save_record(node, once));
    saving->apply_record(once);
    Dictionary twice;
    require(SavingManager::save_record(node, twice));
    once.erase("timestamp");  // the wall clock of the save (the buff handler's)
    twice.erase("timestamp");
    require(fuzz::same_value(Variant(twice), Variant(once)));
}
