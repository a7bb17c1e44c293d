// A dialogue record: a self-talk line, a quiz question or a chat with a right and a wrong answer.
#pragma once

#include "engine/scene/resource.h"

class DialogData : public Resource {
    OBJ_CLASS(DialogData, Resource)

public:
    String type;  // "self_talk", "question", "chat" or "chat_event"
    String content;
    String correct_answer;
    String wrong_answer;
    bool can_record = false;
    Dictionary dialog_context;

    static void bind_members(ClassBinder& b);
};
