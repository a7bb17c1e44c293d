/*
 * Drives the saving manager through save requests, loads, slot handling, shutdown and failing disk
 * writes. A save has two halves: the nodes are serialised on the calling thread, counted by the
 * static SavingTestCounter::save_calls, and the bytes are then written by a worker. Tests
 * therefore call step() to reach the end of a frame and flush_pending_writes() before they look at
 * the disk. A slot is written only if this run has loaded or created it, which is why some tests
 * load a slot that has no file.
 */
#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/worker_pool.h"
#include "game/simulation/services/config_utils.h"

#include "saving_test_world.h"

namespace {}  // namespace

// The first request of a frame serialises at once and all later ones share a single save at the
// end of the frame, so 2 and 5 requests both cost two serialisations.
TEST(SavingManagerRequests, RequestsInOneFrameGiveTwoSerialisations) {
    for (int requests : {2, 5}) {
        SCOPED_TRACE(requests);
        SavingWorld w;
        SavingTestCounter* c = w.add_counter("C");
        w.step();
        // The count is static and outlives each world, so it is reset for every round.
        SavingTestCounter::save_calls = 0;
        for (int i = 1; i <= requests; ++i) {
            c->value = i;
            w.saving->save_game();
        }
        EXPECT_EQ(SavingTestCounter::save_calls, 1);
        w.step();
        EXPECT_EQ(SavingTestCounter::save_calls, 2);
        w.saving->flush_pending_writes();
        auto records = w.read_slot();
        ASSERT_EQ(records.size(), 1u);
        // The immediate save held value 1; the one at the end of the frame holds the last value, 2
        // or 5, and must be the one left on disk.
        EXPECT_EQ(records[0].get("value"), Variant(int64_t(requests)));
        // The next frame saves at once again.
        w.saving->save_game();
        EXPECT_EQ(SavingTestCounter::save_calls, 3);
    }
}

// Blobs waiting for a writer are kept per slot: a newer one replaces an older one of the same slot
// but never one of another slot.
TEST(SavingManagerRequests, BusyWriterWritesOnlyTheNewestBlobOfEachSlot) {
    SavingWorld w;
    SavingTestCounter* c = w.add_counter("C");
    w.saving->set_slot("2");
    w.saving->load_game();  // both slots belong to this run
    w.saving->set_slot("1");
    w.saving->load_game();
    SavingLogCapture log;
    {
        // Occupies the workers until the end of this block, so that every blob below has to wait.
        BusyWorkers busy;
        for (int v = 1; v <= 3; ++v) {
            c->value = v;
            w.saving->save_game();
            w.step();
        }
        // A save of another slot (a world started for it) must not drop the blob still waiting
        // for slot 1.
        w.saving->set_slot("2");
        // Ties the running world to slot 2, as set_slot alone only changes which slot is selected.
        w.saving->bind_world(w.world, "2");
        c->value = 20;
        w.saving->save_game();
        w.step();
        EXPECT_FALSE(FileAccess::exists(w.slot_path("1")));
    }
    w.saving->flush_pending_writes();
    ASSERT_EQ(w.read_slot("1").size(), 1u);
    EXPECT_EQ(w.read_slot("1")[0].get("value"), Variant(3));
    EXPECT_EQ(w.read_slot("2")[0].get("value"), Variant(20));
    // Four saves were requested, but values 1 and 2 were replaced while waiting, which leaves one
    // write for each slot.
    EXPECT_EQ(log.count("game saved"), 2);
    EXPECT_FALSE(FileAccess::exists(w.slot_path("1") + ".tmp"));
}

