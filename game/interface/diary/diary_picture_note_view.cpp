#include "game/interface/diary/diary_picture_note_view.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/diary_note.h"
#include "game/interface/diary/diary_text_note_view.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(DiaryPictureNoteView);

using widget_layout::part;

void DiaryPictureNoteView::show_note(const DiaryNote& note) {
    if (auto* pic = get_node_as<TextureRect>("Column/Picture"))
        pic->set_texture(TextureCache::load(note.pic_content_path));
    if (auto* place = get_node_as<Label>("Column/Place")) place->set_text(note.text_content);
    if (auto* date = get_node_as<Label>("Column/Date")) date->set_text(diary_date_line(note.note_date));
}

void DiaryPictureNoteView::bind_members(ClassBinder&) {}

namespace {

Node* make_pic_note() {
    auto* view = new DiaryPictureNoteView();
    view->set_theme_type_variation(GameTheme::CARD);
    view->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    view->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* column = part(view, new VBoxContainer(), "Column", view);
    column->add_theme_constant_override("separation", 6);
    auto* pic = part(column, new TextureRect(), "Picture", view);
    const double size = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    pic->set_custom_minimum_size({size, size});
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* place = part(column, new Label(), "Place", view);  // the travel's name, a translation key
    place->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* date = part(column, new Label(), "Date", view);
    date->set_auto_translate(false);
    date->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    date->set_theme_type_variation(GameTheme::CAPTION);
    return view;
}

}  // namespace

REGISTER_SCENE(DiaryPictureNoteView::SCENE, false, make_pic_note);
