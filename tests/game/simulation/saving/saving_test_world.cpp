/*
 * Provides the fixture for the save tests: small persisting nodes, a log capture and a world with
 * its own temporary user folder. The nodes cover three record forms: "self" for a node found by
 * path, "parent" with "filename" for one that is spawned again, and "proxy" for data held by an
 * object inside a node. SavingWorld builds the tree and the SavingManager, drives loads frame by
 * frame, and reads or writes slot files directly, so tests can compare what is on disk with what
 * is in memory.
 */
#include "saving_test_world.h"

#include <filesystem>
#include <stdlib.h>

#include "engine/core/file_access.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/scene/scene_registry.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/services/config_utils.h"

Dictionary SavingTestCounter::get_save_data() const {
    // Counts how often a record is asked for, which tests can read without touching the save file.
    ++save_calls;
    return Dictionary{{"self", get_path()},
                      {"value", value},
                      {"label", label},
                      {"ratio", ratio},
                      {"padding", padding},
                      {"secret", secret},
                      {"pos_x", get_global_position().x},
                      {"pos_y", get_global_position().y}};
}

void SavingTestCounter::bind_members(ClassBinder& b) {
    b.property("value", &SavingTestCounter::value);
    b.property("label", &SavingTestCounter::label);
    b.property("ratio", &SavingTestCounter::ratio);
    b.property("padding", &SavingTestCounter::padding);
    // Bound with PROPERTY_NONE, unlike the four above, although get_save_data still writes the
    // key.
    b.property("secret", &SavingTestCounter::secret, PROPERTY_NONE);
    b.method("get_save_data", &SavingTestCounter::get_save_data);
}

void SavingTestPet::_ready() {
    ++ready_count;
    // Keeps the value present when the node became ready, which shows whether a record was applied
    // before or after that moment.
    hunger_at_ready = hunger;
}

Dictionary SavingTestPet::get_save_data() const {
    // There is no "self" key, so the record describes a node to create, not one to find. The node
    // must have a parent when this runs.
    return Dictionary{{"parent", get_parent()->get_path()}, {"filename", get_scene_file_path()}, {"hunger", hunger}};
}

void SavingTestPet::bind_members(ClassBinder& b) {
    b.property("hunger", &SavingTestPet::hunger);
    b.method("get_save_data", &SavingTestPet::get_save_data);
}

Dictionary SavingTestRecorder::get_save_data() const { return Dictionary{{"self", get_path()}, {"note", note}}; }

void SavingTestRecorder::load_save_data(const Dictionary& data) {
    // One frame number per load, so its size counts the loads and its values show how they spread
    // over frames. The node must be in the tree.
    load_frames.push_back(get_tree()->get_process_frames());
    note = data.get("note").to_string();
    // Lets a test start a save from inside a running load.
    if (save_on_load) SavingManager::get()->save_game();
}

void SavingTestRecorder::bind_members(ClassBinder& b) {
    b.property("note", &SavingTestRecorder::note);
    b.method("get_save_data", &SavingTestRecorder::get_save_data);
    b.method("load_save_data", &SavingTestRecorder::load_save_data);
}

void SavingTestStats::bind_members(ClassBinder& b) { b.property("level", &SavingTestStats::level); }

Dictionary SavingTestHolder::get_save_data() const {
    // The level belongs to the stats object, not to this node: "proxy" gives the node's path and
    // "proxy_prop" the property that holds the object. stats must not be null here.
    return Dictionary{{"proxy", get_path()}, {"proxy_prop", "stats"}, {"level", stats->level}};
}

void SavingTestHolder::bind_members(ClassBinder& b) {
    b.property("stats", &SavingTestHolder::stats, PROPERTY_NONE);
    b.property("title", &SavingTestHolder::title);
    b.method("get_save_data", &SavingTestHolder::get_save_data);
}

REGISTER_CLASS(SavingTestCounter);
REGISTER_CLASS(SavingTestPet);
REGISTER_CLASS(SavingTestRecorder);
REGISTER_CLASS(SavingTestStats);
REGISTER_CLASS(SavingTestHolder);

// The second argument marks the scene as spawnable. The statue below differs from it only in that
// flag, its path and its name.
REGISTER_SCENE(SavingTestPet::SCENE, true, [] {
    auto* pet = new SavingTestPet();
    pet->set_name("Pet");
    pet->add_to_group(SavingManager::PERSIST_GROUP);
    return pet;
});
REGISTER_SCENE(SavingTestPet::FIXED_SCENE, false, [] {
    auto* pet = new SavingTestPet();
    pet->set_name("Statue");
    pet->add_to_group(SavingManager::PERSIST_GROUP);
    return pet;
});

