// A list of house keys (item tiles showing their house state). Dropping a filled key slot's drag
// ({"orig": the slot's panel, "item": its key}) on it empties that slot.
#pragma once

#include <vector>

#include "engine/ui/panel_container.h"
#include "game/items/item_slot.h"

class SelectKeyPanel : public PanelContainer {
    OBJ_CLASS(SelectKeyPanel, PanelContainer)

public:
    static constexpr const char* SCENE = "scene/start_company/select_key_panel";

    // One tile per slot, in order, each showing its state.
    void register_ui(const std::vector<Ref<ItemSlot>>& slots);

    bool _can_drop_data(Vector2 at_position, const Variant& data) override;
    // The slot the drag came from gets no key.
    void _drop_data(Vector2 at_position, const Variant& data) override;
    static void bind_members(ClassBinder& b);
};
