/*
 * Writes the state of the persisting nodes into slot files and applies it back. A save is
 * serialised on the calling thread, queued by submit for one background writer, and its outcome
 * returns through _process as a signal. A load waits for that writer, reads the records, frees
 * world objects the records will create anew, and applies the records in a coroutine spread over
 * frames. Saving and loading meet in shared state: loading_ can put a save off until the load
 * ends, writable_slots_ decides which slots a save may touch, and the writer's active flag lets
 * one slot write run at a time.
 */
#include "game/simulation/saving/saving_manager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/message_queue.h"
#include "engine/core/paths.h"
#include "engine/core/print.h"
#include "engine/core/translation.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/services/transition_manager.h"

// The background writer's fields; the mutex is held only to read or swap them.
struct SavingManager::Writer {
    Mutex mutex;
    struct Pending {
        String slot;
        String path;
        Bytes blob;
    };
    // Blobs waiting to be written, one per slot file, in the order their slots were first
    // submitted; a newer blob of the same slot replaces the waiting one.
    std::vector<Pending> pending;
    // Outcomes of finished or refused writes (slot, written), announced on the main thread.
    std::vector<std::pair<String, bool>> outcomes;
    // True from the submit that starts a writer until that writer finds nothing pending;
    // write_slot_file also claims it for its own write. Whoever sets it must start a writer or
    // clear it again, or flush_pending_writes would wait forever.
    bool active = false;
};

namespace {

// Keys that address a record rather than name a field.
constexpr std::string_view RESERVED_KEYS[] = {"filename", "parent", "proxy", "proxy_prop",
                                              "self",     "pos_x",  "pos_y", "pos_z"};

enum RecordForm { FORM_NONE, FORM_SELF, FORM_PROXY, FORM_SPAWN };

// The order of the tests decides mixed records: one with "self" is applied in place even if it
// also holds "parent" and "filename".
RecordForm record_form(const Dictionary& record) {
    if (record.has("self")) return FORM_SELF;
    if (record.has("proxy")) return FORM_PROXY;
    if (record.has("parent") && record.has("filename")) return FORM_SPAWN;
    return FORM_NONE;
}

// A path value of a record: a node path or, from JSON lines, a text.
bool record_path(const Variant& v, NodePath& out) {
    if (v.get_type() == Variant::NODE_PATH)
        out = v.as_node_path();
    else if (v.is_string())
        out = NodePath(v.as_string());
    else
        return false;
    return !out.is_empty();
}

// The value a stored property of the given type accepts, allowing only lossless changes that
// the JSON-lines encoding makes (whole reals, integers as reals, paths as texts).
bool coerce_to_property(Variant::Type want, const Variant& v, Variant& out) {
    Variant::Type have = v.get_type();
    // A property without a declared type takes any value. Reals are left out of the equal-type
    // shortcut so that they pass the finite test below.
    if (want == Variant::NIL || (have == want && want != Variant::FLOAT)) {
        out = v;
        return true;
    }
    if (want == Variant::FLOAT && have == Variant::FLOAT) {
        out = v;
        return std::isfinite(v.to_float());  // NaN and infinity stand for no real a field holds
    }
    if (want == Variant::FLOAT && have == Variant::INT) {
        out = double(v.to_int());
        return true;
    }
    if (want == Variant::INT && have == Variant::FLOAT) {
        double d = v.to_float();
        // 7.0 becomes 7, while 7.5 is refused. The size limit lies just below 2^53, beyond which a
        // real can no longer hold every whole number.
        if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return false;
        out = int64_t(d);
        return true;
    }
    if (want == Variant::NODE_PATH && have == Variant::STRING) {
        out = NodePath(v.as_string());
        return true;
    }
    return false;
}

// Temporary files that interrupted writes of a slot file left behind are removed.
void remove_stale_temps(const String& slot_path) {
    if (const int removed = FileAccess::remove_stale_temps(slot_path); removed > 0)
        Logger::info("[SavingManager] 已清理 %s 的 %d 个残留临时文件", slot_path, int64_t(removed));
}

String describe(const Dictionary& record) {
    String text = Variant(record).stringify();
    if (text.size() > 160) text = text.substr(0, 157) + "...";
    return text;
}

}  // namespace

SavingManager::SavingManager() : GlobalSingleton(this), writer_(std::make_shared<Writer>()) {
    set_name("SavingManager");
    // Outcomes reach the pause overlay, which runs while the game is paused.
    set_process_mode(PROCESS_MODE_ALWAYS);
}

// The writer task holds its own reference to the Writer, so the wait is not about memory: it lets
// the last save reach its file before the manager goes.
SavingManager::~SavingManager() { flush_pending_writes(); }

