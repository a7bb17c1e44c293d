// The world's dialogue manager: turns dialogue records and short texts into dialogue timelines
// and plays them in the dialogue runtime: the player's self talk and inspiration lines, quiz
// questions and chats with a right and a wrong answer, and the one-liners of NPCs. It places
// itself in GameSystem.dialog_manager when it starts.
#pragma once

#include "engine/runtime/dialogue_timeline.h"
#include "engine/scene/node.h"

class DialogData;

class DialogManager : public Node {
    OBJ_CLASS(DialogManager, Node)

public:
    // The player's character record; timeline text names it by its character name.
    static constexpr const char* PLAYER_CHARACTER = "scene/character/dialog_character1";
    static constexpr const char* PLAYER_CHARACTER_NAME = "dialog_character1";
    static constexpr const char* REGISTRY = "GameSystem";
    // Caption of the bubbles' advance button.
    static constexpr const char* ADVANCE_CAPTION = "DIALOG_ADVANCE";

    // Lines the player says after the right or the wrong answer of a quiz question.
    Array correct_res_list;
    Array wrong_res_list;
    // Dialogue record paths of inspiration lines.
    Array inspire_res_list;
    Array correct_res_list2, wrong_res_list2;  // kept, not used

    DialogManager();

    // Plays the record's timeline with the player's character at talker, also while another
    // timeline runs.
    void talk_resource(const String& path, Node* talker);
    // talk_resource at GameSystem.talker; nothing without a talker.
    void player_talk_res(const String& path);
    // A random inspiration line at talker; nothing when the list is empty.
    void talk_inspire_res(Node* talker);
    // One line of a character at talker; skipped while a timeline runs or for an empty text.
    void npc_talk_string(const String& content, Node* talker, const String& character_path);
    // A chat from timeline text between an NPC at npc_talker and the player at
    // GameSystem.talker; skipped while a timeline runs or for an empty text.
    void npc_chat_with_player(const String& text, Node* npc_talker, const String& character_path);
    // The timeline text of a dialogue record ("" for a missing record or an unknown kind).
    String load_dialog_from_resource(const String& path);
    Ref<DialogueTimeline> create_timeline_from_string(const String& text) const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    String build_text(const DialogData& d, const String& path);
    void bind(const String& character_path, Node* node);
    // A diary exists and holds no note of this record.
    bool offers_keep_note(const String& path) const;
};
