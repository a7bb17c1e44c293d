/*
 * Exercises the save system against real files in a temporary folder: damaged slots, slots nobody
 * chose, queued writes, respawned scenes and records with wrong value types. A typical test builds
 * a SavingWorld, adds small test nodes, saves or writes a slot, loads it, steps frames, and then
 * compares nodes, folder and log with what is expected. Saves are queued to worker threads, so a
 * test flushes them before it reads the slot, unless the waiting itself is being tested. Log
 * captures and notice counters have to exist before the load or save they observe.
 */
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "engine/core/clock.h"
#include "engine/core/file_access.h"
#include "engine/core/worker_pool.h"
#include "engine/scene/scene_registry.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/save_file_editor.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/simulation_autoloads.h"
#include "game/simulation/timers/autosave_update_time_data.h"
#include "game/simulation/timers/cooldown_update_time_data.h"

#include "saving_test_world.h"

namespace {

// Counts the "slot_damaged" notices of a manager.
struct DamageNotices {
    // Each entry holds the arguments of one emission, so the size is the number of notices.
    std::vector<Array> seen;
    // The callback captures this object's address, so the object must stay where it was built for
    // as long as the manager can emit the signal.
    explicit DamageNotices(SavingManager* saving) {
        saving->connect("slot_damaged", Callable([this](const Array& args) { seen.push_back(args); }, saving));
    }
};

// The files of the user folder whose name starts with prefix.
std::vector<String> files_starting(const SavingWorld& w, const String& prefix) {
    std::vector<String> out;
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    for (const String& name : FileAccess::list_dir(w.dir))
        if (name.rfind(prefix, 0) == 0) out.push_back(name);
    return out;
}

}  // namespace