SavingLogCapture::SavingLogCapture() {
    // Logger lines reach the plain channel (warnings and errors also their own); count them once.
    handle_ = add_print_sink([this](PrintChannel channel, const String& line) {
        if (channel != PrintChannel::LINE) return;
        // Lines can be printed from worker threads while a test reads the list, so each access
        // takes the lock.
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

// The sink holds this object's address and has to be removed before the object goes away.
SavingLogCapture::~SavingLogCapture() { remove_print_sink(handle_); }

int SavingLogCapture::count(const String& needle) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    // Counts matching lines, not matches: a line that contains the text twice adds one.
    for (const String& line : lines_) n += line.find(needle) != String::npos ? 1 : 0;
    return n;
}

std::vector<String> SavingLogCapture::lines() const {
    std::lock_guard lock(mutex_);
    // Returned as a copy, so the caller can go through it after the lock is released.
    return lines_;
}

SavingWorld::SavingWorld(bool load_slot) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/lifesim-saving-XXXXXX";
    dir = mkdtemp(pattern);
    // Set before the manager is created and loads, so that its files go to this folder.
    Paths::set_user_dir(dir);
    ConfigUtils::unload();
    tree = new SceneTree();
    saving = new SavingManager();
    tree->add_autoload("SavingManager", saving);
    world = new Node();
    world->set_name("World");
    tree->get_root()->add_child(world);
    tree->set_current_scene(world);
    // Loading also chooses the slot, even while the folder holds no file. Without it, saves do not
    // write the slot.
    if (load_slot) saving->load_game();
}

SavingWorld::~SavingWorld() {
    // The tree goes first, so its nodes are gone before the folder is removed. The error_code
    // overload reports a failed removal without throwing.
    delete tree;
    ConfigUtils::unload();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

namespace {
template <typename T>
T* place(T* node, const String& name, Node* parent, const String& scene) {
    // Name, scene path and group are set before add_child, so they are in place when the node
    // enters the tree.
    node->set_name(name);
    node->set_scene_file_path(scene);
    node->add_to_group(SavingManager::PERSIST_GROUP);
    parent->add_child(node);
    return node;
}
}  // namespace

SavingTestCounter* SavingWorld::add_counter(const String& name, Node* parent) {
    return place(new SavingTestCounter(), name, parent ? parent : world, "res://test/saving/counter.tscn");
}

SavingTestPet* SavingWorld::add_pet(const String& name, Node* parent) {
    // The cast relies on the factory registered for this scene, which creates a SavingTestPet and
    // puts it in the persist group.
    auto* pet = static_cast<SavingTestPet*>(SceneRegistry::instantiate(SavingTestPet::SCENE));
    pet->set_name(name);
    (parent ? parent : world)->add_child(pet);
    return pet;
}

SavingTestRecorder* SavingWorld::add_recorder(const String& name, Node* parent) {
    return place(new SavingTestRecorder(), name, parent ? parent : world, "res://test/saving/recorder.tscn");
}

SavingTestHolder* SavingWorld::add_holder(const String& name, Node* parent) {
    return place(new SavingTestHolder(), name, parent ? parent : world, "res://test/saving/holder.tscn");
}

void SavingWorld::step(int frames) { tree->step_frames(frames, 1.0 / 60.0); }

bool SavingWorld::load(int max_frames) {
    saving->load_game();
    // max_frames bounds the wait, so a load that never ends gives false instead of hanging the
    // test. True means only that loading finished; a damaged file gives true as well.
    for (int i = 0; i < max_frames && saving->is_loading(); ++i) step();
    return !saving->is_loading();
}

String SavingWorld::slot_path(const String& slot) const { return dir + "/gamedata_" + slot; }

Bytes SavingWorld::slot_bytes(const String& slot) const {
    Bytes data;
    FileAccess::read_bytes(slot_path(slot), data);
    return data;
}

std::vector<Dictionary> SavingWorld::read_slot(const String& slot) const {
    // Decodes by the current save_json, so the flag must match the format the file was written in.
    return SaveFile::read_records(slot_bytes(slot), saving->save_json).records;
}

void SavingWorld::write_slot(const Bytes& data, const String& slot) const {
    // Bypasses the manager, so a save still in its queue could replace these bytes; flush first if
    // one is pending.
    FileAccess::write_bytes(slot_path(slot), data);
}
