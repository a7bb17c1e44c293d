// One note of the player's diary: a kept dialogue line (text_content_path), a travel photo
// (pic_content_path with the place under it) or a message taken from the message board
// (text_content by content_author). The diary panel tells the kinds apart in that order.
#pragma once

#include "engine/core/ref_counted.h"

class DiaryNote : public RefCounted {
    OBJ_CLASS(DiaryNote, RefCounted)

public:
    enum Kind { DIALOGUE, PICTURE, MESSAGE };

    String text_content_path;
    String pic_content_path;
    String text_content;
    String content_author;
    String note_date;  // ISO 8601 calendar date, local time

    // The system's local date today, "YYYY-MM-DD".
    static String today();
    // A note dated today whose fields are then set from the keys of data that name a field;
    // other keys and values that are not texts are ignored, and a text or picture path that
    // does not stay inside the content folder is dropped with a line.
    static Ref<DiaryNote> create_from_data(const Dictionary& data);
    // The five-key dictionary of the save record.
    Dictionary serialise() const;
    void set_text_author(const String& text, const String& author);
    Kind kind() const;

    static void bind_members(ClassBinder& b);
};