// After one load and two saves there must be a single copy, equal byte for byte to the damaged
// file, and a single notice.
TEST(SavingDamagedSlot, ADamagedFileIsKeptAsideOnceBeforeTheNextSaveReplacesIt) {
    const struct {
        const char* name;
        std::function<Bytes()> file;
        // Becomes the world's save_json and has to match the encoding file() produces, or the case
        // would test a format mismatch instead of the damage.
        bool json;
    } cases[] = {
        {"cut mid-frame",
         [] {
             Bytes d = encode({RECORDER, COUNTER});
             // The first record stays complete and only the second ends early.
             d.resize(d.size() - 7);
             return d;
         },
         false},
        {"flipped bytes",
         [] {
             Bytes d = encode({RECORDER, COUNTER});
             // The first record encoded alone is as long as it is in the pair, so its size is the
             // offset where the second one starts.
             const size_t at = encode({RECORDER}).size();
             // XOR with a non-zero mask changes a byte whatever it held, so the damage is certain.
             d[at + 4] ^= 0xff;
             d[at + 5] ^= 0x55;
             return d;
         },
         false},
        {"frame length past the end",
         [] {
             Bytes d = encode({RECORDER, COUNTER});
             d[encode({RECORDER}).size() + 2] = 0x7f;
             return d;
         },
         false},
        {"random bytes",
         [] {
             // The fixed seed gives the same 4096 bytes in every run, so a failure can be
             // repeated.
             std::mt19937 rng(11);
             Bytes d(4096);
             for (uint8_t& b : d) b = uint8_t(rng());
             return d;
         },
         false},
        {"broken JSON line",
         [] {
             Bytes d = encode({RECORDER}, true);
             // The closing brace is left out, so this line does not parse while the recorder's
             // line before it does.
             const String broken = "{\"self\": \"/root/World/C\", \"value\": 5\n";
             d.insert(d.end(), broken.begin(), broken.end());
             return d;
         },
         true},
        {"a value that is not a record",
         [] {
             Bytes d = encode({RECORDER}, true);
             // This is valid JSON but an array, so parsing succeeds and only a check of the
             // value's kind can reject it.
             const String list = "[1, 2]\n";
             d.insert(d.end(), list.begin(), list.end());
             return d;
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SavingWorld w;
        w.saving->save_json = c.json;
        w.add_recorder("R");
        w.add_counter("C")->value = 9;
        const Bytes damaged = c.file();
        w.write_slot(damaged);
        // Connected before the load, so a notice sent at any point from then on is counted.
        DamageNotices notices(w.saving);
        ASSERT_TRUE(w.load());
        w.step();
        w.saving->save_game();
        w.step();
        w.saving->save_game();
        w.saving->flush_pending_writes();

        const std::vector<String> copies = files_starting(w, "gamedata_1.damaged-");
        // ASSERT, because copies[0] is used next and would be out of range on an empty list.
        ASSERT_EQ(copies.size(), 1u);
        Bytes kept;
        ASSERT_TRUE(FileAccess::read_bytes(w.dir + "/" + copies[0], kept));
        EXPECT_EQ(kept, damaged);
        ASSERT_EQ(notices.seen.size(), 1u);
        EXPECT_EQ(notices.seen[0], (Array{"1", copies[0]}));
        // The slot now holds the new save.
        EXPECT_NE(w.slot_bytes(), damaged);
        // R and C are both saved again, although the damaged file did not hold two good records.
        EXPECT_EQ(w.read_slot().size(), 2u);
    }
}

TEST(SavingDamagedSlot, CopiesAreNumberedOnAClashAndAnIntactFileIsNotCopied) {
    SavingWorld w;
    auto* toasts = new ToastManager();
    w.tree->add_autoload("ToastManager", toasts);
    w.add_counter("C");
    // The copy's name ends in the clock's seconds, so a fixed time makes it predictable.
    Clock::set_override(1700000000.0);
    Bytes damaged = encode({COUNTER});
    damaged.pop_back();
    w.write_slot(damaged);
    // Occupies the name the copy would take first: the damaged file has to go to the same name
    // with "-1" added, and this text must survive.
    FileAccess::write_text(w.slot_path() + ".damaged-1700000000", "older copy");
    ASSERT_TRUE(w.load());
    Clock::clear_override();
    String older;
    FileAccess::read_text(w.slot_path() + ".damaged-1700000000", older);
    EXPECT_EQ(older, "older copy");
    Bytes kept;
    ASSERT_TRUE(FileAccess::read_bytes(w.slot_path() + ".damaged-1700000000-1", kept));
    EXPECT_EQ(kept, damaged);
    // The toast may be showing already or still waiting, so the two counts are added.
    EXPECT_EQ(toasts->get_active_count() + toasts->get_pending_count(), 1);  // the player's notice

    // Building a second world moves the user folder to its own directory, so w must not load or
    // save from here on.
    SavingWorld intact;
    intact.add_counter("C");
    intact.write_slot(encode({COUNTER}));
    ASSERT_TRUE(intact.load());
    EXPECT_TRUE(files_starting(intact, "gamedata_1.damaged-").empty());
}

TEST(SavingDamagedSlot, ASlotThatCannotBeKeptAsideIsNotWritten) {
    // Every name a copy could take is in use.
    SavingWorld w;
    w.add_counter("C");
    Clock::set_override(1700000000.0);
    const String base = w.slot_path() + ".damaged-1700000000";
    FileAccess::write_text(base, "");
    // Together with the bare name this fills 1000 names, the last one ending in "-999".
    for (int n = 1; n < 1000; ++n) FileAccess::write_text(base + "-" + std::to_string(n), "");
    Bytes damaged = encode({COUNTER});
    damaged.pop_back();
    w.write_slot(damaged);
    SavingLogCapture log;
    ASSERT_TRUE(w.load());
    Clock::clear_override();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    // The message says the damaged save cannot be kept. Loading still finishes, but the later save
    // must leave the slot's bytes alone, as no copy of them exists.
    EXPECT_EQ(log.count("无法保留损坏的存档"), 1);
    EXPECT_EQ(w.slot_bytes(), damaged);
    EXPECT_EQ(log.count("game saved"), 0);
}

TEST(SavingChosenSlot, AStartThatChoseNoSlotWritesNoSlotFileInAGameDay) {
    SavingWorld w(/*load_slot=*/false);
    w.add_counter("C")->value = 1;
    const Bytes kept = encode({COUNTER});
    w.write_slot(kept);
    auto* autosave = new AutosaveUpdateTimeData();
    // In the last part of the test four calls of consume_time(15) bring one save at this setting,
    // so the 24 calls below give the autosave several chances to write.
    autosave->update_time = 4;
    w.world->add_child(autosave);
    SavingLogCapture log;
    for (int hour = 0; hour < 24; ++hour) {
        autosave->consume_time(15);
        w.step();
    }
    w.saving->flush_pending_writes();
    EXPECT_EQ(w.slot_bytes(), kept);
    // The whole list is compared, so a leftover temporary file, a copy or another slot would fail
    // too.
    EXPECT_EQ(files_starting(w, "gamedata_"), std::vector<String>{"gamedata_1"});
    // The text says the slot was neither created nor loaded in this run. It is expected once for
    // the whole loop, not once per autosave.
    EXPECT_EQ(log.count("在本次运行中未被创建或加载"), 1);
    EXPECT_EQ(log.count("game saved"), 0);

    // Choosing it (here by loading it) lets the autosave write it.
    ASSERT_TRUE(w.load());
    for (int hour = 0; hour < 4; ++hour) autosave->consume_time(15);
    w.step();
    w.saving->flush_pending_writes();
    EXPECT_EQ(log.count("game saved"), 1);
}

TEST(SavingChosenSlot, DeletingASlotWithoutAFileDoesNotBlockItsSaves) {
    SavingWorld w;
    w.add_counter("C");
    // False because there was no file to delete. The constructor's load has already chosen the
    // slot, and this call must not undo that.
    EXPECT_FALSE(w.saving->delete_slot("1"));
    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_EQ(w.read_slot().size(), 1u);
}

TEST(SavingLoad, KeepsGlobalSingletonsAndNodesItCannotCreateAgain) {
    // The game's singletons; outside the main world GameSystem gives an empty record.
    SavingWorld w;
    register_simulation_autoloads(w.tree);
    // A weak reference turns null when its node is freed, so the check after the load touches no
    // freed memory.
    std::vector<WeakRef<Node>> singletons;
    for (Node* n : w.tree->get_root()->get_children())
        if (n != w.world) singletons.emplace_back(n);
    // A node in the world whose scene is not spawnable, with a spawn-form record.
    SavingTestPet* statue = w.add_pet("Statue");
    // add_pet uses the spawnable scene. This path is registered as not spawnable, while the record
    // keeps its "parent" and "filename" form.
    statue->set_scene_file_path(SavingTestPet::FIXED_SCENE);
    statue->hunger = 1;
    SavingTestPet* pet = w.add_pet("Pet");
    pet->hunger = 2;
    w.step();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    // Changed after the save, so that restored values can be told from those left in memory.
    statue->hunger = 50;
    pet->hunger = 60;

    WeakRef<Node> statue_ref(statue), pet_ref(pet);
    ASSERT_TRUE(w.load());
    w.step(2);
    for (const WeakRef<Node>& n : singletons) EXPECT_TRUE(n.get());
    EXPECT_TRUE(GameSystem::get());
    // Guards the next read, which goes through the raw pointer.
    ASSERT_TRUE(statue_ref.get());
    EXPECT_EQ(statue->hunger, 1);  // its record applied in place
    EXPECT_FALSE(pet_ref.get());   // spawnable: freed and created again
    std::vector<Node*> pets = w.world->find_children_of_class("SavingTestPet");
    ASSERT_EQ(pets.size(), 2u);
    int64_t hungers = 0;
    // The sum does not depend on the order of the pets: restored values give 1 + 2 = 3, untouched
    // ones would give 50 + 60 = 110.
    for (Node* n : pets) hungers += static_cast<SavingTestPet*>(n)->hunger;
    EXPECT_EQ(hungers, 1 + 2);
}

TEST(SavingEditor, WaitsForThePendingWriteOfItsSlot) {
    SavingWorld w;
    SavingTestCounter* c = w.add_counter("C");
    c->value = 1;
    c->label = "old";
    w.saving->save_game();
    w.saving->flush_pending_writes();
    w.step();

    c->label = "autosaved";
    {
        BusyWorkers busy;
        w.saving->save_game();  // waits in the queue behind the busy workers
        // edit_prop blocks this thread while it waits for the queued save, so the workers have to
        // be released from another one.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            busy.release();
        });
        SaveFileEditor editor;
        EXPECT_TRUE(editor.edit_prop(Dictionary{{"value", 7}}));
        // Joined while busy still exists, because the thread uses it by reference; destroying a
        // std::thread that is still joinable ends the program.
        release.join();
    }
    w.saving->flush_pending_writes();
    std::vector<Dictionary> records = w.read_slot();
    ASSERT_EQ(records.size(), 1u);
    // Both values together prove the order: an edit of the old file would leave the label "old",
    // and a save landing after the edit would bring the value back to 1.
    EXPECT_EQ(records[0].get("value"), Variant(7));
    EXPECT_EQ(records[0].get("label"), Variant("autosaved"));
}

