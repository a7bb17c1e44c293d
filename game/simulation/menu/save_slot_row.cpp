/*
 * Builds a slot row from four child controls and keeps them in step with the slot's state and the
 * pointer. The constructor creates the children in a fixed order; the accessors find the two
 * buttons by position and the label and arrow by node name. Once in the tree, the row fills its
 * caption and routes the hover signals of itself and both buttons to set_hovered(). set_exists()
 * is separate from this and acts on the two buttons alone, so whoever owns the row calls it when
 * the slot's state is known.
 */
#include "game/simulation/menu/save_slot_row.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/mouse_cursor.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/simulation/menu/difficulty_system.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(SaveSlotRow);

namespace {

// A picture of the menu; none while its picture is missing, so no placeholder shows.
Ref<Texture> menu_picture(const String& path) {
    return TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>();
}
constexpr double ROW_HEIGHT = 64;
// Equal to ROW_HEIGHT, so the delete button fills the height of a row at its minimum size.
constexpr double DELETE_SIZE = 64;
constexpr double ARROW_SIZE = 40;
}  // namespace

// The order of the add_child() calls matters: get_load_button() and get_delete_button() take
// children 0 and 1, so a new child belongs after them.
SaveSlotRow::SaveSlotRow(int64_t slot) : slot_number(slot) {
    set_name("SlotRow" + std::to_string(slot));
    set_custom_minimum_size({460, ROW_HEIGHT});
    set_mouse_filter(MOUSE_FILTER_PASS);

    auto* load = new Button();
    load->set_name("LoadButton");
    // refresh_caption() sets text that is already translated and formatted, so it must not be
    // looked up as a key again.
    load->set_auto_translate(false);
    load->set_theme_type_variation(GameTheme::MENU_BUTTON);
    load->set_text_alignment(HORIZONTAL_ALIGNMENT_LEFT);
    load->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    add_child(load);

    auto* del = new Button();
    del->set_name("DeleteButton");
    del->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    del->set_tooltip_text("MENU_DELETE_SLOT");
    del->set_icon(menu_picture(DELETE_PICTURE));
    // Without its picture the button would be blank, so it shows words instead.
    if (del->get_icon().is_null()) del->set_text("MENU_DELETE");
    del->set_anchors_and_offsets_preset(PRESET_CENTER_RIGHT);
    // Measured from the row's right edge: -74 to -10, which is 64 wide with a margin of 10.
    del->set_offset(SIDE_LEFT, -DELETE_SIZE - 10);
    del->set_offset(SIDE_RIGHT, -10);
    del->set_offset(SIDE_TOP, -DELETE_SIZE / 2);
    del->set_offset(SIDE_BOTTOM, DELETE_SIZE / 2);
    del->set_default_cursor_shape(CURSOR_POINTING_HAND);
    add_child(del);

    auto* difficulty = new Label();
    difficulty->set_name("DifficultyLabel");
    difficulty->set_theme_type_variation(GameTheme::CAPTION);
    difficulty->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_RIGHT);
    difficulty->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    difficulty->set_anchors_and_offsets_preset(PRESET_RIGHT_WIDE);
    difficulty->set_offset(SIDE_LEFT, -220);
    // The right end is at -88, 14 short of the delete button's left edge at -74; from -220 that
    // leaves 132 for the text.
    difficulty->set_offset(SIDE_RIGHT, -DELETE_SIZE - 24);
    // The label lies over the load button, so it lets the pointer through to keep the button
    // clickable there.
    difficulty->set_mouse_filter(MOUSE_FILTER_IGNORE);
    difficulty->hide();
    add_child(difficulty);

    auto* arrow = new TextureRect();
    arrow->set_name("Arrow");
    arrow->set_texture(menu_picture(ARROW_PICTURE));
    arrow->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    arrow->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    arrow->set_anchors_and_offsets_preset(PRESET_CENTER_LEFT);
    // From -52 to -12 relative to the row's left edge, so the arrow stands outside the row, beside
    // it.
    arrow->set_offset(SIDE_LEFT, -ARROW_SIZE - 12);
    arrow->set_offset(SIDE_RIGHT, -12);
    arrow->set_offset(SIDE_TOP, -ARROW_SIZE / 2);
    arrow->set_offset(SIDE_BOTTOM, ARROW_SIZE / 2);
    arrow->set_mouse_filter(MOUSE_FILTER_IGNORE);
    arrow->hide();
    add_child(arrow);
}

// Null when the child is not a Button, which is why the callers test the result.
Button* SaveSlotRow::get_load_button() const { return dynamic_cast<Button*>(get_child(0)); }
Button* SaveSlotRow::get_delete_button() const { return dynamic_cast<Button*>(get_child(1)); }
Label* SaveSlotRow::get_difficulty_label() const { return get_node_as<Label>("DifficultyLabel"); }
TextureRect* SaveSlotRow::get_arrow() const { return get_node_as<TextureRect>("Arrow"); }

void SaveSlotRow::_ready() {
    if (!get_arrow()) Logger::error("[SaveSlotRow] a slot row needs its arrow picture");
    refresh_caption();
    // The pointer rests on the row's buttons, so their hover is the row's.
    for (Control* c : {static_cast<Control*>(this), static_cast<Control*>(get_load_button()),
                       static_cast<Control*>(get_delete_button())}) {
        if (!c) continue;
        c->connect("mouse_entered", Callable([this](const Array&) { set_hovered(true); }, this));
        c->connect("mouse_exited", Callable([this](const Array&) { set_hovered(false); }, this));
    }
}

void SaveSlotRow::refresh_caption() {
    if (Button* load = get_load_button()) load->set_text("   " + format(tr("MENU_SLOT_NAME"), slot_name()));
}

void SaveSlotRow::set_exists(bool exists) {
    exists_ = exists;
    if (Button* load = get_load_button()) {
        load->set_modulate(exists ? Color(1, 1, 1, 1) : Color(0.5, 0.5, 0.5, 0.5));
        load->set_disabled(!exists);
        load->set_default_cursor_shape(exists ? CURSOR_POINTING_HAND : CURSOR_ARROW);
    }
    if (Button* del = get_delete_button()) {
        del->set_visible(exists);
        del->set_disabled(!exists);
    }
}

String SaveSlotRow::difficulty_text_key(const String& difficulty) {
    if (difficulty == "easy") return "DIFFICULTY_BUTTON1";
    if (difficulty == "normal") return "DIFFICULTY_BUTTON2";
    if (difficulty == "hard") return "DIFFICULTY_BUTTON3";
    return String();
}

// The difficulty is looked up on each entry, so a change since the last hover shows. Leaving only
// hides the label; its old text stays until the next entry. An unknown difficulty gives an empty
// label, while the arrow still appears.
void SaveSlotRow::set_hovered(bool hovered) {
    Label* label = get_difficulty_label();
    TextureRect* arrow = get_arrow();
    if (hovered && label) label->set_text(difficulty_text_key(DifficultySystem::slot_difficulty(slot_name())));
    if (label) label->set_visible(hovered);
    if (arrow) arrow->set_visible(hovered);
}

void SaveSlotRow::bind_members(ClassBinder& b) {
    // Writing this property does not touch the caption; call refresh_caption() afterwards.
    b.property("slot_number", &SaveSlotRow::slot_number);
    b.method("set_exists", &SaveSlotRow::set_exists);
    b.method("set_hovered", &SaveSlotRow::set_hovered);
}
