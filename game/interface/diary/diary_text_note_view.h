// A diary note shown as text: a kept dialogue line (translated, no author) or a message with its
// author, shown as plain text with no markup and no translation; both with their date line.
#pragma once

#include "game/interface/diary/diary_note_view.h"

class DiaryTextNoteView : public DiaryNoteView {
    OBJ_CLASS(DiaryTextNoteView, DiaryNoteView)

public:
    static constexpr const char* SCENE = "scene/diary/text_note";

    void show_note(const DiaryNote& note) override;

    static void bind_members(ClassBinder&) {}
};