TEST(SavingLifecycle, ThePlatformPauseFlushesThroughTheTree) {
    SavingWorld w;
    w.add_counter("C");
    BusyWorkers busy;
    w.saving->save_game();
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        busy.release();
    });
    w.tree->emit_signal("application_paused");
    // Read straight after the signal with no flush call, so the signal's handling must itself have
    // waited for the queued write.
    EXPECT_EQ(w.read_slot().size(), 1u);
    release.join();
}

// The nodes of a scene instance that persist through spawn records although the scene cannot
// be created from a save: a load would leave them out.
std::vector<String> unspawnable_persisting(const String& path) {
    std::vector<String> found;
    SavingWorld w;
    register_simulation_autoloads(w.tree);
    Node* instance = SceneRegistry::instantiate(path);
    if (!instance) return found;
    w.world->add_child(instance);
    w.step(3);  // nodes that join the group when they start, or a frame or two later
    for (Node* node : w.tree->get_nodes_in_group(SavingManager::PERSIST_GROUP)) {
        // Autoloads can be in the group as well; only the instance and the nodes below it count.
        if (node != instance && !instance->is_ancestor_of(node)) continue;
        Dictionary record;
        SavingManager::save_record(node, record);
        // Such a record finds an existing node by its path, so the node's scene need not be
        // spawnable.
        if (record.has("self") || record.has("proxy")) continue;
        if (!SceneRegistry::is_spawnable(node->get_scene_file_path()))
            found.push_back(node->get_name() + " (" + node->get_scene_file_path() + ")");
    }
    return found;
}

