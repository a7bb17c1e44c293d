// The slots of one loadout bag: a row of slot buttons, each holding one carried item or
// nothing, and the selected slot (drawn fully opaque, the others at 0.75). Cards dropped on a
// slot and presses on a slot are announced to the loadout panel, which decides what happens.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/ui/panel_container.h"
#include "game/items/item_slot.h"

class TextureButton;

class LoadoutBag : public PanelContainer {
    OBJ_CLASS(LoadoutBag, PanelContainer)

public:
    // The picture of an empty slot (and of an item without an icon).
    static constexpr const char* EMPTY_SLOT_PICTURE = "scene/ui_loadout/bags/fishing_bag";
    static constexpr double UNSELECTED_ALPHA = 0.75;

    // The slot buttons, in the order of the layout's button row.
    std::vector<WeakRef<TextureButton>> buttons;
    // One entry per button: the carried item, or null.
    std::vector<Ref<ItemSlot>> item_slots;
    int64_t selected_index = -1;

    int64_t get_slot_count() const { return int64_t(buttons.size()); }
    Ref<ItemSlot> get_item_slot(int64_t slot_index) const;
    // Whether an item id is in any slot.
    bool holds_item(const String& item_id) const;

    // Puts the slot into slot_index and selects it; false for an index outside the bag.
    bool assign_item_slot(const Ref<ItemSlot>& slot, int64_t slot_index = 0);
    bool is_empty() const;
    // Empties every slot (slot_cleared with -1).
    void clear_all_slots();
    // Empties one slot (slot_cleared with its index).
    void clear_slot(int64_t slot_index);
    void set_active_slot(int64_t slot_index);

    // Drag and drop on a slot button: any dictionary holding "item_slot" is taken.
    bool _can_drop_on_slot(Vector2 at_position, const Variant& data, int64_t slot_index) const;
    void _drop_on_slot(Vector2 at_position, const Variant& data, int64_t slot_index);
    void _on_slot_pressed(int64_t slot_index);

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    // The name of the layout's container of slot buttons.
    virtual const char* button_row() const { return "HButtons"; }

private:
    void collect_buttons();
    void redraw_slot(int64_t slot_index);
    void redraw_selection();
    bool in_range(int64_t slot_index) const { return slot_index >= 0 && slot_index < get_slot_count(); }
};
