/*
 * Builds the picture card and fills it from a note. The registered builder names the nodes, and
 * show_note later finds them by those same paths, so a rename has to be made in both places.
 */
#include "game/interface/diary/diary_picture_note_view.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/diary_note.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(DiaryPictureNoteView);

using widget_layout::part;

void DiaryPictureNoteView::show_note(const DiaryNote& note) {
    // Each part is filled on its own, so a missing node leaves the others working.
    if (auto* pic = get_node_as<TextureRect>("Column/Picture"))
        pic->set_texture(TextureCache::load(note.pic_content_path));
    if (auto* place = get_node_as<Label>("Column/Place")) place->set_text(note.text_content);
    show_date(note);
}

namespace {

Node* make_pic_note() {
    auto* view = new DiaryPictureNoteView();
    auto* column = DiaryNoteView::build_card(view);
    auto* pic = part(column, new TextureRect(), "Picture", view);
    const double size = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    pic->set_custom_minimum_size({size, size});
    // The photo's own pixel size stops counting towards the minimum, so a large photo cannot
    // stretch the card; the square set above is the smallest it gets.
    pic->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    pic->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    pic->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* place = part(column, new Label(), "Place", view);  // the travel's name, a translation key
    place->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    DiaryNoteView::add_date_line(column, view);
    return view;
}

}  // namespace

REGISTER_SCENE(DiaryPictureNoteView::SCENE, false, make_pic_note);
