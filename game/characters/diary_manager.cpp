#include "game/characters/diary_manager.h"

#include "game/simulation/game_system.h"

void DiaryManager::keep_note(const String& text_path, const String& pic_path, const String& author,
                             const String& author2) {
    note_list.push_back(Dictionary{{"text_content_path", text_path},
                                   {"pic_path", pic_path},
                                   {"author", author},
                                   {"author2", author2}});
}

void DiaryManager::_ready() {
    if (GameSystem* gs = GameSystem::get()) gs->diary_manager = this;
}

void DiaryManager::bind_members(ClassBinder& b) {
    b.property("note_list", &DiaryManager::note_list);
    b.method("keep_note", &DiaryManager::keep_note);
}

REGISTER_CLASS(DiaryManager);
