// The shop screen's item source: the tabs and goods of the five shops, the supermarket's stock of
// the day (drawn afresh on the first supermarket request of a new game day, with fluctuating
// prices and limited units) and the price texts of the grid tiles. Game logic holds one and saves
// it under "shop_data".
#pragma once

#include <map>

#include "game/interface/item_grid/item_loader.h"

class ShopLoader : public ItemLoader {
    OBJ_CLASS(ShopLoader, ItemLoader)

public:
    static constexpr double PRICE_FLUCTUATION_MIN = 0.9;
    static constexpr double PRICE_FLUCTUATION_MAX = 1.2;
    static constexpr int64_t RANDOM_STOCK_PER_ITEM = 5;
    static constexpr int64_t FIXED_STOCK_PER_ITEM = 20;
    static constexpr const char* ORIGINAL_PRICE_COLOR = "#A0A0A0";
    static constexpr const char* DISCOUNT_PRICE_COLOR = "#FF3366";
    static constexpr const char* SUPERMARKET = "物品";

    int64_t last_refresh_day = -1;
    // Tab id ("ingredient", "item", "meal") -> today's slots in stock order.
    std::map<String, std::vector<Ref<ItemSlot>>> daily_stock;
    Dictionary daily_prices;     // item id -> today's price
    Dictionary daily_remaining;  // item id -> units left today; an absent id has no limit

    Dictionary get_shop_save_data() const;
    // Missing keys give the defaults (never refreshed, no prices, no limits); the day is not tested.
    void load_shop_save_data(const Dictionary& data);
    // Today's price, else the item's list price, else 0.
    int64_t get_fluctuated_price(const String& item_id) const;
    // Units left today; -1 for an item without a limit.
    int64_t get_remaining_stock(const String& item_id) const;
    // Takes one unit and announces shop_stock_changed; false when none is left.
    bool consume_stock(const String& item_id);
    // Gives back one unit taken for a purchase that was then refused; announced as a change.
    void return_stock(const String& item_id);
    bool is_sold_out(const String& item_id) const;

    std::vector<Ref<Tab>> get_tabs(const String& category_id) const override;
    // Sorted by price, then by item id as text. The supermarket first redraws its stock when the
    // game day differs from the recorded one.
    std::vector<Ref<ItemSlot>> get_items(const String& category_id, const String& tab_id) const override;
    bool should_refresh_on_inventory_change() const override { return false; }
    // Empties today's stock and draws it anew.
    void rebuild_daily_stock();

    static String generate_price_bbcode(double price, const String& colour = "#FFFFFF");
    static String generate_discount_price_bbcode(int64_t original_price, int64_t discounted_price);
    static double calculate_discount_price(double price, double discount_rate);
    static String get_discount_percentage_text(double discount_rate);

    static void bind_members(ClassBinder& b);

private:
    void refresh_if_new_day();
    void stock_draw(const String& tab_id, const char* tag, size_t count, int64_t units);
};
