// A diary note shown as text: a kept dialogue line (translated, no author) or a message with its
// author, shown as plain text with no markup and no translation; both with their date line.
#pragma once

#include "engine/ui/panel_container.h"

class DiaryNote;

class DiaryTextNoteView : public PanelContainer {
    OBJ_CLASS(DiaryTextNoteView, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/diary/text_note";

    void show_note(const DiaryNote& note);

    static void bind_members(ClassBinder& b);
};

// "————" and the note's date.
String diary_date_line(const String& date);
