// One cell of the placement panel: an item's picture and how many are held. A press held for
// LONG_PRESS_DURATION on an enabled cell emits pressed (while still held); shorter presses do
// nothing.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/items/item.h"
#include "game/items/item_slot.h"

class Button;
class Timer;

class PlacementItem : public PanelContainer {
    OBJ_CLASS(PlacementItem, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/furniture/ui/items/placement_item";
    static constexpr double LONG_PRESS_DURATION = 0.25;

    PlacementItem();

    bool is_pressed = false;
    bool get_disabled() const { return disabled_; }
    // Also disables the button; an enabled cell's button is flat.
    void set_disabled(bool disabled);

    // Shows the item's picture and the slot's quantity.
    void set_item(const Ref<ItemSlot>& slot, const Ref<Item>& item);
    const Ref<Item>& get_item() const { return item_; }
    Button* get_button() const;

    static void bind_members(ClassBinder& b);

private:
    Timer* timer() const;
    void _on_button_down();
    void _on_button_up();
    void _on_timer_timeout();

    bool disabled_ = false;
    Ref<Item> item_;
};