// A slot made at the menu holds only the global singletons' records: the spawnable objects the
// world scene placed itself stay; a file written from a world replaces them.
TEST(SavingSpawnableScenes, OnlyAFileOfAWorldReplacesItsSpawnedObjects) {
    SavingWorld w;
    SavingTestPet* pet = w.add_pet("Pet");
    WeakRef<Node> ref(pet);
    w.write_slot(encode({Dictionary{{"self", NodePath("/root/SavingManager")}, {"save_json", false}}}));
    ASSERT_TRUE(w.load());
    w.step(2);
    EXPECT_TRUE(ref.get());

    // Taken before the second load, because that load frees the pet.
    Dictionary record = pet->get_save_data();
    w.write_slot(encode({record}));
    ASSERT_TRUE(w.load());
    w.step(2);
    EXPECT_FALSE(ref.get());
    // One pet means the new one replaced the old one instead of joining it.
    EXPECT_EQ(w.world->find_children_of_class("SavingTestPet").size(), 1u);
}

TEST(SavingSpawnableScenes, EveryScenePersistingBySpawnRecordIsSpawnable) {
    for (const String& path : SceneRegistry::get_scene_list()) {
        if (path.rfind("res://test/", 0) == 0) continue;  // the save tests' own fixtures
        // The content runners rewrite the committed catalogues as soon as they start.
        if (path.rfind("res://tools/", 0) == 0) continue;
        SCOPED_TRACE(path);
        // Each call builds a world of its own, and comparing with an empty list prints the
        // offending nodes on failure.
        EXPECT_EQ(unspawnable_persisting(path), std::vector<String>{});
    }
    // The walk does see such a node: the save tests' statue is one.
    EXPECT_EQ(unspawnable_persisting(SavingTestPet::FIXED_SCENE).size(), 1u);
}

