/*
 * Lets the player pick from numbered gift tiles and turns the picks into inventory items.
 * register_ui fills the grid and links the tiles' picked and unpicked signals to the cart methods,
 * which keep the cart in picking order and refresh the count. Signals and cart speak of a tile
 * only by its number, and tiles_ leads from that number back to the tile. accept walks the cart,
 * gathers what the inventory took and ends the panel.
 */
#include "game/interface/time_event_result.h"

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/choose_item_panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

using widget_layout::part;

// Starts afresh on every call: old picks and tiles are dropped before the new offers are shown.
// Without a grid it stops there and leaves the texts as they were.
void TimeEventResult::register_ui(const Array& offers, int64_t cl, const String& desc) {
    pick_limit = cl;
    cart = Array();
    tiles_.clear();
    Node* grid = widget_layout::unique<Node>(this, "item_grid");
    if (!grid) return;
    // A copy, because remove_child changes the list of children during the loop.
    const std::vector<Node*> old_tiles = grid->get_children();
    for (Node* old : old_tiles) {
        // Removed at once, since queue_free deletes only later and the old tiles would share the
        // grid with the new ones until then.
        grid->remove_child(old);
        old->queue_free();
    }
    int64_t number = 0;
    for (const Variant& offer : offers) {
        // Counted before a tile can fail, so numbers follow the offers: if the second of three
        // cannot be made, the tiles are 1 and 3.
        ++number;
        auto* t = dynamic_cast<ChooseItemPanel*>(SceneRegistry::instantiate(ChooseItemPanel::SCENE));
        if (!t) continue;
        grid->add_child(t);
        // An offer that is not a dictionary still gets a tile and a number, but with empty data.
        t->register_ui(offer.is_dict() ? offer.as_dict() : Dictionary(), number);
        t->connect("on_item_picked", Callable(this, "add_item_to_cart"));
        t->connect("on_item_unpicked", Callable(this, "remove_item_from_cart"));
        // Keeps the id and not the pointer, so that tile() gives null for a tile deleted in the
        // meantime.
        tiles_[number] = t->get_instance_id();
    }
    if (auto* l = widget_layout::unique<Label>(this, "desc_label")) l->set_text(desc);
    if (auto* l = widget_layout::unique<Label>(this, "common_desc_label"))
        l->set_text(format(tr("TIME_EVENT_COMMON_DESC"), cl));
    update_ui();
}

// Null for an unknown number as well as for a deleted tile, so callers have to check.
ChooseItemPanel* TimeEventResult::tile(int64_t number) const {
    auto it = tiles_.find(number);
    return it == tiles_.end() ? nullptr : dynamic_cast<ChooseItemPanel*>(ObjectDB::get_instance(it->second));
}

void TimeEventResult::add_item_to_cart(int64_t number) {
    // A tile already in the cart keeps its place and does not count twice against the limit.
    if (cart.has(number)) return;
    // A limit of 0 or less means no limit. With a limit of 2 and a cart of 1 and 3, picking 4
    // drops 1, unchecks its tile and leaves 3 and 4.
    if (pick_limit > 0 && int64_t(cart.size()) >= pick_limit) {
        const int64_t oldest = cart.get(0).to_int();
        cart.remove_at(0);
        // Releasing it announces the unpick, which finds it gone from the cart already.
        if (ChooseItemPanel* t = tile(oldest)) t->uncheck_item();
    }
    cart.push_back(number);
    update_ui();
}

// Erases by value, so a number that is not in the cart changes nothing.
void TimeEventResult::remove_item_from_cart(int64_t number) {
    cart.erase(number);
    update_ui();
}

void TimeEventResult::update_ui() {
    if (auto* l = widget_layout::unique<Label>(this, "count_label"))
        l->set_text(format("%d/%d", int64_t(cart.size()), pick_limit));
}

void TimeEventResult::accept() {
    // The panel lives on for a moment after queue_free, so a second press could still arrive; the
    // flag keeps the gifts from being added twice.
    if (accepted_) return;
    accepted_ = true;
    Array received;
    ItemManager* items = ItemManager::get();
    for (const Variant& n : cart) {
        ChooseItemPanel* t = tile(n.to_int());
        if (!t || !items || t->item_id.empty()) continue;
        // Only what the inventory accepted goes on the list, so the reward box does not show a
        // gift the player failed to get.
        if (!items->add_item(t->item_id, t->amount())) continue;
        // If no item is found for the id, the row still appears, without a picture and with the id
        // as its name.
        Ref<Item> item = items->get_item_ref(t->item_id);
        received.push_back(Dictionary{{"icon", item.is_valid() ? item->image : String()},
                                      {"name", item.is_valid() ? item->display_name_key() : t->item_id},
                                      {"amount", t->amount()}});
    }
    if (!received.empty())
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_reward_confirm_panel(
                "", nullptr, "", "", Dictionary{{"title", "RECEIVE_GIFT_TITLE"}, {"show_item", received}});
    // Sent even when nothing was picked or added, and before the panel is queued for deletion, so
    // listeners still find it alive.
    emit("on_accept");
    queue_free();
}

void TimeEventResult::bind_members(ClassBinder& b) {
    b.property("cart", &TimeEventResult::cart, PROPERTY_NONE);
    b.method("register_ui", &TimeEventResult::register_ui);
    b.method("add_item_to_cart", &TimeEventResult::add_item_to_cart);
    b.method("remove_item_from_cart", &TimeEventResult::remove_item_from_cart);
    b.method("update_ui", &TimeEventResult::update_ui);
    b.method("accept", &TimeEventResult::accept);
    b.signal("on_accept");
}

REGISTER_CLASS(TimeEventResult);

REGISTER_SCENE(TimeEventResult::SCENE, false, [] {
    auto* root = new TimeEventResult();
    root->set_name("time_event_result");
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Stops the mouse, so that presses beside the box do not reach what lies under the panel.
    root->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* box = widget_layout::modal_frame(root, "Box", root);
    box->set_custom_minimum_size({620, 0});
    auto* column = part(box, new VBoxContainer(), "Column", root);
    column->add_theme_constant_override("separation", 14);
    auto* title = part(column, new Label("TIME_EVENT_TITLE"), "title_label", root, true);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* desc = part(column, new Label(), "desc_label", root, true);
    desc->set_autowrap_mode(Label::AUTOWRAP_WORD);
    desc->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    // Fixes the width at which the description wraps; the height of 0 lets it grow with the text.
    desc->set_custom_minimum_size({572, 0});
    auto* grid = part(column, new GridContainer(), "item_grid", root, true);
    grid->set_columns(5);
    grid->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    grid->add_theme_constant_override("h_separation", 10);
    grid->add_theme_constant_override("v_separation", 10);
    auto* line = part(column, new HBoxContainer(), "CountLine", root);
    line->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    line->add_theme_constant_override("separation", 12);
    auto* common = part(line, new Label(), "common_desc_label", root, true);
    common->set_theme_type_variation(GameTheme::CAPTION);
    auto* count = part(line, new Label(), "count_label", root, true);
    count->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* buttons = part(column, new HBoxContainer(), "Buttons", root);
    buttons->set_alignment(BoxContainer::ALIGNMENT_CENTER);
    auto* accept = part(buttons, new Button("CONFIRM_BUTTON_TEXT"), "accept_button", root, true);
    accept->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    accept->set_custom_minimum_size({160, 44});
    accept->connect("pressed", Callable(root, "accept"));
    return static_cast<Node*>(root);
});
