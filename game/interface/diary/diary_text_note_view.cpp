#include "game/interface/diary/diary_text_note_view.h"

#include "engine/core/translation.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "game/characters/dialog_data.h"
#include "game/characters/diary_note.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(DiaryTextNoteView);

using widget_layout::part;

String diary_date_line(const String& date) { return format("————%s", date); }

void DiaryTextNoteView::show_note(const DiaryNote& note) {
    auto* text = get_node_as<Label>("Column/Text");
    auto* author = get_node_as<Label>("Column/Author");
    auto* date = get_node_as<Label>("Column/Date");
    if (!text || !author || !date) return;
    if (note.kind() == DiaryNote::DIALOGUE) {
        Ref<DialogData> d = ResourceLoader::load_as<DialogData>(note.text_content_path);
        text->set_text(d.is_valid() ? tr(d->content) : String());
        author->hide();
    } else {
        // Board messages come from other players: shown as they are.
        text->set_text(note.text_content);
        author->set_text(note.content_author);
        author->show();
    }
    date->set_text(diary_date_line(note.note_date));
}

void DiaryTextNoteView::bind_members(ClassBinder&) {}

namespace {

Node* make_text_note() {
    auto* view = new DiaryTextNoteView();
    view->set_theme_type_variation(GameTheme::CARD);
    view->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    view->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* column = part(view, new VBoxContainer(), "Column", view);
    column->add_theme_constant_override("separation", 6);
    auto* text = part(column, new Label(), "Text", view);
    text->set_auto_translate(false);
    text->set_autowrap_mode(Label::AUTOWRAP_WORD);
    text->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* author = part(column, new Label(), "Author", view);
    author->set_auto_translate(false);
    author->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    author->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* date = part(column, new Label(), "Date", view);
    date->set_auto_translate(false);
    date->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    date->set_theme_type_variation(GameTheme::CAPTION);
    return view;
}

}  // namespace

REGISTER_SCENE(DiaryTextNoteView::SCENE, false, make_text_note);
