// The player's diary: notes kept from dialogue lines and travel photos.
#pragma once

#include "engine/scene/node.h"

class DiaryManager : public Node {
    OBJ_CLASS(DiaryManager, Node)

public:
    // Each note: {"text_content_path", "pic_path", "author", "author2"}.
    Array note_list;

    void keep_note(const String& text_path, const String& pic_path, const String& author = "",
                   const String& author2 = "");

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
