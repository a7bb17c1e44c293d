/*
 * Builds the text card and fills it for both kinds of note. A dialogue note is loaded from its
 * resource path and translated here, while any other note carries its text and author itself.
 */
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

void DiaryTextNoteView::show_note(const DiaryNote& note) {
    auto* text = get_node_as<Label>("Column/Text");
    auto* author = get_node_as<Label>("Column/Author");
    // Without both labels nothing is filled, the date line included.
    if (!text || !author) return;
    if (note.kind() == DiaryNote::DIALOGUE) {
        Ref<DialogData> d = ResourceLoader::load_as<DialogData>(note.text_content_path);
        // A line that cannot be loaded gives empty text, so the previous note's text does not
        // linger.
        text->set_text(d.is_valid() ? tr(d->content) : String());
        author->hide();
    } else {
        // Board messages come from other players: shown as they are.
        text->set_text(note.text_content);
        author->set_text(note.content_author);
        // An earlier dialogue note may have hidden the author on this same view.
        author->show();
    }
    show_date(note);
}

namespace {

Node* make_text_note() {
    auto* view = new DiaryTextNoteView();
    auto* column = DiaryNoteView::build_card(view);
    auto* text = part(column, new Label(), "Text", view);
    // Dialogue is already translated by show_note, and a message that happens to equal a
    // translation key must stay as written.
    text->set_auto_translate(false);
    text->set_autowrap_mode(Label::AUTOWRAP_WORD);
    text->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* author = part(column, new Label(), "Author", view);
    author->set_auto_translate(false);
    author->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    author->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    DiaryNoteView::add_date_line(column, view);
    return view;
}

}  // namespace

REGISTER_SCENE(DiaryTextNoteView::SCENE, false, make_text_note);
