/*
 * Supplies the frame shared by the note views. A layout calls build_card, adds its own parts to
 * the returned column and calls add_date_line last, since parts appear in the order they are
 * added.
 */
#include "game/interface/diary/diary_note_view.h"

#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "game/characters/diary_note.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;

String diary_date_line(const String& date) { return format("————%s", date); }

VBoxContainer* DiaryNoteView::build_card(DiaryNoteView* view) {
    view->set_theme_type_variation(GameTheme::CARD);
    view->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    view->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* column = part(view, new VBoxContainer(), "Column", view);
    column->add_theme_constant_override("separation", 6);
    return column;
}

void DiaryNoteView::add_date_line(VBoxContainer* column, DiaryNoteView* view) {
    auto* date = part(column, new Label(), "Date", view);
    // The date is data, so it must not be looked up as a translation key.
    date->set_auto_translate(false);
    date->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    date->set_theme_type_variation(GameTheme::CAPTION);
}

// Finds the label by the names given in the two builders above; a view without a date line is left
// unchanged.
void DiaryNoteView::show_date(const DiaryNote& note) {
    if (auto* date = get_node_as<Label>("Column/Date")) date->set_text(diary_date_line(note.note_date));
}

REGISTER_CLASS(DiaryNoteView);
