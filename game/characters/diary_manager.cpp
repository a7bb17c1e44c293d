/*
 * Collects diary notes in memory and turns them into save records and back. keep_note appends a
 * dated note, DiaryNote::serialise and create_from_data convert each one, and _ready publishes the
 * node through GameSystem. The scene factory at the end adds it to the persist group.
 */
#include "game/characters/diary_manager.h"

#include "engine/scene/scene_registry.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(DiaryManager);

DiaryManager::DiaryManager() { set_name("DiaryManager"); }

void DiaryManager::keep_note(const String& text_path, const String& pic_path, const String& text,
                             const String& author) {
    Ref<DiaryNote> note = Ref<DiaryNote>::make();
    note->text_content_path = text_path;
    note->pic_content_path = pic_path;
    note->set_text_author(text, author);
    note->note_date = DiaryNote::today();
    note_list.push_back(note);
}

// Scans the list for an exactly equal path; an empty path matches any note that has no text path,
// such as a picture.
bool DiaryManager::has_text_note(const String& text_path) const {
    for (const Ref<DiaryNote>& n : note_list)
        if (n->text_content_path == text_path) return true;
    return false;
}

Dictionary DiaryManager::get_save_data() const {
    Array notes;
    for (const Ref<DiaryNote>& n : note_list) notes.push_back(n->serialise());
    return Dictionary{{"self", get_path().str()}, {"note_list", notes}};
}

void DiaryManager::load_save_data(const Dictionary& data) {
    // Cleared before the type check, so a note_list that is not an array also leaves the diary
    // empty.
    note_list.clear();
    const Variant notes = data.get("note_list", Array());
    if (!notes.is_array()) {
        Logger::error("[DiaryManager] 存档中的 note_list 不是数组，已忽略");
        return;
    }
    for (const Variant& n : notes.as_array()) {
        if (!n.is_dict()) {
            Logger::error("[DiaryManager] 存档中的日记无效，已跳过: %s", n);
            // A bad entry costs only itself; the notes around it keep their order.
            continue;
        }
        note_list.push_back(DiaryNote::create_from_data(n.as_dict()));
    }
}

void DiaryManager::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->diary_manager = this;
}

void DiaryManager::bind_members(ClassBinder& b) {
    b.method("keep_note", &DiaryManager::keep_note);
    b.method("has_text_note", &DiaryManager::has_text_note);
    b.method("get_save_data", &DiaryManager::get_save_data);
    b.method("load_save_data", &DiaryManager::load_save_data);
}

namespace {
Node* make_diary_manager() {
    auto* d = new DiaryManager();
    // The group is joined here and not in the constructor, so a manager made by plain new is not
    // put in it.
    d->add_to_group(SavingManager::PERSIST_GROUP);
    return d;
}
}  // namespace

REGISTER_SCENE(DiaryManager::SCENE, false, make_diary_manager);
