// The save slots and the save file: the current slot, the save records of every node of the
// group "persist" collected in tree order and written by a background writer, the load that
// replays a slot file into the running world over several frames, and the slot metadata.
// A global singleton (autoload "SavingManager"). A save writes only a slot that this run created
// or loaded; a load that meets a damaged file keeps a copy of it before any later write and
// emits "slot_damaged" (slot, copy file name). Each write's outcome is announced on the main
// thread as "save_written" (slot, written: bool); a save refused for its slot announces false.
//
// A slot file is outside input: a spawn record only creates a scene registered as spawnable,
// under a parent inside the current scene; a record without load_save_data only sets stored
// properties of its target with the type they declare; proxy chains follow reflected
// properties only. Everything else is skipped with a log line.
#pragma once

#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/global_singleton.h"
#include "engine/core/worker_pool.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node.h"

class SavingManager : public GlobalSingleton<SavingManager, Node> {
    OBJ_CLASS(SavingManager, Node)

public:
    static constexpr int MAX_SLOTS = 3;
    static constexpr const char* METADATA_FILE = "save_metadata.json";
    static constexpr const char* TUTORIAL_SLOT = "tutorial";
    static constexpr const char* PERSIST_GROUP = "persist";
    static constexpr bool DEFER_SAVE_WHILE_LOADING = true;

    SavingManager();
    ~SavingManager() override;

    // The current slot: "1" to "3" or "tutorial".
    String save_slot = "1";
    // Selects JSON lines instead of length-framed binary records, for writing and reading.
    bool save_json = false;

    // Makes slot_name current; loads nothing. While a world bound to a slot is the current
    // scene, its saves still go to that slot.
    void set_slot(const String& slot_name);
    // Binds world to slot: while world is the current scene, every save writes that slot and
    // no other. load_game binds the current scene to the current slot.
    void bind_world(Node* world, const String& slot);
    // The slot a save writes now: the bound world's while it is the current scene, else the
    // current slot.
    String target_slot() const;
    // Requests a save of the current slot: serialised now (or at the end of the frame for the
    // second and later requests of a frame) and written in the background.
    void save_game();
    // Starts loading the current slot into the running world; it runs over several frames.
    void load_game();
    bool is_loading() const { return loading_; }
    // Returns once no write is pending or in progress.
    void flush_pending_writes();

    // Slots "1" to "3": {"slot", "exists", "created_at", "display_name"}; waits for writes.
    Array get_all_slots();
    // Whether the slot file exists; does not wait for writes.
    bool slot_exists(const String& slot_name) const;
    // Creates, lists and saves the lowest free numbered slot and makes it current; "" when
    // all are in use.
    String create_new_slot();
    // Removes a slot file with its metadata entry and its Guide_/Task_/Difficulty_ settings
    // sections; false when there was no file or it could not be removed, and false (with a
    // log line, nothing removed) for the slot a running transition is entering.
    bool delete_slot(const String& slot_name);
    // Numbered slots whose file exists; does not wait for writes.
    int get_slot_count() const;
    Dictionary _load_metadata() const;
    void _save_metadata(const Dictionary& metadata);

    // The file name of a slot ("gamedata_1") and its full path in the user folder.
    static String slot_file_name(const String& slot_name);
    static String slot_file_path(const String& slot_name);

    // The save records of the persist group in tree order, encoded as one blob.
    Bytes serialise() const;
    // The save record of a persisting node: its own get_save_data when it has one, else its path
    // under "self" and its saved properties. False when it gives none.
    static bool save_record(Node* node, Dictionary& record);
    // Applies a self or proxy record to the running world now (spawn records need a frame and
    // are applied by the load only). False when the record was skipped.
    bool apply_record(const Dictionary& record);

    // Sets the fields a save record names on target, each checked against the field's type
    // (only the lossless changes the JSON-lines encoding makes are accepted); a value of another
    // type keeps the current one, with a log line naming the record and the key. Keys in
    // own_keys belong to the owner and are passed over. The loop every owner's load uses.
    static void apply_saved_fields(Object* target, const Dictionary& record,
                                   std::span<const std::string_view> own_keys = {});
    // apply_saved_fields for a record read from a slot file: only the keys that `saved` (the
    // record the target's class writes: its get_save_data(), or its saved properties) holds are
    // set, so that a save sets only the fields its class saves; any other key but own_keys is
    // skipped with a log line.
    static void apply_saved_record(Object* target, const Dictionary& record, const Dictionary& saved,
                                   std::span<const std::string_view> own_keys = {});

    // Gives target the data of its record, as the load does once the target is found or made:
    // its load_save_data, else its saved fields and position.
    void apply_to(Object* target, const Dictionary& record);

    // A field of a save record holds a value its owner cannot read (a list or dictionary of the
    // wrong type, an entry out of range): warns naming the record and field, and while a load
    // runs keeps a copy of the slot file aside as a damaged save is, so the next save loses
    // nothing the slot held. The owner keeps its current value.
    static void report_damaged_field(const String& where, const String& field, const String& problem,
                                     const Variant& value);
    // The same as a check: true when value has the type, else reported as above.
    static bool expect_type(const Variant& value, Variant::Type type, const String& where, const String& field);

    // The platform sends the application to the background: pending writes are flushed.
    void on_application_paused();

    // Writes a whole slot file now, after every pending write, through the writer (used by the
    // save-file editor, so that no autosave lands in between). False with error set on failure.
    bool write_slot_file(const String& slot_name, const Bytes& blob, String* error = nullptr);

    // The translation key of the notice shown when a damaged slot was kept aside; filled with
    // the slot and the copy's file name.
    static constexpr const char* DAMAGED_SLOT_MESSAGE = "SAVE_SLOT_DAMAGED_COPY_KEPT";
    static constexpr double DAMAGED_NOTICE_SECONDS = 10.0;

    void _enter_tree() override;
    void _exit_tree() override;
    void _process(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    struct Writer;

    void submit(const String& slot, Bytes blob);
    void serialise_and_submit();
    void end_of_frame_save();
    void defer_save_while_loading();
    void finish_load();
    static Task load_records(SavingManager* self, std::vector<Dictionary> records, std::vector<WeakRef<Node>> kept);
    Object* resolve_target(const Dictionary& record) const;
    static void run_writer(std::shared_ptr<Writer> writer);

    bool loading_ = false;
    bool damaged_kept_this_load_ = false;
    bool save_requested_while_loading_ = false;
    int64_t last_save_frame_ = -1;
    bool end_of_frame_save_scheduled_ = false;
    mutable size_t last_blob_size_ = 0;  // capacity hint for the next blob
    // Whether a save may write the slot: it was created or loaded in this run (the tutorial's
    // slot always), was not deleted since, and its damaged file was kept aside.
    bool may_write(const String& slot) const;
    // A load met a damaged or unreadable slot file: it is kept aside before any later write,
    // and the player is told once.
    void keep_damaged(const String& slot, const String& path);

    // Slots this run may write.
    std::set<String> writable_slots_;
    // The world started for world_slot_.
    WeakRef<Node> world_;
    String world_slot_;
    // Slots whose refused saves were already logged.
    std::set<String> refusals_logged_;
    std::shared_ptr<Writer> writer_;
};