// A save taken during a load would store a half-restored world, so requests are held back and
// merged into one save that runs when the load ends.
TEST(SavingManagerRequests, RequestsDuringALoadBecomeOneSaveAfterIt) {
    SavingWorld w;
    w.add_recorder("R");
    w.add_pet("P1");
    w.add_pet("P2");
    w.add_counter("C");
    w.saving->save_game();
    w.step();

    SavingLogCapture log;
    w.saving->load_game();
    ASSERT_TRUE(w.saving->is_loading());
    // Drops the count of the save that prepared the file, so that only saves from here on are
    // seen.
    SavingTestCounter::save_calls = 0;
    for (int i = 0; i < 3; ++i) w.saving->save_game();
    EXPECT_EQ(log.count("存档加载期间收到保存请求，已推迟到加载完成后执行"), 3);
    // The limit of ten frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 10 && w.saving->is_loading(); ++i) {
        EXPECT_EQ(SavingTestCounter::save_calls, 0);
        w.step();
    }
    ASSERT_FALSE(w.saving->is_loading());
    EXPECT_EQ(SavingTestCounter::save_calls, 1);
    EXPECT_EQ(log.count("执行加载期间被推迟的保存"), 1);
    w.step();
    EXPECT_EQ(SavingTestCounter::save_calls, 1);
}

// The second request is already queued when the load starts. The end of the frame must not run it
// in the middle of the load; it runs once afterwards.
TEST(SavingManagerRequests, EndOfFrameSaveWaitsForALoadStartedInItsFrame) {
    SavingWorld w;
    w.add_pet("P1");
    w.add_pet("P2");
    w.add_counter("C");
    w.step();
    w.saving->save_game();
    w.saving->save_game();  // becomes the end-of-frame save
    w.saving->load_game();  // two spawn records: still loading at the end of this frame
    ASSERT_TRUE(w.saving->is_loading());
    // Excludes the immediate save of the first request, leaving only the queued one to count.
    SavingTestCounter::save_calls = 0;
    w.step();
    EXPECT_TRUE(w.saving->is_loading());
    EXPECT_EQ(SavingTestCounter::save_calls, 0);
    for (int i = 0; i < 10 && w.saving->is_loading(); ++i) w.step();
    EXPECT_EQ(SavingTestCounter::save_calls, 1);
}

// A slot without a file finishes loading at once and leaves the nodes as they are, yet it counts
// as loaded, so the following save is written.
TEST(SavingManagerLoad, MissingSlotFileLoadsNothingAndLaterSavesWork) {
    SavingWorld w;
    SavingTestCounter* c = w.add_counter("C");
    c->value = 4;
    w.saving->load_game();
    EXPECT_FALSE(w.saving->is_loading());
    EXPECT_EQ(c->value, 4);
    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_EQ(w.read_slot().size(), 1u);
}

// A file with no records must not clear the world: persistent nodes are removed only when there is
// something to restore.
TEST(SavingManagerLoad, EmptySlotFileRemovesAndAppliesNothing) {
    SavingWorld w;
    SavingTestCounter* c = w.add_counter("C");
    WeakRef<SavingTestPet> pet(w.add_pet("P"));
    c->value = 7;
    w.write_slot({});
    w.saving->load_game();
    EXPECT_FALSE(w.saving->is_loading());
    // Gives a removal queued for the end of the frame the chance to happen, so the weak reference
    // would show it.
    w.step();
    EXPECT_TRUE(pet.get());
    EXPECT_EQ(c->value, 7);
}

// A spawned node gets one frame to start before its data and the records behind it are applied.
// Without a pet the recorder loads in the starting frame (difference 0), with one it loads a frame
// later (difference 1).
TEST(SavingManagerLoad, SpawnRecordDelaysTheRecordsBehindItByOneFrame) {
    uint64_t frames_after_start[2];
    for (bool with_pet : {false, true}) {
        SavingWorld w;
        // Added before the recorder so that its record comes first in the file and holds up the
        // recorder's.
        if (with_pet) w.add_pet("P")->hunger = 42;
        SavingTestRecorder* r = w.add_recorder("R");
        w.saving->save_game();
        w.step();
        const uint64_t start = w.tree->get_process_frames();
        ASSERT_TRUE(w.load());
        ASSERT_EQ(r->load_frames.size(), 1u);
        frames_after_start[with_pet] = r->load_frames[0] - start;
        if (with_pet) {
            auto pets = w.world->find_children_of_class("SavingTestPet");
            // The pet that was there before the load has been replaced, not joined, by the spawned
            // one.
            ASSERT_EQ(pets.size(), 1u);
            auto* pet = static_cast<SavingTestPet*>(pets[0]);
            EXPECT_EQ(pet->ready_count, 1);
            EXPECT_EQ(pet->hunger_at_ready, 10);  // started before its data arrived
            EXPECT_EQ(pet->hunger, 42);
        }
    }
    EXPECT_EQ(frames_after_start[0], 0u);
    EXPECT_EQ(frames_after_start[1], 1u);
}

