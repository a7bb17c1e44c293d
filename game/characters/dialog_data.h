// A dialogue record: a line the player mutters, a quiz question of a course, a chat topic of an
// NPC with a right and a wrong answer, or a chat that tips an investment option. The dialogue
// manager turns it into a timeline by its kind; records live in resource/dialog_data/ as
// "dialog" followed by the id.
#pragma once

#include "engine/scene/resource.h"

class DialogData : public Resource {
    OBJ_CLASS(DialogData, Resource)

public:
    static constexpr const char* FOLDER = "resource/dialog_data/";
    static constexpr const char* FILE_PREFIX = "dialog";
    // The context key that names the investment option a "chat_event" tips.
    static constexpr const char* MENTIONED_INVESTMENT = "mentioned_investment";

    String did;
    // "self_talk": a translation key whose text may hold several lines; the other kinds show it
    // as one line ("chat_event": split at line breaks).
    String content;
    String type;            // "self_talk", "question", "chat" or "chat_event"; anything else plays nothing
    String correct_answer;  // "question", "chat"
    String wrong_answer;    // "question", "chat"
    // The line may be kept in the diary; such records make the idle self-talk list.
    bool can_record = false;
    Dictionary dialog_context;

    static void bind_members(ClassBinder& b);
};
