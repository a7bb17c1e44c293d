// The waybill offer at the end of a trip: up to two goods of the destination, each at its price
// times its own random scale from 0.8 to 1.2 with a trend picture (cheaper, dearer, equal); the
// player picks one and an amount of 0 to 999 and on confirm pays and receives it, and the panel
// closes 2 s later. Hidden until update_ui1.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"
#include "game/items/item.h"

class WaybillPanel : public Control {
    OBJ_CLASS(WaybillPanel, Control)

public:
    static constexpr const char* SCENE = "scene/travel/ui/waybill_panel";
    static constexpr double CLOSE_DELAY = 2.0;  // seconds between hiding and freeing
    static constexpr double MIN_SCALE = 0.8, MAX_SCALE = 1.2;

    int64_t max_buy_amount = 999;
    // Trend pictures by "lt", "gt", "eq": the offered price below, above or at the base price.
    Dictionary price_weight_dict{{"lt", "resource/travel/price_icon/lt"},
                                 {"gt", "resource/travel/price_icon/gt"},
                                 {"eq", "resource/travel/price_icon/eq"}};

    Ref<Item> item1, item2;
    Ref<Item> current_item;
    double item1_price_scale = 1.0, item2_price_scale = 1.0;
    double current_price_scale = 1.0;

    WaybillPanel();

    // Offers the two goods at fresh scales and shows the panel; an id naming no item ("" too)
    // leaves that offer empty.
    void update_ui1(const String& first_item, const String& second_item);
    // Offers good index (0 or 1) at the given scale: its picture, trend and unit price.
    void offer(int index, const String& item_id, double scale);
    // The unit price shown for an offer: the nearest whole number to price x scale.
    static int64_t unit_price(const Ref<Item>& item, double scale);

    // Turns offer index on: it becomes the current item and the amount goes back to 0.
    void select(int index);
    int64_t get_buy_amount() const { return buy_amount_; }
    // Clamped to 0..max_buy_amount, written into the field and the label; sets the total.
    void set_buy_amount(int64_t amount);
    int64_t get_total_cost() const { return total_cost_; }
    // The amount field's text read as a whole number (0 when it holds none).
    void on_amount_text_changed(const String& text);
    void change_amount(int64_t delta);
    // Pays and adds the amount of the current item, then closes with the delayed close; false,
    // with a message box, without a current item or with too little gold.
    bool confirm();
    // Hides at once and frees itself CLOSE_DELAY seconds later.
    void delayed_close();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void set_total_cost(int64_t total);
    Task free_later();

    int64_t buy_amount_ = 0;
    int64_t total_cost_ = 0;
    bool closing_ = false;
};