// Covers the three ways a record finds its target: the counter by its own path, the holder's stats
// through a proxy, and the pet by being spawned again under its old parent. Both file formats must
// give the same result.
TEST(SavingManagerLoad, RoundTripRestoresSelfProxyAndSpawnRecords) {
    for (bool json : {false, true}) {
        SCOPED_TRACE(json ? "json lines" : "binary");
        SavingWorld w;
        w.saving->save_json = json;
        SavingTestCounter* c = w.add_counter("C");
        SavingTestHolder* h = w.add_holder("H");
        Node* yard = new Node();
        yard->set_name("Yard");
        w.world->add_child(yard);
        WeakRef<SavingTestPet> old_pet(w.add_pet("P", yard));
        // In the persist group but not built from a scene, so it cannot be spawned again; it is
        // skipped with a log line, which leaves three records.
        Node* loose = new SavingTestCounter();  // persist but not from a scene file
        loose->set_name("Loose");
        loose->add_to_group(SavingManager::PERSIST_GROUP);
        w.world->add_child(loose);

        c->value = 12;
        c->label = "twelve";
        c->ratio = 0.25;
        c->secret = 5;
        c->set_global_position(Vector2(3, 4));
        h->stats->level = 9;
        old_pet->hunger = 33;
        SavingLogCapture log;
        w.saving->save_game();
        w.saving->flush_pending_writes();
        EXPECT_EQ(log.count("persistent node 'Loose' is not an instanced scene, skipped"), 1);
        ASSERT_EQ(w.read_slot().size(), 3u);

        // Every value is changed before the load, so a property that was not restored cannot pass
        // by keeping its old value.
        c->value = 0;
        c->label = "";
        c->ratio = 0;
        c->secret = 0;
        c->set_global_position(Vector2());
        h->stats->level = 1;
        ASSERT_TRUE(w.load());
        EXPECT_EQ(c->value, 12);
        EXPECT_EQ(c->label, "twelve");
        EXPECT_DOUBLE_EQ(c->ratio, 0.25);
        EXPECT_EQ(c->secret, 0);  // not a stored property
        EXPECT_EQ(c->get_global_position(), Vector2(3, 4));
        EXPECT_EQ(h->stats->level, 9);
        // The old pet is freed by the end of the frame; only then must the yard hold the new one
        // alone.
        w.step();
        EXPECT_FALSE(old_pet.get());
        ASSERT_EQ(yard->get_child_count(), 1);
        auto* pet = dynamic_cast<SavingTestPet*>(yard->get_child(0));
        ASSERT_NE(pet, nullptr);
        EXPECT_EQ(pet->hunger, 33);
    }
}

