// The player's diary: every kept dialogue line, travel photo and board message, in the order
// they were kept, with no limit and no removal. One lives in the world and places itself in
// GameSystem.diary_manager when it starts; it is saved with the game.
#pragma once

#include <vector>

#include "engine/scene/node.h"
#include "game/characters/diary_note.h"

class DiaryManager : public Node {
    OBJ_CLASS(DiaryManager, Node)

public:
    static constexpr const char* SCENE = "scene/diary/diary_manager";

    std::vector<Ref<DiaryNote>> note_list;

    DiaryManager();

    // Appends a note dated today; the same content kept twice gives two notes.
    void keep_note(const String& text_path, const String& pic_path, const String& text = "", const String& author = "");
    // A dialogue note of that record is kept.
    bool has_text_note(const String& text_path) const;
    size_t note_count() const { return note_list.size(); }

    // {"self", "note_list": [five-key dictionaries in list order]}.
    Dictionary get_save_data() const;
    // Replaces the whole list; a record without "note_list" leaves the diary empty.
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
