// A diary note shown as a picture: a travel photo with the place under it and its date line.
#pragma once

#include "game/interface/diary/diary_note_view.h"

class DiaryPictureNoteView : public DiaryNoteView {
    OBJ_CLASS(DiaryPictureNoteView, DiaryNoteView)

public:
    static constexpr const char* SCENE = "scene/diary/pic_note";

    void show_note(const DiaryNote& note) override;

    static void bind_members(ClassBinder&) {}
};
