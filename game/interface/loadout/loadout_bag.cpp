/*
 * Keeps a row of slot buttons and the item slots they show in step, index by index. Presses and
 * drops are not acted on here: they go out as signals, and a listener answers by calling
 * assign_item_slot, clear_slot or set_active_slot. Those methods change the state and redraw what
 * it affects. _ready collects the buttons before anything is drawn, as the drawing relies on them.
 */
#include "game/interface/loadout/loadout_bag.h"

#include "engine/render/texture.h"
#include "engine/ui/texture_button.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(LoadoutBag);

void LoadoutBag::_ready() {
    collect_buttons();
    for (int64_t i = 0; i < get_slot_count(); ++i) redraw_slot(i);
    redraw_selection();
}

void LoadoutBag::collect_buttons() {
    buttons.clear();
    Node* row = find_child(button_row(), true);
    if (!row) return;
    for (Node* child : row->get_children()) {
        auto* button = dynamic_cast<TextureButton*>(child);
        if (!button) continue;
        // Counts only texture buttons, so other children leave no gap: button, label, button get
        // indices 0 and 1 for the two buttons.
        const int64_t index = int64_t(buttons.size());
        buttons.emplace_back(button);
        button->connect("pressed", Callable(this, "_on_slot_pressed").bind(Array{index}));
        // The first callable is empty, so no drag starts from a slot; it only receives drops. The
        // bound index arrives as the last argument of each handler.
        button->set_drag_forwarding(Callable(), Callable(this, "_can_drop_on_slot").bind(Array{index}),
                                    Callable(this, "_drop_on_slot").bind(Array{index}));
    }
    item_slots.resize(buttons.size());
}

Ref<ItemSlot> LoadoutBag::get_item_slot(int64_t slot_index) const {
    return in_range(slot_index) ? item_slots[size_t(slot_index)] : Ref<ItemSlot>();
}

bool LoadoutBag::holds_item(const String& item_id) const {
    for (const Ref<ItemSlot>& slot : item_slots)
        if (slot.is_valid() && slot->item_id == item_id) return true;
    return false;
}

// Replaces whatever the slot held and selects it, without emitting a signal. A null slot is
// refused, so emptying goes through clear_slot.
bool LoadoutBag::assign_item_slot(const Ref<ItemSlot>& slot, int64_t slot_index) {
    if (!in_range(slot_index) || slot.is_null()) return false;
    item_slots[size_t(slot_index)] = slot;
    redraw_slot(slot_index);
    set_active_slot(slot_index);
    return true;
}

bool LoadoutBag::is_empty() const {
    for (const Ref<ItemSlot>& slot : item_slots)
        if (slot.is_valid()) return false;
    return true;
}

void LoadoutBag::clear_all_slots() {
    for (int64_t i = 0; i < get_slot_count(); ++i) {
        item_slots[size_t(i)] = Ref<ItemSlot>();
        redraw_slot(i);
    }
    // Sent once, after all slots are empty, with -1 in place of an index. A listener that asks
    // is_empty at this point gets true. The selection is left as it was.
    emit("slot_cleared", Variant(static_cast<Object*>(this)), int64_t(-1));
}

void LoadoutBag::clear_slot(int64_t slot_index) {
    if (!in_range(slot_index)) return;
    item_slots[size_t(slot_index)] = Ref<ItemSlot>();
    redraw_slot(slot_index);
    // Also sent when the slot was already empty; an index out of range sends nothing.
    emit("slot_cleared", Variant(static_cast<Object*>(this)), slot_index);
}

void LoadoutBag::set_active_slot(int64_t slot_index) {
    // An index out of range means no selection: in a bag of 3 slots, 5 becomes -1 and every button
    // is drawn with the unselected alpha.
    selected_index = in_range(slot_index) ? slot_index : -1;
    redraw_selection();
}

void LoadoutBag::redraw_slot(int64_t slot_index) {
    TextureButton* button = in_range(slot_index) ? buttons[size_t(slot_index)].get() : nullptr;
    if (!button) return;
    Ref<Texture> picture;
    const Ref<ItemSlot>& slot = item_slots[size_t(slot_index)];
    ItemManager* items = ItemManager::get();
    Ref<Item> item = slot.is_valid() && items ? items->get_item_ref(slot->item_id) : Ref<Item>();
    if (item.is_valid() && item->icon.is_valid()) picture = item->icon->load_texture();
    // An empty slot, an unknown item, a missing icon and a picture that fails to load all end up
    // here. The tooltip depends on the item alone, so an item without a picture still shows its
    // name.
    if (picture.is_null()) picture = TextureCache::load(EMPTY_SLOT_PICTURE);
    button->set_texture_normal(picture);
    button->set_tooltip_text(item.is_valid() ? item->display_name() : String());
}

void LoadoutBag::redraw_selection() {
    for (int64_t i = 0; i < get_slot_count(); ++i)
        if (TextureButton* button = buttons[size_t(i)].get())
            button->set_modulate(Color(1, 1, 1, i == selected_index ? 1.0 : UNSELECTED_ALPHA));
}

// Checks only that the data is a dictionary with an "item_slot" key. A slot that is already filled
// accepts a drop too, and judging the item is left to the listener.
bool LoadoutBag::_can_drop_on_slot(Vector2, const Variant& data, int64_t slot_index) const {
    return in_range(slot_index) && data.is_dict() && data.as_dict().has("item_slot");
}

void LoadoutBag::_drop_on_slot(Vector2, const Variant& data, int64_t slot_index) {
    if (!_can_drop_on_slot(Vector2(), data, slot_index)) return;
    emit("drop_received", Variant(static_cast<Object*>(this)), slot_index, data);
}

void LoadoutBag::_on_slot_pressed(int64_t slot_index) {
    // Read before the signal goes out, because a listener may call set_active_slot and change
    // selected_index. The press itself doesn't move the selection, so a listener can tell a second
    // press on the same slot from a first.
    const bool was_selected = selected_index == slot_index;
    emit("slot_selected", Variant(static_cast<Object*>(this)), slot_index, get_item_slot(slot_index).is_valid(),
         was_selected);
}

void LoadoutBag::bind_members(ClassBinder& b) {
    b.property("selected_index", &LoadoutBag::selected_index, PROPERTY_NONE);
    b.method("assign_item_slot", &LoadoutBag::assign_item_slot);
    b.method("is_empty", &LoadoutBag::is_empty);
    b.method("clear_all_slots", &LoadoutBag::clear_all_slots);
    b.method("clear_slot", &LoadoutBag::clear_slot);
    b.method("set_active_slot", &LoadoutBag::set_active_slot);
    // This method and the two after it are referred to by name in collect_buttons, so the names
    // here must match the ones used there.
    b.method("_can_drop_on_slot", &LoadoutBag::_can_drop_on_slot);
    b.method("_drop_on_slot", &LoadoutBag::_drop_on_slot);
    b.method("_on_slot_pressed", &LoadoutBag::_on_slot_pressed);
    b.signal("slot_selected");
    b.signal("drop_received");
    b.signal("slot_cleared");
}
