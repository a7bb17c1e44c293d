#include "game/houses/shop_loader.h"

#include "game/items/category_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"

Dictionary ShopLoader::get_shop_save_data() const {
    return Dictionary{{"last_refresh_day", last_refresh_day},
                      {"daily_stock", daily_stock.duplicate(true)},
                      {"daily_prices", daily_prices.duplicate(true)},
                      {"daily_remaining", daily_remaining.duplicate(true)}};
}

void ShopLoader::load_shop_save_data(const Dictionary& data) {
    auto dict = [&data](const char* key) {
        Variant v = data.get(key, Dictionary());
        if (!v.is_dict()) {
            Logger::warn("[ShopLoader] shop record key %s is not a dictionary; ignored", key);
            return Dictionary();
        }
        return v.as_dict().duplicate(true);
    };
    last_refresh_day = data.get("last_refresh_day", -1).to_int();
    daily_stock = dict("daily_stock");
    daily_prices = dict("daily_prices");
    daily_remaining = dict("daily_remaining");
}

int64_t ShopLoader::get_fluctuated_price(const String& item_id) const {
    if (daily_prices.has(item_id)) return daily_prices.get(item_id).to_int();
    ItemManager* items = ItemManager::get();
    const Ref<Item> item = items ? items->get_item_ref(item_id) : Ref<Item>();
    return item.is_valid() && item->properties.is_valid() ? item->properties->price : 0;
}

bool ShopLoader::is_sold_out(const String& item_id) const {
    return daily_remaining.has(item_id) && daily_remaining.get(item_id).to_int() <= 0;
}

std::vector<Ref<Tab>> ShopLoader::get_tabs(const String& category_id) const {
    CategoryManager* categories = CategoryManager::get();
    return categories ? categories->get_tabs(category_id) : std::vector<Ref<Tab>>();
}

std::vector<Ref<ItemSlot>> ShopLoader::get_items(const String& category_id, const String& tab_id) const {
    std::vector<Ref<ItemSlot>> out;
    ItemManager* items = ItemManager::get();
    if (!items || items->item_db.is_null()) return out;
    auto on_sale = [&](const Ref<Item>& item) {
        return item.is_valid() && item->category_id == category_id &&
               (tab_id == "all" || item->sub_category_id == tab_id);
    };
    if (!daily_stock.empty() && category_id == "物品") {
        Array seen;
        for (const auto& [key, ids] : daily_stock) {
            if (!ids.is_array()) continue;
            for (const Variant& id : ids.as_array()) {
                if (seen.has(id)) continue;
                seen.push_back(id);
                if (on_sale(items->get_item_ref(id.to_string()))) out.push_back(Ref<ItemSlot>::make(id.to_string(), 1));
            }
        }
        return out;
    }
    for (const Ref<Item>& item : items->item_db->get_all_items())
        if (on_sale(item)) out.push_back(Ref<ItemSlot>::make(item->id, 1));
    return out;
}

String ShopLoader::generate_price_bbcode(double price, const String& colour) {
    return format("[b][color=%s]%d[/color][/b]", colour, int64_t(price));
}

String ShopLoader::generate_discount_price_bbcode(double full_price, double discounted_price) {
    return format("[ghost][color=%s][s]%d[/s][/color][/ghost] [b][color=%s]%d[/color][/b]", "#A0A0A0",
                  int64_t(full_price), "#FF3366", int64_t(discounted_price));
}

void ShopLoader::bind_members(ClassBinder& b) {
    b.property("daily_prices", &ShopLoader::daily_prices, PROPERTY_NONE);
    b.method("get_shop_save_data", &ShopLoader::get_shop_save_data);
    b.method("load_shop_save_data", &ShopLoader::load_shop_save_data);
    b.method("get_fluctuated_price", &ShopLoader::get_fluctuated_price);
    b.method("is_sold_out", &ShopLoader::is_sold_out);
}

REGISTER_CLASS(ShopLoader);
