/*
 * Builds one cell of the placement panel and turns a long press on it into the pressed signal.
 * Button down starts a one-shot timer and button up stops it, so only a timer that runs out during
 * the hold emits. The handlers share is_pressed and disabled_, and find the child nodes by the
 * names the constructor gives them.
 */
#include "game/houses/placement_item.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/timer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/texture_rect.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

REGISTER_CLASS(PlacementItem);

// The node names are used as paths by the other methods, so renaming one here makes its lookup
// fail. The column and the quantity ignore the mouse, leaving presses to the button.
PlacementItem::PlacementItem() {
    set_name("PlacementItem");
    set_custom_minimum_size({84, 96});
    auto* column = new VBoxContainer();
    column->set_name("Column");
    column->set_mouse_filter(MOUSE_FILTER_IGNORE);
    add_child(column);
    widget_layout::item_icon(column);
    auto* quantity = new Label();
    quantity->set_name("Quantity");
    quantity->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    quantity->set_mouse_filter(MOUSE_FILTER_IGNORE);
    column->add_child(quantity);
    auto* button = new Button();
    button->set_name("Button");
    button->set_flat(true);
    button->set_default_cursor_shape(CURSOR_POINTING_HAND);
    add_child(button);
    button->connect("button_down", Callable(this, "_on_button_down"));
    button->connect("button_up", Callable(this, "_on_button_up"));
    auto* timer = new Timer();
    timer->set_name("LongPressTimer");
    // One shot, so a single hold emits at most once however long it lasts.
    timer->set_one_shot(true);
    timer->set_wait_time(LONG_PRESS_DURATION);
    add_child(timer);
    timer->connect("timeout", Callable(this, "_on_timer_timeout"));
}

Button* PlacementItem::get_button() const { return get_node_as<Button>("Button"); }
Timer* PlacementItem::timer() const { return get_node_as<Timer>("LongPressTimer"); }

// The flag is kept apart from the button's own state because the press handlers test it.
void PlacementItem::set_disabled(bool disabled) {
    disabled_ = disabled;
    if (Button* b = get_button()) {
        b->set_disabled(disabled);
        b->set_flat(!disabled);
    }
}

// A null item or one without an image clears the picture, and a null slot blanks the quantity, so
// no earlier content remains. The item is kept for get_item, which the panel reads when the cell
// is chosen.
void PlacementItem::set_item(const Ref<ItemSlot>& slot, const Ref<Item>& item) {
    item_ = item;
    if (auto* icon = get_node_as<TextureRect>("Column/Icon"))
        icon->set_texture(item.is_valid() && !item->image.empty() ? TextureCache::load(item->image) : Ref<Texture>());
    if (auto* quantity = get_node_as<Label>("Column/Quantity"))
        quantity->set_text(slot.is_valid() ? format("%d", slot->quantity) : String());
    if (Button* b = get_button()) b->set_tooltip_text(item.is_valid() ? item->display_name() : String());
}

void PlacementItem::_on_button_down() {
    if (disabled_) return;
    is_pressed = true;
    if (Timer* t = timer()) t->start();
}

// Let go after 0.2 s and the timer stops short of its 0.25 s, so nothing is emitted.
void PlacementItem::_on_button_up() {
    is_pressed = false;
    if (Timer* t = timer()) t->stop();
}

// Checks disabled_ again, since the cell may have been disabled after the press began.
void PlacementItem::_on_timer_timeout() {
    if (is_pressed && !disabled_) emit("pressed");
}

// The handler names must match the strings given to Callable in the constructor.
void PlacementItem::bind_members(ClassBinder& b) {
    b.property("disabled", &PlacementItem::get_disabled, &PlacementItem::set_disabled, PROPERTY_NONE);
    b.method("_on_button_down", &PlacementItem::_on_button_down);
    b.method("_on_button_up", &PlacementItem::_on_button_up);
    b.method("_on_timer_timeout", &PlacementItem::_on_timer_timeout);
    b.signal("pressed");
}

namespace {
// Runs during static initialisation and ties the SCENE path to a factory, which is how PlacementUI
// can create cells through SceneRegistry.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(PlacementItem::SCENE, [] { return static_cast<Node*>(new PlacementItem()); });
    return true;
}();
}  // namespace
