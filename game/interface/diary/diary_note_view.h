// The base of the diary's note views: a card that fills its place on the page, with a column of
// the view's own parts above the note's date line.
#pragma once

#include "engine/ui/panel_container.h"

class DiaryNote;
class Label;
class VBoxContainer;

class DiaryNoteView : public PanelContainer {
    OBJ_CLASS(DiaryNoteView, PanelContainer)

public:
    virtual void show_note(const DiaryNote& note) = 0;

    static void bind_members(ClassBinder&) {}

    // For the views' layouts: makes view a card with its "Column"; the view's parts go into the column.
    static VBoxContainer* build_card(DiaryNoteView* view);
    // Adds the date line ("Date") as the column's last part.
    static void add_date_line(VBoxContainer* column, DiaryNoteView* view);

protected:
    // Shows the note's date in the date line.
    void show_date(const DiaryNote& note);
};

// "————" and the note's date.
String diary_date_line(const String& date);
