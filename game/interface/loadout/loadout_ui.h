// The loadout panel: before an activity the player drags items of the inventory into the
// slots of one named bag. On start it either calls the target its opener registered or offers
// the event registered in GameSystem; then the carried items' buffs start and one unit of each
// is used. Units set aside in the bag stay in the inventory until the start uses them. The study
// and work bags remember what was carried last, for the whole run.
//
// MenuManager adds the panel to the tree first and then calls set_bag_name; register_target
// follows when the opener wants a callback.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/interface/loadout/loadout_bag.h"
#include "game/items/item_slot.h"

class BaseButton;

class LoadoutUI : public Control {
    OBJ_CLASS(LoadoutUI, Control)

public:
    static constexpr const char* SCENE = "scene/ui_loadout/loadout_ui";
    // The item pop-up the cards open, when it exists.
    static constexpr const char* ITEM_POP_SCENE = "scene/ui_inventory/item_pop";
    static constexpr int OFFER_PAGE = 9;

    // One row per bag name.
    struct BagKind {
        const char* name;
        const char* title_key;
        const char* layout;
    };
    static const std::vector<BagKind>& bag_kinds();
    // The row of a bag name, or null for a name outside the table.
    static const BagKind* find_bag_kind(const String& bag_name);

    LoadoutUI();

    String category_id;
    String item_card_scene = "scene/ui_loadout/loadout_item_card";
    String drag_01_sfx = "resource/sound/ui/drop_1.wav";
    String drap_02_sfx = "resource/sound/ui/drop_2.wav";
    // Item id -> units set aside in the bag.
    Dictionary pending_deductions;
    String bag_name = "FishingBag";
    int64_t refresh_counter = 0;
    WeakRef<Object> target_obj;
    String target_action;
    String cancel_action;

    // Bag name -> item ids per slot ("" for empty), kept for the study and work bags.
    static Dictionary& last_loadout();
    // Incident id -> the buff ids whose items are hinted.
    static const std::map<int64_t, std::vector<const char*>>& incident_hints();

    LoadoutBag* get_bag() const { return bag_.get(); }
    void set_bag_name(const String& name);
    void register_target(Object* obj, const String& action, const String& c_action);
    // The carried slots, in slot order.
    std::vector<Ref<ItemSlot>> get_loadout_items() const;
    // Rebuilds the offer from the inventory less the units set aside.
    void refresh_offer();
    // The offer cards' slots, in order.
    std::vector<Ref<ItemSlot>> get_offer() const;
    // The items shown as hints (empty without an incident target).
    Array get_hint_items() const;

    void _on_start_button_pressed();
    void _on_back_button_pressed();
    void _on_close_button_pressed();
    void _on_card_chosen(const Ref<ItemSlot>& slot);
    void _on_drop_received(Object* bag, int64_t slot_index, const Variant& data);
    void _on_slot_selected(Object* bag, int64_t slot_index, bool has_item, bool was_selected);
    void _on_fishing_mode_toggled(bool pressed, int64_t mode);

    void _ready() override;
    void _enter_tree() override;
    void _exit_tree() override;
    static void bind_members(ClassBinder& b);

private:
    void make_bag();
    void restore_last_loadout();
    void remember_loadout();
    void start_carried_buffs();
    void add_deduction(const String& item_id, int64_t delta);
    int64_t deduction(const String& item_id) const;
    void show_hints();
    void close_panel(bool hide_menus);
    void play_drop_sound();
    void restore_scroll(int64_t refresh, double scroll);
    Task restore_scroll_later(int64_t refresh, double scroll);
    Variant carried_slots() const;

    WeakRef<LoadoutBag> bag_;
};
