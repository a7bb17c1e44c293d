/*
 * Edits a slot file by reading its records into memory, changing chosen values and writing the
 * whole file anew. minus_hour reads the records to find the clock, then hands the new value to
 * edit_prop, which reads the file again. Both get their records from read_records, which first
 * lets a running game finish its pending saves. The result goes back through that game's
 * SavingManager when there is one, else straight to the file.
 */
#include "game/simulation/saving/save_file_editor.h"

#include <cmath>

#include "engine/core/file_access.h"
#include "engine/core/print.h"
#include "game/simulation/saving/save_file.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/time_units.h"

bool SaveFileEditor::read_records(std::vector<Dictionary>& out) const {
    const String path = SavingManager::slot_file_path(slot);
    SavingManager* saving = SavingManager::get();
    // The file as the last pending save leaves it.
    if (saving) saving->flush_pending_writes();
    if (!FileAccess::exists(path)) {
        if (saving) {
            // save_game writes the slot that is current, which need not be the editor's, and may
            // put the save off, so the file is looked for again afterwards.
            saving->save_game();
            saving->flush_pending_writes();
        }
        if (!FileAccess::exists(path)) {
            Logger::error("[SaveFileEditor] 存档不存在: " + path);
            return false;
        }
    }
    Bytes data;
    String error;
    if (!FileAccess::read_bytes(path, data, &error)) {
        Logger::error("[SaveFileEditor] 存档读取失败 %s: %s", path, error);
        return false;
    }
    SaveFile::ReadResult read = SaveFile::read_records(data, save_json);
    if (!read.complete) {
        // Writing back only the readable part would throw the rest of the save away.
        Logger::error("[SaveFileEditor] 存档已损坏 (%s)，不做修改: %s", read.error, path);
        return false;
    }
    out = std::move(read.records);
    return true;
}

bool SaveFileEditor::edit_prop(const Dictionary& prop, const Dictionary& condition) {
    std::vector<Dictionary> records;
    if (!read_records(records)) return false;
    Bytes blob;
    for (Dictionary& record : records) {
        print_line("data before edit: " + Variant(record).to_string());
        bool matches = true;
        // An empty condition rules nothing out, so it matches every record.
        for (const auto& [key, value] : condition)
            if (!record.has(key) || record.get(key) != value) {
                matches = false;
                break;
            }
        if (matches)
            for (const auto& [key, value] : prop)
                if (record.has(key)) record.set(key, value);
        print_line("data after edit: " + Variant(record).to_string());
        // Unmatched records are appended too, because the blob replaces the whole file.
        SaveFile::append_record(blob, record, save_json);
    }
    const String path = SavingManager::slot_file_path(slot);
    String error;
    // With a game running, through its writer, after any save still being written.
    SavingManager* saving = SavingManager::get();
    const bool written = saving ? saving->write_slot_file(slot, blob, &error)
                                : FileAccess::replace_file(path, blob, &error) == FileAccess::REPLACED;
    if (!written) {
        Logger::error("[SaveFileEditor] 存档写入失败 %s: %s", path, error);
        return false;
    }
    return true;
}

// The first record with a numeric last_update_time supplies the value. edit_prop then runs without
// a condition, so that same value goes into each record holding the key.
bool SaveFileEditor::minus_hour() {
    std::vector<Dictionary> records;
    if (!read_records(records)) return false;
    for (const Dictionary& record : records) {
        const Variant* clock = record.getptr("last_update_time");
        if (!clock || !clock->is_num()) continue;
        const double wound = clock->to_float() - m_hour * TIME_UNITS_PER_HOUR;
        // The field keeps its stored type. At 15 units an hour, a whole 1000 less 5 hours becomes
        // 925, and less 0.5 hours becomes 992.5, rounded to 993.
        const Variant value =
            clock->get_type() == Variant::INT ? Variant(int64_t(std::llround(wound))) : Variant(wound);
        return edit_prop(Dictionary{{"last_update_time", value}});
    }
    Logger::error("[SaveFileEditor] 存档中没有 last_update_time");
    return false;
}

void SaveFileEditor::bind_members(ClassBinder& b) {
    b.property("m_hour", &SaveFileEditor::m_hour);
    b.method("minus_hour", &SaveFileEditor::minus_hour);
    b.method_v("edit_prop", [](Object* o, const Array& args) {
        return Variant(static_cast<SaveFileEditor*>(o)->edit_prop(args.get(0).as_dict(), args.get(1).as_dict()));
    });
}

REGISTER_CLASS(SaveFileEditor);
