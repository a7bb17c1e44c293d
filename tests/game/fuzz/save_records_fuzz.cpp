// Save records of the real main world: the first byte picks a persisting node, the rest is a
// JSON object whose members replace the fields of the node's own save record. The record is
// applied through the saving manager; then the world serialises into a slot blob that reads
// whole, and the node's record read back, applied again, reads back the same.
// The spawn-records entry does the same for the records that re-create their node (trash cans,
// furniture pieces, pets): a new node from the record's scene file under its parent, as the load
// makes it, given the record.
#include <cstdlib>
#include <memory>

#include "engine/core/json.h"
#include "engine/scene/scene_registry.h"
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

}  // namespace

void save_records_fuzz_close() { world().reset(); }

namespace {

// The world stays open between inputs. It is closed at exit before the statics its nodes use
// are destroyed (they are made after it, so a plain static would outlive them).
FuzzWorld& open_world() {
    if (!world()) {
        world() = std::make_unique<FuzzWorld>();
        static const bool closes_at_exit [[maybe_unused]] = std::atexit(save_records_fuzz_close) == 0;
    }
    return *world();
}

// Keys that address the record's target: the input does not move it elsewhere.
bool address_key(const String& key) {
    return key == "self" || key == "proxy" || key == "proxy_prop" || key == "parent" || key == "filename";
}

// The input's JSON object members over record, leaving its address alone.
void merge_input(Dictionary& record, const uint8_t* data, size_t size) {
    String error;
    const Variant input = JSON::parse(String(reinterpret_cast<const char*>(data), size), &error);
    if (input.is_dict())
        for (const auto& [key, value] : input.as_dict())
            if (!address_key(key.to_string())) record[key] = value;
}

// The spawn records the world holds or would hold: of the persisting nodes that re-create
// themselves (trash cans), each furniture piece of the furniture list, and a cat and a dog.
std::vector<Dictionary> spawn_records(SceneTree& tree) {
    std::vector<Dictionary> out;
    for (Node* node : tree.get_nodes_in_group(SavingManager::PERSIST_GROUP)) {
        Dictionary record;
        if (!SavingManager::save_record(node, record)) continue;
        if (!record.has("self") && !record.has("proxy") && record.has("filename") && record.has("parent"))
            out.push_back(record);
        for (const Variant& piece : record.get("furniture_list", Array()).as_array())
            if (piece.is_dict()) out.push_back(piece.as_dict());
    }
    for (const char* pet : {"scene/pet/cat_template", "scene/pet/dog_template"})
        out.push_back(Dictionary{{"filename", pet},
                                 {"parent", "/root/World/WorldScene/character_parent"},
                                 {"current_hunger", 50.0},
                                 {"pos_x", 10.0},
                                 {"pos_y", 280.0}});
    return out;
}

}  // namespace

void save_records_fuzz_one(const uint8_t* data, size_t size) {
    if (size < 1) return;
    SceneTree& tree = open_world().menu.tree;
    SavingManager* saving = world()->menu.saving();
    const std::vector<Node*> nodes = tree.get_nodes_in_group(SavingManager::PERSIST_GROUP);
    require(!nodes.empty());
    Node* node = nodes[data[0] % nodes.size()];
    Dictionary record;
    if (!SavingManager::save_record(node, record)) return;
    if (!record.has("self") && !record.has("proxy")) return;  // spawn records: spawn_records_fuzz_one
    merge_input(record, data + 1, size - 1);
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

void spawn_records_fuzz_one(const uint8_t* data, size_t size) {
    if (size < 1) return;
    SceneTree& tree = open_world().menu.tree;
    SavingManager* saving = world()->menu.saving();
    const std::vector<Dictionary> records = spawn_records(tree);
    require(records.size() > 3);
    Dictionary record = records[data[0] % records.size()].duplicate(true);
    merge_input(record, data + 1, size - 1);
    Node* parent = tree.get_root()->get_node_or_null(NodePath(record.get("parent").to_string()));
    require(parent != nullptr);
    Node* node = SceneRegistry::instantiate(record.get("filename").to_string());
    require(node != nullptr);
    parent->add_child(node);
    const ObjectID id = node->get_instance_id();
    saving->apply_to(node, record);
    world()->menu.step();

    // The spawned node saves a record that reads back whole, and applied again gives the same.
    node = static_cast<Node*>(ObjectDB::get_instance(id));
    if (!node) return;  // the record's data made it leave (an unknown furniture id)
    Dictionary once;
    require(SavingManager::save_record(node, once));
    const SaveFile::ReadResult read = SaveFile::read_records(saving->serialise(), saving->save_json);
    require(read.complete && read.skipped == 0);
    saving->apply_to(node, once);
    Dictionary twice;
    require(SavingManager::save_record(node, twice));
    require(fuzz::same_value(Variant(twice), Variant(once)));
    node->queue_free();
    world()->menu.step();
}