void SavingManager::set_slot(const String& slot_name) { save_slot = slot_name; }

void SavingManager::bind_world(Node* world, const String& slot) {
    world_ = WeakRef<Node>(world);
    world_slot_ = slot;
}

// While the bound world is the current scene, saves go to the slot it was bound to, even if
// save_slot has changed since. With a world bound to "1", set_slot("2") leaves the target at "1"
// until another scene becomes current.
String SavingManager::target_slot() const {
    SceneTree* tree = get_tree();
    Node* world = world_.get();
    if (world && tree && tree->get_current_scene() == world) return world_slot_;
    return save_slot;
}

String SavingManager::slot_file_name(const String& slot_name) { return "gamedata_" + slot_name; }

String SavingManager::slot_file_path(const String& slot_name) { return Paths::user_path(slot_file_name(slot_name)); }

// ---------------------------------------------------------------------------------------------
// Saving

void SavingManager::save_game() {
    if (loading_ && DEFER_SAVE_WHILE_LOADING) {
        defer_save_while_loading();
        return;
    }
    const int64_t frame = int64_t(get_tree()->get_process_frames());
    // The first request of a frame saves at once, and later ones share a single save at the
    // frame's end. Three calls in one frame thus serialise twice: the first call directly, the
    // second by the call it queues, the third adding nothing. The late save picks up what changed
    // after the first.
    if (frame == last_save_frame_) {
        if (!end_of_frame_save_scheduled_) {
            end_of_frame_save_scheduled_ = true;
            MessageQueue::push(Callable([this](const Array&) { end_of_frame_save(); }, this));
        }
        return;
    }
    last_save_frame_ = frame;
    serialise_and_submit();
}

void SavingManager::defer_save_while_loading() {
    save_requested_while_loading_ = true;
    Logger::warn("[SavingManager] 存档加载期间收到保存请求，已推迟到加载完成后执行");
}

void SavingManager::end_of_frame_save() {
    // Cleared before the loading check, so that a later frame can schedule again even when this
    // save is put off.
    end_of_frame_save_scheduled_ = false;
    // A load that began after the requests of this frame holds the save back as well.
    if (loading_ && DEFER_SAVE_WHILE_LOADING) {
        defer_save_while_loading();
        return;
    }
    serialise_and_submit();
}

// A slot becomes writable by being loaded or created, and stops being so when it is deleted or
// when no copy of its damaged file could be kept. The tutorial slot needs no such entry.
bool SavingManager::may_write(const String& slot) const {
    return slot == TUTORIAL_SLOT || writable_slots_.count(slot) != 0;
}

void SavingManager::serialise_and_submit() {
    const String slot = target_slot();
    if (!may_write(slot)) {
        // The warning appears once per slot until the slot is loaded or created again, but each
        // refusal still queues a false outcome, so listeners of save_written hear of every one.
        if (refusals_logged_.insert(slot).second)
            Logger::warn("[SavingManager] 存档 %s 在本次运行中未被创建或加载（或已删除），不写入", slot);
        MutexLock lock(writer_->mutex);
        writer_->outcomes.emplace_back(slot, false);
        return;
    }
    submit(slot, serialise());
}

namespace {

// The owner's get_save_data of a class, or null: found once per class during a serialise.
class SaveMethods {
public:
    // Classes are compared by the address of their ClassInfo in a short list. A null result is
    // stored as well, so a class without the method is not searched again for its next node.
    const MethodInfo* of(const ClassInfo& info) {
        for (const auto& [cls, method] : known_)
            if (cls == &info) return method;
        const MethodInfo* method = info.find_method(GET_SAVE_DATA);
        known_.emplace_back(&info, method);
        return method;
    }

    static inline const String GET_SAVE_DATA = "get_save_data";

private:
    std::vector<std::pair<const ClassInfo*, const MethodInfo*>> known_;
};

// A node's own get_save_data decides the whole record. Without it, the record is the node's saved
// properties plus its path under "self", which later leads the load back to the same node. False
// means there was nothing to save.
bool record_of(Node* node, const MethodInfo* get_save_data, Dictionary& record) {
    if (get_save_data) {
        static const Array no_args;
        record = get_save_data->fn(node, no_args).as_dict();
        return true;
    }
    Dictionary fields = node->saved_properties();
    if (fields.empty()) return false;
    record = Dictionary();
    record.reserve(fields.size() + 1);
    record.emplace("self", node->get_path().str());
    record.merge(fields);
    return true;
}

}  // namespace

bool SavingManager::save_record(Node* node, Dictionary& record) {
    return record_of(node, node->class_info().find_method(SaveMethods::GET_SAVE_DATA), record);
}