// Slots 1 to 3 are listed whether or not they have files. Existence comes from the file, while the
// name and creation time come from the metadata, with a default name and an empty time when there
// is no entry.
TEST(SavingManagerSlots, ListingWithAndWithoutMetadata) {
    SavingWorld w;
    Array slots = w.saving->get_all_slots();
    ASSERT_EQ(slots.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        Dictionary s = slots[i].as_dict();
        EXPECT_EQ(s.get("slot"), Variant(std::to_string(i + 1)));
        EXPECT_EQ(s.get("exists"), Variant(false));
        EXPECT_EQ(s.get("created_at"), Variant(""));
        EXPECT_EQ(s.get("display_name"), Variant("存档 " + std::to_string(i + 1)));
    }

    FileAccess::write_text(w.dir + "/save_metadata.json",
                           R"({"2": {"created_at": "2026-01-02T03:04:05", "display_name": "Home"}})");
    // Even a file of zero bytes makes a slot exist.
    w.write_slot({}, "2");
    w.write_slot({}, "tutorial");
    slots = w.saving->get_all_slots();
    Dictionary two = slots[1].as_dict();
    EXPECT_EQ(two.get("exists"), Variant(true));
    EXPECT_EQ(two.get("created_at"), Variant("2026-01-02T03:04:05"));
    EXPECT_EQ(two.get("display_name"), Variant("Home"));
    EXPECT_EQ(slots[0].as_dict().get("display_name"), Variant("存档 1"));
    // Only slot 2 counts. "tutorial" has a file and can be asked for by name, but it is not one of
    // the numbered slots.
    EXPECT_EQ(w.saving->get_slot_count(), 1);
    EXPECT_TRUE(w.saving->slot_exists("tutorial"));

    // An unparsable metadata file reads as empty.
    FileAccess::write_text(w.dir + "/save_metadata.json", "{not json");
    EXPECT_TRUE(w.saving->_load_metadata().empty());
}

// With files for 1 and 3 the new slot is 2. Creating it also selects it, saves the world into it
// and adds its metadata entry.
TEST(SavingManagerSlots, CreateTakesTheLowestFreeSlot) {
    SavingWorld w;
    w.add_counter("C");
    Clock::set_override(1767225600.0);  // pins the creation time
    w.write_slot({}, "1");
    w.write_slot({}, "3");
    EXPECT_EQ(w.saving->create_new_slot(), "2");
    EXPECT_EQ(w.saving->save_slot, "2");
    Array slots = w.saving->get_all_slots();  // waits for the new slot's write
    EXPECT_EQ(slots[1].as_dict().get("exists"), Variant(true));
    EXPECT_EQ(w.read_slot("2").size(), 1u);
    Dictionary meta = w.saving->_load_metadata();
    EXPECT_EQ(meta.get("2").as_dict().get("created_at"), Variant(Clock::local_datetime_string()));
    EXPECT_EQ(meta.get("2").as_dict().get("display_name"), Variant("存档 2"));
    // The override is global to the process and would otherwise reach later tests.
    Clock::clear_override();

    String before;
    FileAccess::read_text(w.dir + "/save_metadata.json", before);
    w.step();
    // All three slots are taken now: the result is an empty string, and neither the selected slot
    // nor the metadata may change.
    EXPECT_EQ(w.saving->create_new_slot(), "");
    EXPECT_EQ(w.saving->save_slot, "2");
    String after;
    FileAccess::read_text(w.dir + "/save_metadata.json", after);
    EXPECT_EQ(before, after);
    // Written with tabs and sorted keys.
    EXPECT_NE(after.find("\n\t\"2\""), String::npos);
}

// Deleting a slot also clears its settings sections, named by a prefix and the slot number. That
// part happens even when there is no slot file and the call returns false.
TEST(SavingManagerSlots, DeleteRemovesFileMetadataAndSettingsSections) {
    SavingWorld w;
    w.add_counter("C");
    for (const char* prefix : {"Guide_", "Task_", "Difficulty_"}) {
        ConfigUtils::set_setting(String(prefix) + "3", "k", 1);
        ConfigUtils::set_setting(String(prefix) + "2", "k", 1);
    }
    ASSERT_EQ(w.saving->create_new_slot(), "1");
    w.step();
    ASSERT_EQ(w.saving->create_new_slot(), "2");
    Dictionary meta_before = w.saving->_load_metadata();

    // No file: the sections go, the metadata stays.
    EXPECT_FALSE(w.saving->delete_slot("3"));
    EXPECT_FALSE(ConfigUtils::has_setting("Guide_3", "k"));
    EXPECT_FALSE(ConfigUtils::has_setting("Task_3", "k"));
    EXPECT_FALSE(ConfigUtils::has_setting("Difficulty_3", "k"));
    EXPECT_EQ(w.saving->_load_metadata(), meta_before);

    // A file at the slot's path plus ".tmp" is not part of the deletion and must still be there
    // afterwards.
    FileAccess::write_text(w.slot_path("2") + ".tmp", "partial");
    EXPECT_TRUE(w.saving->delete_slot("2"));  // waits for slot 2's pending write first
    EXPECT_FALSE(w.saving->slot_exists("2"));
    EXPECT_TRUE(FileAccess::exists(w.slot_path("2") + ".tmp"));
    EXPECT_FALSE(w.saving->_load_metadata().has("2"));
    EXPECT_TRUE(w.saving->_load_metadata().has("1"));
    EXPECT_FALSE(ConfigUtils::has_setting("Task_2", "k"));
    EXPECT_EQ(w.saving->get_slot_count(), 1);
}

