// An inventory slot shown as a tile of the company's key lists: the item's icon and name and,
// when asked, its house state (in company use, rented out, or the current house). A house in
// one of those states cannot be dragged; any other tile drags its ItemSlot.
#pragma once

#include "engine/ui/panel_container.h"
#include "game/items/item_slot.h"

class ItemUI1 : public PanelContainer {
    OBJ_CLASS(ItemUI1, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/start_company/item_ui_1";

    Ref<ItemSlot> cache_item_data;

    // Shows the slot; the state label only with show_state.
    void register_ui(const Ref<ItemSlot>& slot, bool show_state = false);
    // "COMPANY_USE_MESSAGE", "RENTED_MESSAGE", "ITEM_POP_APPLIED" or "" for the slot.
    static String house_state(const Ref<ItemSlot>& slot);

    Variant _get_drag_data(Vector2 at_position) override;
    static void bind_members(ClassBinder& b);
};
