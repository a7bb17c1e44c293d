// A diary note shown as a picture: a travel photo with the place under it and its date line.
#pragma once

#include "engine/ui/panel_container.h"

class DiaryNote;

class DiaryPictureNoteView : public PanelContainer {
    OBJ_CLASS(DiaryPictureNoteView, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/diary/pic_note";

    void show_note(const DiaryNote& note);

    static void bind_members(ClassBinder& b);
};
