// The viewer's scene: an open book over a dimmed screen, a column of tab buttons on its left,
// two page sheets with their numbers, and the arrows and the close button under them.
#include "engine/audio/audio_stream_player.h"
#include "engine/scene/animated_sprite_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/onboarding/guide_visiting.h"

using widget_layout::part;

namespace {

constexpr double BOOK_W = 1140, BOOK_H = 664;
constexpr double TAB_W = 72, TAB_H = 106;
constexpr double POINT_SIZE = 16;
constexpr const char* TURN_FORWARD_SOUND = "res://resource/sound/ui/page_forward.wav";
constexpr const char* TURN_BACK_SOUND = "res://resource/sound/ui/page_back.wav";
constexpr const char* HINT_FRAMES = "resource/guide/click_tooltip/%d";
constexpr const char* TURN_FRAMES = "resource/diary/page_flip/%d";

// Loads a numbered series of textures into one animation. Numbering starts at 1, so a count of 2
// with the pattern for the hint loads the images ending in 1 and 2.
Ref<SpriteFrames> frames(const char* anim, const char* pattern, int count, double fps, bool loop) {
    Ref<SpriteFrames> f = Ref<SpriteFrames>::make();
    f->add_animation(anim);
    f->set_animation_loop(anim, loop);
    f->set_animation_speed(anim, fps);
    for (int i = 1; i <= count; ++i) f->add_frame(anim, TextureCache::load(format(pattern, int64_t(i))));
    return f;
}

// A fixed tab: its slot holds the button (its first label shows the tab's name) and the red point.
void add_tab(Control* row, const char* name, GuideVisiting* root) {
    // The button and its red point must share this slot, because the viewer looks for "RedPoint"
    // under the button's parent. The button's own name comes from FIXED_TABS and is how the viewer
    // finds it.
    auto* slot = part(row, new Control(), String(name) + "Slot", root);
    slot->set_custom_minimum_size({TAB_W, TAB_H});
    slot->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* button = part(slot, new Button(), name, root);
    button->set_theme_type_variation(GameTheme::CATEGORY_BUTTON);
    // Without toggle mode the button could not stay pressed to mark the current tab.
    button->set_toggle_mode(true);
    button->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The slot already has this size, but copies for further tabs are added straight to the column
    // without a slot and need a minimum size of their own.
    button->set_custom_minimum_size({TAB_W, TAB_H});
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* label = part(button, new Label(), "TabLabel", root);
    // The viewer writes text here that is already translated and split into lines.
    label->set_auto_translate(false);
    label->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    label->add_theme_font_size_override("font_size", 16);
    label->add_theme_constant_override("line_spacing", 0);
    auto* point = part(slot, new Panel(), "RedPoint", root);
    point->set_theme_type_variation(GameTheme::RED_POINT);
    // The point overlaps the button's corner; ignoring the mouse lets a click there reach the
    // button.
    point->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // x is 72 - 16 + 2 = 58, so the point ends at 74 and sticks out 2 pixels beyond the right edge
    // and 2 above the top.
    point->set_position({TAB_W - POINT_SIZE + 2, -2});
    point->set_size({POINT_SIZE, POINT_SIZE});
}

// One page sheet: the page's block list over its number.
void add_sheet(Control* pages, bool right, GuideVisiting* root) {
    // The side forms the names "left_page" and "left_page_num_label" and their right counterparts,
    // which the viewer looks up. Renaming them here would leave it without pages or numbers.
    const String side = right ? "right" : "left";
    auto* sheet = part(pages, new PanelContainer(), right ? "RightSheet" : "LeftSheet", root);
    sheet->set_theme_type_variation(GameTheme::CARD);
    // Both sheets expand alike and so share the width evenly. The viewer relies on that, as it
    // measures only the left page.
    sheet->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    sheet->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    auto* column = part(sheet, new VBoxContainer(), right ? "RightColumn" : "LeftColumn", root);
    column->add_theme_constant_override("separation", 6);
    auto* page = part(column, new VBoxContainer(), side + "_page", root);
    // The page takes all height the number leaves over, and this height is the limit the viewer
    // paginates by.
    page->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    // A block taller than the page is cut at its edge instead of being drawn over the page number.
    page->set_clip_contents(true);
    // The viewer reads this gap from the left page for measuring and pagination, so both sides
    // need the same value.
    page->add_theme_constant_override("separation", 10);
    auto* number = part(column, new Label(), side + "_page_num_label", root);
    number->set_auto_translate(false);
    number->set_theme_type_variation(GameTheme::CAPTION);
    number->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
}

Button* add_arrow(Control* nav, const char* name, const char* text, GuideVisiting* root) {
    auto* arrow = part(nav, new Button(text), name, root);
    arrow->set_auto_translate(false);
    arrow->set_theme_type_variation(GameTheme::ARROW_BUTTON);
    arrow->set_custom_minimum_size({64, 44});
    arrow->add_theme_font_size_override("font_size", 22);
    arrow->set_default_cursor_shape(CURSOR_POINTING_HAND);
    return arrow;
}

// Builds the node tree and sets the book and sounds while the viewer is still outside the tree,
// since its _ready starts loading. No signals are connected here; the viewer finds its parts by
// name and does that itself.
Node* make_guide_visiting() {
    auto* root = new GuideVisiting();
    root->set_name("GuideVisiting");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // A missing book leaves a null reference, which the viewer answers with its empty hint.
    root->guide_book = ResourceLoader::exists(GuideBookData::DEFAULT_BOOK)
                           ? ResourceLoader::load_as<GuideBookData>(GuideBookData::DEFAULT_BOOK)
                           : Ref<GuideBookData>();
    root->turn_the_page_left_audio = ResourceLoader::load_as<AudioStream>(TURN_BACK_SOUND);
    root->turn_the_page_right_audio = ResourceLoader::load_as<AudioStream>(TURN_FORWARD_SOUND);

    auto* dim = part(root, new Panel(), "Dim", root);
    dim->set_theme_type_variation(GameTheme::DIM);
    dim->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* book = part(root, new PanelContainer(), "Book", root);
    book->set_theme_type_variation(GameTheme::DIALOG);
    // Centres the book on a 1280 by 720 screen: (1280 - 1140) / 2 = 70 and (720 - 664) / 2 = 28.
    book->set_position({(1280 - BOOK_W) / 2, (720 - BOOK_H) / 2});
    book->set_size({BOOK_W, BOOK_H});
    auto* row = part(book, new HBoxContainer(), "BookRow", root);
    row->add_theme_constant_override("separation", 16);

    auto* tabs = part(row, new ScrollContainer(), "LeftTabs", root);
    tabs->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    tabs->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    // 72 + 4 = 76 leaves room for the red points, which reach to x = 74.
    tabs->set_custom_minimum_size({TAB_W + 4, 0});
    // Copies of the last tab button are added to this column, found by its name; the scroll
    // container around it takes in a column that grows too tall.
    auto* buttons = part(tabs, new VBoxContainer(), "ButtonsV", root);
    buttons->add_theme_constant_override("separation", 10);
    buttons->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    // The order of FIXED_TABS is the order on screen and also the tab index each button gets.
    for (const char* name : GuideVisiting::FIXED_TABS) add_tab(buttons, name, root);

    auto* body = part(row, new VBoxContainer(), "BookBody", root);
    body->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    body->add_theme_constant_override("separation", 10);
    auto* pages = part(body, new HBoxContainer(), "Pages", root);
    pages->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    pages->add_theme_constant_override("separation", 20);
    add_sheet(pages, false, root);
    add_sheet(pages, true, root);

    auto* nav = part(body, new HBoxContainer(), "Nav", root);
    add_arrow(nav, "left_button", "◀", root);
    // Two equal expanding gaps, with arrows of the same minimum width at both ends, keep the close
    // button in the middle.
    part(nav, new Control(), "GapLeft", root)->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* close = part(nav, new Button("GUIDE_VISITING_CLOSE"), "CloseButton", root, true);
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({200, 44});
    close->set_default_cursor_shape(CURSOR_POINTING_HAND);
    part(nav, new Control(), "GapRight", root)->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    Button* right = add_arrow(nav, "right_button", "▶", root);
    auto* hint = part(right, new AnimatedSprite2D(), "ClickTooltip", root);
    hint->set_sprite_frames(frames("default", HINT_FRAMES, 2, 3.0, true));
    // Relative to the arrow it belongs to: 32 is half of the arrow's minimum width of 64, and -30
    // puts the hint above its top edge.
    hint->set_position({32, -30});
    hint->play("default");

    // Added after the book so that it draws over the pages. The viewer hides it at the start and
    // shows it only during a turn.
    auto* animation = part(root, new AnimatedSprite2D(), "diary_animation", root);
    // Four frames at 4 / 0.27, about 14.8 per second, last exactly one turn. Deriving the speed
    // from TURN_SECONDS keeps both in step when the duration is changed.
    animation->set_sprite_frames(
        frames(GuideVisiting::PAGE_ANIMATION, TURN_FRAMES, 4, 4.0 / GuideVisiting::TURN_SECONDS, false));
    // x is 640 + 36 = 676, the screen centre moved right by half a tab's width, since the tab
    // column pushes the pages to the right.
    animation->set_position({640 + TAB_W / 2, 330});
    animation->set_scale({2, 2});
    part(root, new AudioStreamPlayer(), "AudioStreamPlayer", root);
    return root;
}

}  // namespace

REGISTER_SCENE(GuideVisiting::SCENE, false, make_guide_visiting);