// Deletion takes away this run's right to write the slot, so a save that comes after the player's
// death cannot bring the file back. Loading or creating the slot gives the right back.
TEST(SavingManagerSlots, DeletedSlotIsNotWrittenAgainUntilCreatedOrLoaded) {
    SavingWorld w;
    w.add_counter("C");
    w.saving->save_game();
    w.step();
    ASSERT_TRUE(w.saving->delete_slot("1"));  // death
    SavingLogCapture log;
    w.saving->save_game();
    w.step();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_FALSE(w.saving->slot_exists("1"));
    EXPECT_EQ(log.count("[SavingManager] 存档 1 在本次运行中未被创建或加载"), 1);  // logged once

    // Another slot is still written.
    w.saving->set_slot("2");
    w.saving->load_game();
    w.step();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_TRUE(w.saving->slot_exists("2"));

    // Loading the slot (a fresh start) allows its saves again.
    w.saving->set_slot("1");
    // There is no file to load here; the call itself is enough to allow saves again.
    w.saving->load_game();
    w.step();
    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_TRUE(w.saving->slot_exists("1"));

    // And so does creating it.
    ASSERT_TRUE(w.saving->delete_slot("1"));
    w.step();
    EXPECT_EQ(w.saving->create_new_slot(), "1");
    EXPECT_TRUE(w.saving->get_all_slots()[0].as_dict().get("exists").to_bool());
}

// Leftover temporary files are told from a running write by their age: the stale ones are dated an
// hour back, the running one has just been written. A write cleans up only for its own slot, a
// listing for all of them.
TEST(SavingManagerSlots, StaleTempFilesOfASlotGoWhenItIsWrittenOrListed) {
    SavingWorld w;
    w.add_counter("C");
    // What interrupted writes of an earlier run left, and a write of this run still going.
    const timespec hour_ago[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    // Leaves a partial file in the save directory and, for an old one, moves its access and
    // modification times back by an hour.
    auto leave = [&](const String& name, bool old) {
        const String p = w.dir + "/" + name;
        FileAccess::write_text(p, "partial");
        if (old) ::utimensat(AT_FDCWD, p.c_str(), hour_ago, 0);
        return p;
    };
    const String stale1 = leave("gamedata_1.tmp.a1b2c3d4", true);
    const String stale2 = leave("gamedata_2.tmp.e5f6g7h8", true);
    const String running = leave("gamedata_2.tmp.i9j0k1l2", false);

    w.saving->save_game();
    w.saving->flush_pending_writes();
    EXPECT_FALSE(FileAccess::exists(stale1)) << "the next write of the slot removes it";
    EXPECT_TRUE(FileAccess::exists(stale2)) << "another slot's file waits for its own write";

    w.saving->get_all_slots();
    EXPECT_FALSE(FileAccess::exists(stale2)) << "listing the slots removes it";
    EXPECT_TRUE(FileAccess::exists(running));
    EXPECT_EQ(w.read_slot("1").size(), 1u);
}

// When the application pauses or the manager leaves the tree, the process may end soon, so both
// must block until the queued write is on disk.
TEST(SavingManagerLifecycle, PauseAndLeavingTheTreeWaitForTheWrite) {
    for (bool at_exit : {false, true}) {
        SCOPED_TRACE(at_exit ? "exit" : "pause");
        SavingWorld w;
        w.add_counter("C");
        BusyWorkers busy;
        w.saving->save_game();
        // The workers have to be released from another thread, because this one is about to wait
        // inside the manager. The 20 ms delay makes it likely that the wait has begun by then.
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            busy.release();
        });
        if (at_exit)
            w.tree->get_root()->remove_child(w.saving);  // as the tree is torn down at exit
        else
            w.saving->on_application_paused();
        // Read without a flush: the file must be there as soon as the call returns.
        EXPECT_EQ(w.read_slot().size(), 1u);
        release.join();
        // Once removed from the root, the manager is no longer freed together with the tree.
        if (at_exit) delete w.saving;
    }
}