Bytes SavingManager::serialise() const {
    Bytes blob;
    // Room for an eighth more than last time, so that a slowly growing save rarely has to move its
    // bytes: after 8000 bytes, 9000 are reserved.
    blob.reserve(last_blob_size_ + last_blob_size_ / 8);
    SceneTree* tree = get_tree();
    if (!tree) return blob;
    SaveMethods methods;
    // Shared by all rounds of the loop; record_of assigns it afresh, so no key of one node slips
    // into the next node's record.
    Dictionary record;
    for (Node* node : tree->get_nodes_in_group(PERSIST_GROUP)) {
        if (node->get_scene_file_path().empty()) {
            print_fmt("persistent node '%s' is not an instanced scene, skipped", node->get_name());
            continue;
        }
        if (!record_of(node, methods.of(node->class_info()), record)) {
            print_fmt("[SavingManager] persistent node '%s' gives no save record, skipped", node->get_name());
            continue;
        }
        SaveFile::append_record(blob, record, save_json);
    }
    last_blob_size_ = blob.size();
    return blob;
}

void SavingManager::submit(const String& slot, Bytes blob) {
    String path = slot_file_path(slot);
    bool was_active;
    {
        MutexLock lock(writer_->mutex);
        bool replaced = false;
        for (auto& waiting : writer_->pending)
            if (waiting.path == path) {
                // Only a blob still waiting can be replaced, because the one being written has
                // already left the list. A slot file therefore has at most one write running and
                // one waiting, and a replaced blob reports no outcome of its own.
                waiting.blob = std::move(blob);
                replaced = true;
                break;
            }
        if (!replaced) writer_->pending.push_back({slot, std::move(path), std::move(blob)});
        // The job is queued and the flag read under one lock, and the writer clears the flag under
        // the same lock when it finds the list empty. So either the running writer sees this job
        // or was_active is false and a new task starts; no job is left without a writer.
        was_active = writer_->active;
        writer_->active = true;
    }
    if (!was_active) WorkerThreadPool::add_task([w = writer_] { run_writer(w); }, "SavingManager async save write");
}

// Drains the pending list on a worker thread, oldest slot first. The lock covers taking a job and
// posting its outcome, not the disk work between them, so a save on the main thread does not wait
// for the disk.
void SavingManager::run_writer(std::shared_ptr<Writer> writer) {
    for (;;) {
        Writer::Pending job;
        {
            MutexLock lock(writer->mutex);
            if (writer->pending.empty()) {
                writer->active = false;
                return;
            }
            job = std::move(writer->pending.front());
            writer->pending.erase(writer->pending.begin());
        }
        const String& path = job.path;
        const Bytes& blob = job.blob;
        String error;
        String tmp;
        // Must come before replace_file makes its own temporary file. The active flag keeps
        // another slot write from having one in use at this moment.
        remove_stale_temps(path);
        const FileAccess::ReplaceResult outcome = FileAccess::replace_file(path, blob, &error, &tmp);
        {
            MutexLock lock(writer->mutex);
            writer->outcomes.emplace_back(job.slot, outcome == FileAccess::REPLACED);
        }
        switch (outcome) {
            case FileAccess::REPLACED:
                print_line("game saved");
                break;
            case FileAccess::REPLACE_OPEN_FAILED:
            case FileAccess::REPLACE_WRITE_FAILED:
                Logger::error("[SavingManager] 存档写盘失败 %s: %s", tmp, error);
                break;
            case FileAccess::REPLACE_RENAME_FAILED:
                Logger::error("[SavingManager] 存档重命名失败 %s -> %s: %s", tmp, path, error);
                break;
        }
    }
}