TEST(SavingWrongTypes, EachOwnerKeepsItsValueAndNamesTheRecordAndKey) {
    SavingWorld w;
    SavingTestCounter* counter = w.add_counter("C");
    counter->set_global_position(Vector2(1, 2));
    SavingLogCapture log;

    GameLogic logic;
    // Even "12345.5", which spells a number, is refused: text is not converted, and the time stays
    // 0.0.
    for (const Variant& clock : {Variant("abc"), Variant("12345.5"), Variant(Array{1})}) {
        logic.load_save_data(Dictionary{{"self", "/root/World/game_logic"}, {"last_update_time", clock}});
        EXPECT_EQ(logic.get_last_update_time(), 0.0) << clock.stringify();
    }
    logic.load_save_data(Dictionary{{"self", "/root/World/game_logic"}, {"last_update_time", 12345.5}});
    EXPECT_EQ(logic.get_last_update_time(), 12345.5);
    EXPECT_EQ(log.count("/root/World/game_logic 的 last_update_time 应为 float"), 3);

    CooldownUpdateTimeData cooldown;
    // Set to false first, so that a non-empty string taken as true would show.
    cooldown.enabled = false;
    cooldown.load_save_data(Dictionary{{"self", "/root/World/game_logic/cooldown"}, {"enabled", "no"}});
    EXPECT_FALSE(cooldown.enabled);
    EXPECT_EQ(log.count("/root/World/game_logic/cooldown 的 enabled 应为 bool"), 1);

    // The position is applied as a pair or not at all. Here pos_x is text, and in the next record
    // pos_y is absent, so the usable halves 3 and 4.0 are dropped too. Both calls still return
    // true.
    EXPECT_TRUE(w.saving->apply_record(Dictionary{{"self", "/root/World/C"}, {"pos_x", "12"}, {"pos_y", 3}}));
    EXPECT_TRUE(w.saving->apply_record(Dictionary{{"self", "/root/World/C"}, {"pos_x", 4.0}}));
    EXPECT_EQ(counter->get_global_position(), Vector2(1, 2));
    EXPECT_EQ(log.count("/root/World/C 的位置 pos_x/pos_y"), 2);

    Ref<EventData> queued = EventData::create_from_data(Dictionary{{"eid", 5}, {"event_time", "2"}});
    // The number 5 is not a String, so eid stays empty, while event_time keeps the text "2".
    EXPECT_EQ(queued->eid, "");
    EXPECT_EQ(queued->event_time, "2");
    EXPECT_EQ(log.count("的 eid 应为 String"), 1);
}

TEST(SavingWriter, APlantedLinkBesideTheSlotIsNeverWrittenThrough) {
    SavingWorld w;
    w.add_counter("C")->value = 4;
    const String outside = w.dir + "/outside";
    ASSERT_TRUE(FileAccess::write_text(outside, "keep"));
    // Opening a symbolic link for writing normally follows it, which here would replace "keep"
    // with the save.
    ASSERT_EQ(::symlink(outside.c_str(), (w.slot_path() + ".tmp").c_str()), 0);
    w.saving->save_game();
    w.saving->flush_pending_writes();
    String text;
    ASSERT_TRUE(FileAccess::read_text(outside, text));
    EXPECT_EQ(text, "keep");
    // The save must still reach the slot, not just be skipped because of the link.
    ASSERT_EQ(w.read_slot().size(), 1u);
    EXPECT_EQ(w.read_slot()[0].get("value"), Variant(4));
}
