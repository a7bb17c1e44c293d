// Where a company is opened: the player picks a company type and puts a house key into the key
// slot; the house's size class and the type pick the company record, whose cost is the price. It
// opens a new company in the company panel, reopens the open one with its own key, or moves it to
// another key. The key in the slot marks its house as in company use (is_ufrc) until it is taken
// out or replaced. Registers as start_company_entrance of MenuManager; saves the chosen type and
// the key.
#pragma once

#include "engine/ui/control.h"
#include "game/items/item_slot.h"

class MyCompanyPanel;

class StartCompanyEntrance : public Control {
    OBJ_CLASS(StartCompanyEntrance, Control)

public:
    static constexpr const char* SCENE = "scene/start_company/start_company_entrance";

    // The company index: "total", "by_type" and "by_key" lists of record paths.
    Dictionary company_pool;
    // Record paths matching the selected type and key size class, in by-type order.
    Array filtered_company;

    StartCompanyEntrance();

    const Ref<ItemSlot>& get_selected_key() const { return selected_key_; }
    // Swaps the key in the slot: the old house loses is_ufrc, the new one gets it; the tile, the
    // size class, the filter and the key list follow.
    void set_selected_key(const Ref<ItemSlot>& v);
    int64_t get_price() const { return price_; }
    void set_price(int64_t v);
    const String& get_selected_type() const { return selected_type_; }
    void set_selected_type(const String& v);
    const String& get_selected_key_type() const { return selected_key_type_; }
    void set_selected_key_type(const String& v);

    // The option list's choice sets the type from the option's text.
    void on_type_selected(int64_t index);
    // Opens, reopens or moves the company, or says why not.
    void on_my_business_pressed();
    // Shows the key list (refilled) or hides it.
    void on_key_slot_toggled(bool on);
    void refresh_key_list();
    // The close button: hidden, key list folded.
    void on_closed();

    // The key slot as drag source and drop target.
    Variant key_slot_get_drag(Vector2 at);
    bool key_slot_can_drop(Vector2 at, const Variant& data);
    void key_slot_drop(Vector2 at, const Variant& data);

    // The company panel's state changes.
    void on_run_company();
    void on_stop_company();
    void on_start_company();
    void on_close_company();

    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void filter();
    MyCompanyPanel* company() const;
    void select_option(int64_t index);
    // Shows the company panel and hides the entrance.
    void show_company();

    Ref<ItemSlot> selected_key_;
    int64_t price_ = 0;
    String selected_type_;
    String selected_key_type_;
};