// Polls until the writer has gone idle. It waits for the files, not for the signals: outcomes stay
// queued until the next _process. The caller must not hold the writer's mutex, which the writer
// needs in order to finish.
void SavingManager::flush_pending_writes() {
    for (;;) {
        {
            MutexLock lock(writer_->mutex);
            if (!writer_->active) return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void SavingManager::on_application_paused() { flush_pending_writes(); }

void SavingManager::_process(double) {
    std::vector<std::pair<String, bool>> outcomes;
    {
        MutexLock lock(writer_->mutex);
        if (writer_->outcomes.empty()) return;
        // The list is swapped out under the lock and announced after it is released, so a listener
        // that saves again does not take the mutex while this method holds it.
        outcomes.swap(writer_->outcomes);
    }
    for (const auto& [slot, written] : outcomes) emit_signal("save_written", Array{slot, written});
}

void SavingManager::_enter_tree() {
    get_tree()->connect("application_paused", Callable(this, "on_application_paused"));
}

void SavingManager::_exit_tree() { flush_pending_writes(); }

bool SavingManager::write_slot_file(const String& slot_name, const Bytes& blob, String* error) {
    // Takes the writer's place once it is idle, so that no other write of the slot runs meanwhile.
    for (;;) {
        {
            MutexLock lock(writer_->mutex);
            if (!writer_->active) {
                // Claims the flag without starting a task. Submits made meanwhile see it set and
                // only queue their blobs, which is why the end of this method has to start a
                // writer for them.
                writer_->active = true;
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    remove_stale_temps(slot_file_path(slot_name));
    const bool ok = FileAccess::replace_file(slot_file_path(slot_name), blob, error) == FileAccess::REPLACED;
    bool more;
    {
        MutexLock lock(writer_->mutex);
        // With blobs waiting, the flag stays true and passes to the new task, so nobody else can
        // claim it in between. No outcome is queued for this write; its result goes to the caller
        // alone.
        more = !writer_->pending.empty();
        if (!more) writer_->active = false;
    }
    if (more) WorkerThreadPool::add_task([w = writer_] { run_writer(w); }, "SavingManager async save write");
    return ok;
}

// ---------------------------------------------------------------------------------------------
// Loading

namespace {

// Whether a record names something inside the world (its own node, its parent or its proxy
// holder): a slot made at the menu holds the global singletons' records alone.
bool addresses_world(const std::vector<Dictionary>& records, const Node* world) {
    if (!world) return false;
    const String root = world->get_path().str();
    for (const Dictionary& record : records)
        for (const char* key : {"self", "parent", "proxy"}) {
            NodePath path;
            if (!record_path(record.get(key, Variant()), path)) continue;
            const String p = path.str();
            // The added slash keeps a longer name from matching: for the root "/root/World", the
            // path "/root/World/Tree" counts as inside, "/root/World2" does not.
            if (p == root || p.rfind(root + "/", 0) == 0) return true;
        }
    return false;
}

// Frees every persisting node that no self or proxy record addresses, so that spawn records
// re-create them. A node outside the current world (a global singleton) or one whose scene a
// spawn record cannot create again stays; those are returned, to receive their records in place.
std::vector<WeakRef<Node>> remove_unaddressed(SceneTree* tree) {
    std::vector<WeakRef<Node>> members, kept;
    for (Node* node : tree->get_nodes_in_group(SavingManager::PERSIST_GROUP)) members.emplace_back(node);
    Node* world = tree->get_current_scene();
    for (const WeakRef<Node>& ref : members) {
        Node* node = ref.get();
        if (!node) continue;
        Dictionary record;
        SavingManager::save_record(node, record);
        // Such a record finds its node by path, so the node has to stay for it.
        if (record.has("self") || record.has("proxy")) continue;
        if (!world || !world->is_ancestor_of(node) || !SceneRegistry::is_spawnable(node->get_scene_file_path())) {
            kept.push_back(ref);
            continue;
        }
        // The node leaves its parent at once, ahead of the deferred deletion, so a spawned
        // replacement does not meet it in the tree.
        if (Node* parent = node->get_parent()) parent->remove_child(node);
        node->queue_free();
    }
    return kept;
}

// The first kept node that a spawn record describes (same scene, same parent), taken from the
// list; null when none.
Node* take_kept(std::vector<WeakRef<Node>>& kept, const Dictionary& record) {
    const Variant filename = record.get("filename");
    NodePath parent;
    if (!filename.is_string() || !record_path(record.get("parent"), parent)) return nullptr;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        Node* node = it->get();
        if (!node || node->get_scene_file_path() != filename.as_string() || !node->get_parent() ||
            !(node->get_parent()->get_path() == parent))
            continue;
        // Each node is used once: two records of the same scene and parent go to two different
        // nodes, in list order.
        kept.erase(it);
        return node;
    }
    return nullptr;
}

// The parent of a spawn record when it lies inside the current world, else null (logged).
Node* spawn_parent(SceneTree* tree, const Dictionary& record) {
    NodePath path;
    if (!record_path(record.get("parent"), path)) {
        Logger::warn("[SavingManager] spawn record without a valid parent path, skipped: " + describe(record));
        return nullptr;
    }
    Node* parent = tree->get_root()->get_node_or_null(path);
    Node* world = tree->get_current_scene();
    // The world itself is accepted as a parent, but a node outside it, such as a global singleton,
    // is not.
    if (!parent || !world || (parent != world && !world->is_ancestor_of(parent))) {
        Logger::warn("[SavingManager] spawn parent " + path.str() + " is not a node of the current world, skipped");
        return nullptr;
    }
    return parent;
}

}  // namespace

// Applies the records in file order, so a spawn record whose parent is spawned too must come after
// that parent's record. Both lists are taken by value because the coroutine runs on over later
// frames, when load_game's own variables are gone.
Task SavingManager::load_records(SavingManager* self, std::vector<Dictionary> records,
                                 std::vector<WeakRef<Node>> kept) {
    for (const Dictionary& record : records) {
        if (record_form(record) != FORM_SPAWN) {
            self->apply_record(record);
            continue;
        }
        // A node the load could not have created again stayed: its record is applied to it.
        if (Node* node = take_kept(kept, record)) {
            self->apply_to(node, record);
            continue;
        }
        SceneTree* tree = self->get_tree();
        const Variant filename = record.get("filename");
        if (!filename.is_string() || !SceneRegistry::is_spawnable(filename.as_string())) {
            Logger::warn("[SavingManager] spawn record names no spawnable scene, skipped: " + describe(record));
            continue;
        }
        // Checked before the scene is created, so that nothing is built for a record without a
        // usable parent.
        if (!spawn_parent(tree, record)) continue;
        // Owned here until the tree takes it over, so leaving this round early deletes the node.
        std::unique_ptr<Node> node(SceneRegistry::instantiate(filename.as_string()));
        if (!node) {
            Logger::warn("[SavingManager] scene " + filename.as_string() + " could not be created, skipped");
            continue;
        }
        // One frame passes before each spawned scene joins the world, which spreads the work: 20
        // such scenes take 20 waits, with loading_ true throughout.
        co_await next_frame();
        tree = self->get_tree();
        // Looked up again, because the parent or the whole world may have gone during the wait.
        Node* parent = spawn_parent(tree, record);
        if (!parent) continue;
        Node* spawned = node.release();
        // Added to the tree before its record is applied, so that a global position is set
        // relative to its real parent.
        parent->add_child(spawned);
        self->apply_to(spawned, record);
    }
    self->finish_load();
}

void SavingManager::load_game() {
    if (loading_) {
        Logger::warn("[SavingManager] 存档正在加载，忽略重复的加载请求");
        return;
    }
    // A save still queued must reach the file before the file is read, or the load would bring
    // back an older state.
    flush_pending_writes();
    // The world loads this slot: its later saves belong to it, and to no other slot.
    if (SceneTree* tree = get_tree()) bind_world(tree->get_current_scene(), save_slot);
    // Granted before the file is looked for, so a slot without a file can still be saved from the
    // world now bound to it.
    writable_slots_.insert(save_slot);
    refusals_logged_.erase(save_slot);
    const String path = slot_file_path(save_slot);
    // With no file there is nothing to apply, and loading_ stays false, so saves are not held
    // back.
    if (!FileAccess::exists(path)) return;
    loading_ = true;
    damaged_kept_this_load_ = false;
    Bytes data;
    String error;
    if (!FileAccess::read_bytes(path, data, &error)) {
        Logger::error("[SavingManager] 存档读取失败 %s: %s", path, error);
        keep_damaged(save_slot, path);
        finish_load();
        return;
    }
    SaveFile::ReadResult read = SaveFile::read_records(data, save_json);
    if (!read.complete)
        Logger::error("[SavingManager] 存档文件 %s 已损坏 (%s)，只加载其前 %d 条记录", path, read.error,
                      int64_t(read.records.size()));
    // What was not read would be gone with the next save.
    if (!read.complete || read.skipped > 0) keep_damaged(save_slot, path);
    // Only a file written from a world replaces the world's spawned objects: the objects the
    // world scene places itself stay in a slot that was made before any world existed.
    std::vector<WeakRef<Node>> kept;
    if (addresses_world(read.records, get_tree()->get_current_scene())) kept = remove_unaddressed(get_tree());
    start_task(this, load_records(this, std::move(read.records), std::move(kept)));
}

// Logs the field and, at the first damaged field of a running load, keeps a copy of the slot file,
// since the next save would write the current value over the saved one. Outside a load it only
// logs.
void SavingManager::report_damaged_field(const String& where, const String& field, const String& problem,
                                         const Variant& value) {
    String shown = value.stringify();
    if (shown.size() > 160) shown = shown.substr(0, 157) + "...";
    Logger::warn("[SavingManager] 存档记录 %s 的 %s %s (%s)，保留当前值", where, field, problem, shown);
    SavingManager* self = SavingManager::get();
    if (!self || !self->loading_ || self->damaged_kept_this_load_) return;
    self->keep_damaged(self->save_slot, slot_file_path(self->save_slot));
}

// The types must match exactly, with none of the conversions coerce_to_property makes: a whole
// number where a real is expected is reported.
bool SavingManager::expect_type(const Variant& value, Variant::Type type, const String& where, const String& field) {
    if (value.get_type() == type) return true;
    report_damaged_field(where, field, format("应为 %s，存档中为 %s", Variant::type_name(type),
                                              Variant::type_name(value.get_type())),
                         value);
    return false;
}

void SavingManager::keep_damaged(const String& slot, const String& path) {
    // Set before the attempt, so a load with many damaged fields tries once, whether or not the
    // copy succeeds.
    damaged_kept_this_load_ = true;
    String error;
    const String copy = SaveFile::keep_damaged_copy(path, &error);
    if (copy.empty()) {
        // Without a copy, the slot file holds the only remaining data. Taking the slot off the
        // list makes may_write refuse it, the tutorial slot aside, so a following save does not
        // overwrite that data.
        writable_slots_.erase(slot);
        Logger::error("[SavingManager] 无法保留损坏的存档 %s: %s；本次运行不再写入存档 %s", path, error, slot);
        return;
    }
    const String copy_name = copy.substr(copy.rfind('/') + 1);
    const String notice = format(tr(DAMAGED_SLOT_MESSAGE), slot, copy_name);
    Logger::error("[SavingManager] " + notice);
    emit_signal("slot_damaged", Array{slot, copy_name});
    if (ToastManager* toasts = ToastManager::get()) toasts->show_error(notice, DAMAGED_NOTICE_SECONDS);
}

void SavingManager::finish_load() {
    // Has to be cleared before the postponed save runs, or save_game would put it off again.
    loading_ = false;
    if (save_requested_while_loading_) {
        save_requested_while_loading_ = false;
        Logger::info("[SavingManager] 执行加载期间被推迟的保存");
        save_game();
    }
}

// Finds the object a record describes, searching from the tree's root so that global singletons
// are reached as well as world nodes. A "self" record names the node itself; a "proxy" record
// names a holder and then a chain of properties to follow from it. Null means the record is to be
// skipped.
Object* SavingManager::resolve_target(const Dictionary& record) const {
    Node* root = get_tree()->get_root();
    NodePath path;
    switch (record_form(record)) {
        case FORM_SELF: {
            if (!record_path(record.get("self"), path)) {
                Logger::warn("[SavingManager] self record without a valid path, skipped: " + describe(record));
                return nullptr;
            }
            Node* node = root->get_node_or_null(path);
            if (!node) Logger::warn("[SavingManager] no node at " + path.str() + ", record skipped");
            return node;
        }
        case FORM_PROXY: {
            if (!record_path(record.get("proxy"), path)) {
                Logger::warn("[SavingManager] proxy record without a valid path, skipped: " + describe(record));
                return nullptr;
            }
            Object* target = root->get_node_or_null(path);
            if (!target) {
                Logger::warn("[SavingManager] no node at " + path.str() + ", record skipped");
                return nullptr;
            }
            const Variant chain = record.get("proxy_prop");
            if (!chain.is_string()) {
                Logger::warn("[SavingManager] proxy record without a property chain, skipped: " + describe(record));
                return nullptr;
            }
            const String& text = chain.as_string();
            size_t start = 0;
            // Each round follows one name of the chain. For "stats.health", the first takes
            // "stats" up to the dot at 5 and moves start to 6; the second finds no dot, takes
            // "health" and ends.
            for (;;) {
                size_t dot = text.find('.', start);
                String name = text.substr(start, dot == String::npos ? String::npos : dot - start);
                // A missing property and one that holds no object both end the chain here, so no
                // step is taken from a null target.
                Object* next = target->has_property(name) ? target->get(name).as_object() : nullptr;
                if (!next) {
                    Logger::warn("[SavingManager] proxy chain %s stops at '%s' of %s, record skipped", text, name,
                                 target->get_class());
                    return nullptr;
                }
                target = next;
                if (dot == String::npos) break;
                start = dot + 1;
            }
            return target;
        }
        default:
            return nullptr;
    }
}

// True says that a target was found and given the record, not that each field was accepted;
// refused fields appear only in the log. Spawn records need the frame wait and the parent checks
// of load_records, so they are turned away.
bool SavingManager::apply_record(const Dictionary& record) {
    RecordForm form = record_form(record);
    if (form == FORM_NONE) return false;  // an empty or unaddressed record is ignored
    if (form == FORM_SPAWN) {
        Logger::warn("[SavingManager] spawn records are applied by the load only");
        return false;
    }
    Object* target = resolve_target(record);
    if (!target) return false;
    apply_to(target, record);
    return true;
}

namespace {

// The record's own address, for log lines: its path, else the class of its target.
String record_name(const Object* target, const Dictionary& record) {
    if (const Variant* self = record.getptr("self")) return self->to_string();
    if (const Variant* proxy = record.getptr("proxy"))
        return proxy->to_string() + "." + record.get("proxy_prop").to_string();
    return target->get_class();
}

}  // namespace

// Hands the record to apply_settable, with coerce_to_property judging the types, and turns the
// keys that come back into log lines. The test for a real that is not finite stands before the
// general type case, which would otherwise report NaN in a real field as a real found where a real
// was expected.
void SavingManager::apply_saved_fields(Object* target, const Dictionary& record,
                                       std::span<const std::string_view> own_keys) {
    for (const Object::SkippedKey& k : target->apply_settable(record, coerce_to_property, own_keys)) {
        if (k.reason == Object::SkippedKey::NOT_SETTABLE)
            Logger::warn("[SavingManager] %s.%s is not a stored property, skipped", target->get_class(), k.name);
        else if (k.reason == Object::SkippedKey::WRONG_TYPE && k.value.get_type() == Variant::FLOAT &&
                 !std::isfinite(k.value.to_float()))
            Logger::warn("[SavingManager] 存档记录 %s 的 %s 不是有限的数 (%s)，保留当前值", record_name(target, record),
                         k.name, k.value.stringify());
        else if (k.reason == Object::SkippedKey::OUT_OF_RANGE)
            Logger::warn(SavedNumber::refusal(k.value, k.property->min_value, k.property->max_value,
                                              record_name(target, record), k.name));
        else if (k.reason == Object::SkippedKey::WRONG_TYPE)
            Logger::warn("[SavingManager] 存档记录 %s 的 %s 应为 %s，存档中为 %s (%s)，保留当前值",
                         record_name(target, record), k.name, Variant::type_name(k.property->type),
                         Variant::type_name(k.value.get_type()), k.value.stringify());
        // a key that names no field is passed over
    }
}

void SavingManager::apply_saved_record(Object* target, const Dictionary& record, const Dictionary& saved,
                                       std::span<const std::string_view> own_keys) {
    Dictionary fields;
    for (const auto& [key, value] : record) {
        const String name = key.to_string();
        // A key passes when it is one of the caller's own or a text key that saved also holds. The
        // rest are logged and dropped here, before a property of the same name could be set from
        // them.
        const bool own = std::find(own_keys.begin(), own_keys.end(), std::string_view(name)) != own_keys.end();
        if (own || (key.is_string() && saved.has(key)))
            fields[key] = value;  // own keys stay for the record's name in log lines
        else
            Logger::warn("[SavingManager] %s: %s is not a field %s saves, skipped", record_name(target, record), name,
                         target->get_class());
    }
    apply_saved_fields(target, fields, own_keys);
}

void SavingManager::apply_to(Object* target, const Dictionary& record) {
    // A target with its own loader receives the whole record and nothing more is done, so such a
    // class must restore its position itself.
    if (target->has_method("load_save_data")) {
        target->call("load_save_data", Array{Variant(record)});
        return;
    }
    apply_saved_fields(target, record, RESERVED_KEYS);
    const Variant* x = record.getptr("pos_x");
    const Variant* y = record.getptr("pos_y");
    // A record without a position is normal and passes silently; one with a single coordinate goes
    // on to the warning below.
    if (!x && !y) return;
    if (!x || !y || !x->is_num() || !y->is_num()) {
        Logger::warn("[SavingManager] 存档记录 %s 的位置 pos_x/pos_y 应为两个数，存档中为 %s, %s，保留当前位置",
                     record_name(target, record), x ? x->stringify() : String("(无)"),
                     y ? y->stringify() : String("(无)"));
        return;
    }
    double px = 0.0, py = 0.0;
    // Both values are numbers by now, so what read_position can still refuse is one that is not
    // finite or lies too far out.
    if (!SavedNumber::read_position(record, px, py, record_name(target, record))) return;
    if (target->has_property("global_position")) target->set("global_position", Variant(Vector2(px, py)));
}

// ---------------------------------------------------------------------------------------------
// Slots and metadata

bool SavingManager::slot_exists(const String& slot_name) const { return FileAccess::exists(slot_file_path(slot_name)); }

int SavingManager::get_slot_count() const {
    int count = 0;
    for (int i = 1; i <= MAX_SLOTS; ++i) count += slot_exists(std::to_string(i)) ? 1 : 0;
    return count;
}

Array SavingManager::get_all_slots() {
    // After the wait, the existence shown for each slot reflects finished writes, and the clearing
    // of temporary files below cannot take one from a write queued earlier.
    flush_pending_writes();
    Dictionary metadata = _load_metadata();
    Array slots;
    for (int i = 1; i <= MAX_SLOTS; ++i) {
        const String slot = std::to_string(i);
        remove_stale_temps(slot_file_path(slot));
        // The metadata supplies only the date and the name; whether a slot exists is asked of its
        // file.
        Dictionary entry = metadata.get(slot).as_dict();
        const Variant created = entry.get("created_at", "");
        const Variant name = entry.get("display_name", format("存档 %s", slot));
        slots.push_back(
            Dictionary{{"slot", slot}, {"exists", slot_exists(slot)}, {"created_at", created}, {"display_name", name}});
    }
    return slots;
}

String SavingManager::create_new_slot() {
    String slot;
    // Takes the lowest-numbered slot without a file. get_all_slots waits for pending writes first,
    // so a slot submitted a moment ago is judged after its write has ended.
    for (const Variant& entry : get_all_slots())
        if (!entry.as_dict().get("exists").to_bool()) {
            slot = entry.as_dict().get("slot").as_string();
            break;
        }
    // With every slot taken, save_slot and the metadata stay as they were.
    if (slot.empty()) return "";
    save_slot = slot;
    // The submit below does not ask for this permission; the later calls of save_game do.
    writable_slots_.insert(slot);
    refusals_logged_.erase(slot);
    Dictionary metadata = _load_metadata();
    metadata[slot] =
        Dictionary{{"created_at", Clock::local_datetime_string()}, {"display_name", format("存档 %s", slot)}};
    _save_metadata(metadata);
    // Written into the new slot itself, whichever world is bound.
    submit(slot, serialise());
    print_fmt("新存档 %s 已创建", slot);
    return slot;
}

bool SavingManager::delete_slot(const String& slot_name) {
    if (TransitionManager* tm = TransitionManager::get(); tm && tm->is_transitioning() && slot_name == save_slot) {
        Logger::warn("[SavingManager] 存档 %s 正在进入，不能删除", slot_name);
        return false;
    }
    // A write still queued would create the file again after it is unlinked.
    flush_pending_writes();
    // The slot's settings sections go before the file is looked for, so they are erased even when
    // there is no slot file and the result is false.
    ConfigUtils::erase_section("Guide_" + slot_name);
    ConfigUtils::erase_section("Task_" + slot_name);
    ConfigUtils::erase_section("Difficulty_" + slot_name);
    const String path = slot_file_path(slot_name);
    if (!FileAccess::exists(path)) return false;
    if (::unlink(path.c_str()) != 0) {
        print_error(format("删除存档失败: %s", int64_t(errno)));
        return false;
    }
    // After a death no save writes the slot again until it is created or loaded.
    writable_slots_.erase(slot_name);
    Dictionary metadata = _load_metadata();
    metadata.erase(slot_name);
    _save_metadata(metadata);
    print_fmt("存档 %s 已删除", slot_name);
    return true;
}

// A missing, unreadable or malformed list counts as empty, so the slots still show, with default
// names and no dates.
Dictionary SavingManager::_load_metadata() const {
    String text;
    if (!FileAccess::read_text(Paths::user_path(METADATA_FILE), text)) return Dictionary();
    Variant parsed = JSON::parse(text);
    return parsed.is_dict() ? parsed.as_dict() : Dictionary();
}

void SavingManager::_save_metadata(const Dictionary& metadata) {
    String error;
    if (!FileAccess::replace_atomically(Paths::user_path(METADATA_FILE), JSON::stringify(Variant(metadata), "\t", true),
                                        &error))
        Logger::error("[SavingManager] 存档列表写入失败 %s: %s", String(METADATA_FILE), error);
}

void SavingManager::bind_members(ClassBinder& b) {
    b.property("save_slot", &SavingManager::save_slot, PROPERTY_NONE);
    b.property("save_json", &SavingManager::save_json, PROPERTY_NONE);
    b.method("set_slot", &SavingManager::set_slot);
    b.method("save_game", &SavingManager::save_game);
    b.method("load_game", &SavingManager::load_game);
    b.method("is_loading", &SavingManager::is_loading);
    b.method("flush_pending_writes", &SavingManager::flush_pending_writes);
    b.method("get_all_slots", &SavingManager::get_all_slots);
    b.method("slot_exists", &SavingManager::slot_exists);
    b.method("create_new_slot", &SavingManager::create_new_slot);
    b.method("delete_slot", &SavingManager::delete_slot);
    b.method("target_slot", &SavingManager::target_slot);
    b.method("get_slot_count", &SavingManager::get_slot_count);
    b.method("_load_metadata", &SavingManager::_load_metadata);
    b.method("_save_metadata", &SavingManager::_save_metadata);
    b.method("on_application_paused", &SavingManager::on_application_paused);
    // slot_damaged carries the slot and the file name of the kept copy; save_written carries the
    // slot and whether its write succeeded.
    b.signal("slot_damaged");
    b.signal("save_written");
}

REGISTER_CLASS(SavingManager);
