// One offer card of the loadout panel: an inventory slot's icon and quantity. A press announces
// card_chosen with the slot; dragging the card carries the slot to a bag slot, drawn as a
// 64 x 64 picture of its icon.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/panel_container.h"
#include "game/items/item_slot.h"

class Texture;

class LoadoutItemCard : public PanelContainer {
    OBJ_CLASS(LoadoutItemCard, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/ui_loadout/loadout_item_card";
    static constexpr const char* DEFAULT_PICTURE = "resource/pictureRes/default";
    static constexpr double PREVIEW_SIZE = 64.0;

    LoadoutItemCard();

    Ref<ItemSlot> get_item_slot() const { return item_slot_; }
    // Shows the slot: the quantity at once, the icon when its request comes back.
    void set_item_slot(const Ref<ItemSlot>& slot);
    // The stamp of the newest icon request (milliseconds, strictly rising).
    uint64_t get_icon_request_stamp() const { return icon_stamp_; }
    // A finished icon request: used only when no newer request was made.
    void apply_icon(uint64_t stamp, const Ref<Texture>& texture);

    // The drag payload {"item_slot", "origin": "warehouse", "target": "crafting"}, or nil when
    // the card holds nothing.
    Dictionary make_drag_data() const;
    Variant _get_card_drag_data(Vector2 at_position);
    void _on_button_pressed();

    static void bind_members(ClassBinder& b);

private:
    Task load_icon(uint64_t stamp, Ref<ItemSlot> slot);
    Ref<Texture> current_picture() const;

    Ref<ItemSlot> item_slot_;
    uint64_t icon_stamp_ = 0;
};