// Each case blocks one stage of a write: filling the temporary file, creating it, or renaming it
// over the slot. The error is logged once, no success is logged, no temporary file stays behind,
// and the next save works again.
TEST(SavingManagerWriter, FailedWritesKeepTheOldSlotFileAndLaterSavesWork) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const String& slot)> obstruct;
        std::function<void(const String& slot)> clear;
        const char* error;
    };
    // Static, so that both lambdas of the first case can use it without capturing: one stores the
    // limit and the other restores it.
    static rlimit saved_limit;
    const Case cases[] = {
        {"write fails",
         [](const String&) {
             // Files may not grow past one byte, as on a full disk.
             std::signal(SIGXFSZ, SIG_IGN);
             getrlimit(RLIMIT_FSIZE, &saved_limit);
             rlimit one = saved_limit;
             // Only the soft limit is lowered, since an ordinary process cannot raise a hard limit
             // again. With SIGXFSZ ignored, a write past the limit returns an error instead of
             // ending the process.
             one.rlim_cur = 1;
             setrlimit(RLIMIT_FSIZE, &one);
         },
         [](const String&) { setrlimit(RLIMIT_FSIZE, &saved_limit); }, "[SavingManager] 存档写盘失败"},
        {"temporary file cannot be created", [](const String& slot) { fs::remove_all(fs::path(slot).parent_path()); },
         [](const String& slot) { fs::create_directories(fs::path(slot).parent_path()); },
         "[SavingManager] 存档写盘失败"},
        {"rename fails",
         [](const String& slot) {
             fs::remove(slot);
             // A directory with content now stands at the slot's path, and a file cannot be
             // renamed over it.
             fs::create_directories(slot + "/inside");
         },
         [](const String& slot) { fs::remove_all(slot); }, "[SavingManager] 存档重命名失败"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SavingWorld w;
        SavingTestCounter* counter = w.add_counter("C");
        counter->value = 1;
        w.saving->save_game();
        w.saving->flush_pending_writes();
        const Bytes old = w.slot_bytes();
        c.obstruct(w.slot_path());

        SavingLogCapture log;
        w.step();
        counter->value = 2;
        w.saving->save_game();
        w.saving->flush_pending_writes();
        // Cleared before the checks, as the size limit applies to every file the process writes,
        // not just the slot.
        c.clear(w.slot_path());
        EXPECT_EQ(log.count(c.error), 1);
        EXPECT_EQ(log.count("game saved"), 0);
        // The other two obstructions remove the slot file themselves, so only the first case has
        // old bytes to compare.
        if (fs::is_regular_file(w.slot_path())) {
            EXPECT_EQ(w.slot_bytes(), old);
        }
        // The temporary file went with the failure.
        for (const String& name : FileAccess::list_dir(w.dir, true)) EXPECT_EQ(name.find(".tmp"), String::npos) << name;

        w.step();
        counter->value = 3;
        w.saving->save_game();
        w.saving->flush_pending_writes();
        ASSERT_EQ(w.read_slot().size(), 1u);
        EXPECT_EQ(w.read_slot()[0].get("value"), Variant(3));
    }
}
