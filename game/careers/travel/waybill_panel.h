// The waybill offer at the end of a trip: two goods of the destination, each at its list price
// times a random factor from 0.8 to 1.2 with a mark for cheaper, dearer or equal; the player
// picks one and an amount, and on confirm pays and receives it. Hidden until update_ui1.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/control.h"

class WaybillPanel : public Control {
    OBJ_CLASS(WaybillPanel, Control)

public:
    static constexpr const char* SCENE = "scene/travel/ui/waybill_panel";
    static constexpr int64_t MAX_AMOUNT = 999;
    static constexpr double CLOSE_DELAY = 2.0;  // seconds after a purchase

    WaybillPanel();

    // Offers the two items at fresh prices and shows the panel.
    void update_ui1(const String& first_item, const String& second_item);
    const String& get_item(int index) const { return items_[index & 1]; }
    // The unit price offered for item 0 or 1.
    int64_t get_price(int index) const { return prices_[index & 1]; }
    // -1 before a pick.
    int get_selected() const { return selected_; }
    void select(int index);
    void set_amount(int64_t amount);
    int64_t get_amount() const { return amount_; }
    // Pays and hands over the amount of the picked item; false with a warning without a pick or
    // with too little gold.
    bool confirm();

    static void bind_members(ClassBinder& b);

private:
    void build();
    void refresh();
    void warn(const String& key) const;
    Task close_later();

    String items_[2];
    int64_t prices_[2] = {0, 0};
    int64_t list_prices_[2] = {0, 0};
    int selected_ = -1;
    int64_t amount_ = 1;
};
