/*
 * Builds a tile for one offer and reports when it is picked or put back. The scene factory at the
 * end lays a toggle button over the whole tile and puts a column of hidden texts and a picture on
 * top of it. register_ui then fills those parts from the offer and reveals them. A press reaches
 * the button through the column, and on_toggled passes it on as a signal carrying item_index, so
 * listeners identify the tile by that number. The tile's size follows the column's.
 */
#include "game/interface/choose_item_panel.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

using widget_layout::part;

// Keeps the offer and number first, then fills each part it can find by unique name. An empty
// offer returns before any part is touched, so a fresh tile keeps its parts hidden.
void ChooseItemPanel::register_ui(const Dictionary& offer, int64_t number) {
    item_dict = offer;
    item_index = number;
    if (offer.empty()) return;
    // Only the first entry of the offer is read, here and in amount(): its key is the item id and
    // its value holds the details.
    item_id = offer.entries().front().first.to_string();
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(item_id) : Ref<Item>();
    if (auto* l = widget_layout::unique<Label>(this, "number_label")) l->set_text(format("%d", number));
    // An id the item manager can't resolve still gives a usable tile: the id stands in for the
    // name, and the picture is left unset below.
    const String name = item.is_valid() ? item->display_name() : item_id;
    if (auto* l = widget_layout::unique<Label>(this, "name_label")) l->set_text(name);
    // A name too long for the tile is wrapped or cut short there and shown whole on hover.
    if (auto* b = widget_layout::unique<Button>(this, "check_button")) b->set_tooltip_text(name);
    if (auto* l = widget_layout::unique<Label>(this, "amount_label")) l->set_text(format("%d", amount()));
    if (auto* icon = widget_layout::unique<TextureRect>(this, "item_image"))
        if (item.is_valid()) icon->set_texture(TextureCache::load(item->image));
    // These are the four parts the layout hides, so a part added to one list belongs in the other
    // too.
    for (const char* name : {"number_label", "name_label", "amount_label", "item_image"})
        if (auto* c = widget_layout::unique<Control>(this, name)) c->show();
}

// Reads the first entry's value: {"x": {"amount": 3}} gives 3, a dictionary without "amount" gives
// 1, a value that is no dictionary gives 1, and an empty offer gives 0.
int64_t ChooseItemPanel::amount() const {
    if (item_dict.empty()) return 0;
    const Variant entry = item_dict.entries().front().second;
    return entry.is_dict() ? entry.as_dict().get("amount", 1).to_int() : 1;
}

Vector2 ChooseItemPanel::_get_minimum_size() const {
    auto* column = get_node_as<Control>("Column");
    if (!column) return {};
    // The margins count on both sides: a column needing 100 by 120 makes the tile 116 by 128.
    return column->get_combined_minimum_size() + Vector2(2 * TEXT_MARGIN_X, 2 * TEXT_MARGIN_Y);
}

BaseButton* ChooseItemPanel::toggle_button() const { return widget_layout::unique<BaseButton>(this, "check_button"); }

void ChooseItemPanel::uncheck_item() {
    if (BaseButton* b = toggle_button()) b->set_pressed(false);
}

// Also runs when uncheck_item releases the button from code, so listeners hear of both kinds of
// change the same way.
void ChooseItemPanel::on_toggled(bool pressed) { emit(pressed ? "on_item_picked" : "on_item_unpicked", item_index); }

void ChooseItemPanel::bind_members(ClassBinder& b) {
    b.property("item_id", &ChooseItemPanel::item_id, PROPERTY_NONE);
    b.property("item_dict", &ChooseItemPanel::item_dict, PROPERTY_NONE);
    b.property("item_index", &ChooseItemPanel::item_index, PROPERTY_NONE);
    b.method("register_ui", &ChooseItemPanel::register_ui);
    b.method("uncheck_item", &ChooseItemPanel::uncheck_item);
    // The layout connects the button by this name, so the two strings must stay equal.
    b.method("_on_toggled", &ChooseItemPanel::on_toggled);
    b.signal("on_item_picked");
    b.signal("on_item_unpicked");
}

REGISTER_CLASS(ChooseItemPanel);

REGISTER_SCENE(ChooseItemPanel::SCENE, false, [] {
    auto* tile = new ChooseItemPanel();
    tile->set_name("choose_item_panel");
    const double icon = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    tile->set_custom_minimum_size({icon + 64, icon + 84});
    // The toggle lies under the tile's texts and shows the picked state with its pressed look.
    auto* button = part(tile, new Button(), "check_button", tile, true);
    button->set_toggle_mode(true);
    button->set_theme_type_variation(GameTheme::PICK_TILE);
    button->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    button->connect("toggled", Callable(tile, "_on_toggled"));
    auto* column = part(tile, new VBoxContainer(), "Column", tile);
    column->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    column->set_offset(SIDE_LEFT, ChooseItemPanel::TEXT_MARGIN_X);
    column->set_offset(SIDE_TOP, ChooseItemPanel::TEXT_MARGIN_Y);
    // Right and bottom offsets are measured from the far edges, so the inset there is negative.
    column->set_offset(SIDE_RIGHT, -ChooseItemPanel::TEXT_MARGIN_X);
    column->set_offset(SIDE_BOTTOM, -ChooseItemPanel::TEXT_MARGIN_Y);
    column->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // The tile is a plain Control and not a container, so it must be told to ask _get_minimum_size
    // again when the column's need changes, for example when a name wraps onto a second line.
    column->connect("minimum_size_changed", Callable([tile](const Array&) {
                                                tile->update_minimum_size();
                                                return Variant();
                                            }, tile));
    column->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    auto* number = part(column, new Label(), "number_label", tile, true);
    number->set_theme_type_variation(GameTheme::CAPTION);
    auto* image = part(column, new TextureRect(), "item_image", tile, true);
    image->set_custom_minimum_size({icon, icon});
    // The square set above decides the picture's size, whatever the texture measures.
    image->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    image->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    image->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    auto* name = part(column, new Label(), "name_label", tile, true);
    name->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // Two lines for the longer languages' names; a word longer than the tile is shortened.
    name->set_autowrap_mode(Label::AUTOWRAP_WORD);
    name->set_text_overrun_behavior(Label::OVERRUN_TRIM_ELLIPSIS);
    auto* amount = part(column, new Label(), "amount_label", tile, true);
    amount->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    amount->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // The parts lie over the button, so they must let the mouse through or presses on them would
    // never toggle it.
    for (Control* c : std::initializer_list<Control*>{number, image, name, amount}) {
        c->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        c->hide();
    }
    // The cast makes the lambda return Node* instead of the tile's own type.
    return static_cast<Node*>(tile);
});
