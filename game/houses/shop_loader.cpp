/*
 * Serves the shop's tabs, goods, prices and stock. The supermarket is redrawn when the game day
 * changes: get_items calls refresh_if_new_day, which rebuilds the stock, price and remaining-unit
 * tables through stock_draw. The other categories list items by a fixed-sale tag on each call.
 * Prices and remaining units are keyed by item id, and an id without an entry has its record's
 * price and no stock limit. Saving keeps the tables together with the day of the draw, so loading
 * on that same day does not draw again.
 */
#include "game/houses/shop_loader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/items/category_manager.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/utils/time_format_utils.h"

namespace {

Ref<Item> item_record(const String& item_id) {
    ItemManager* items = ItemManager::get();
    return items ? items->get_item_ref(item_id) : Ref<Item>();
}

std::vector<Ref<Item>> tagged(const char* tag) {
    ItemManager* items = ItemManager::get();
    if (!items || items->item_db.is_null()) return {};
    return items->item_db->get_items_by_tag(tag);
}

// Every slot is made with the same two numbers; the units left for sale are kept in
// daily_remaining, not in the slot.
Ref<ItemSlot> shop_slot(const String& item_id) { return Ref<ItemSlot>::make(item_id, 1, -1); }

Ref<Tab> tab(const char* id, const char* display_name) {
    return Tab::from_dict(Dictionary{{"id", id}, {"display_name", display_name}});
}

}  // namespace

// Slots are reduced to their item ids, which is all shop_slot needs to make them again. The price
// and unit tables are deep copies, so later sales do not alter a record already handed out.
Dictionary ShopLoader::get_shop_save_data() const {
    Dictionary stock;
    for (const auto& [tab, slots] : daily_stock) {
        Array ids;
        for (const Ref<ItemSlot>& slot : slots) ids.push_back(slot->item_id);
        stock.set(tab, ids);
    }
    return Dictionary{{"last_refresh_day", last_refresh_day},
                      {"daily_stock", stock},
                      {"daily_prices", daily_prices.duplicate(true)},
                      {"daily_remaining", daily_remaining.duplicate(true)}};
}

void ShopLoader::load_shop_save_data(const Dictionary& data) {
    // A missing key gives an empty dictionary silently, a value of another type gives one with a
    // warning. The duplicate keeps the live tables apart from the save record.
    auto dict = [&data](const char* key) {
        Variant v = data.get(key, Dictionary());
        if (!v.is_dict()) {
            Logger::warn("[ShopLoader] shop record key %s is not a dictionary; ignored", key);
            return Dictionary();
        }
        return v.as_dict().duplicate(true);
    };
    // Without a stored day the value is -1, which differs from any day counted from 0, so the next
    // supermarket listing then redraws the stock.
    last_refresh_day = data.get("last_refresh_day", -1).to_int();
    daily_prices = dict("daily_prices");
    daily_remaining = dict("daily_remaining");
    daily_stock.clear();
    for (const auto& [tab, ids] : dict("daily_stock")) {
        // One bad tab is skipped and the others still load.
        if (!ids.is_array()) {
            Logger::warn("[ShopLoader] shop stock of tab %s is not a list; ignored", tab);
            continue;
        }
        auto& slots = daily_stock[tab.to_string()];
        for (const Variant& id : ids.as_array()) slots.push_back(shop_slot(id.to_string()));
    }
}

// The day's drawn price wins over the item record's; an item with neither a drawn price nor a
// record with properties costs 0.
int64_t ShopLoader::get_fluctuated_price(const String& item_id) const {
    if (daily_prices.has(item_id)) return daily_prices.get(item_id).to_int();
    const Ref<Item> item = item_record(item_id);
    return item.is_valid() && item->properties.is_valid() ? item->properties->price : 0;
}

// -1 means no limit and must be kept apart from 0, which means sold out.
int64_t ShopLoader::get_remaining_stock(const String& item_id) const {
    return daily_remaining.has(item_id) ? daily_remaining.get(item_id).to_int() : -1;
}

// An item without a limit succeeds with no change and no signal. With 1 unit left the first call
// stores 0 and gives true, and the next gives false.
bool ShopLoader::consume_stock(const String& item_id) {
    if (!daily_remaining.has(item_id)) return true;
    const int64_t left = daily_remaining.get(item_id).to_int();
    if (left <= 0) return false;
    // Stored before the signal goes out, so a listener that asks for the stock reads the new
    // number.
    daily_remaining.set(item_id, left - 1);
    if (SignalManager* bus = SignalManager::get()) bus->emit_signal(SignalManager::SHOP_STOCK_CHANGED, Array{item_id});
    return true;
}

// Gives back one unit taken by consume_stock. An id without a limit, or one that dropped out at a
// redraw since, is ignored.
void ShopLoader::return_stock(const String& item_id) {
    if (!daily_remaining.has(item_id)) return;
    daily_remaining.set(item_id, daily_remaining.get(item_id).to_int() + 1);
    if (SignalManager* bus = SignalManager::get()) bus->emit_signal(SignalManager::SHOP_STOCK_CHANGED, Array{item_id});
}

bool ShopLoader::is_sold_out(const String& item_id) const {
    return daily_remaining.has(item_id) && daily_remaining.get(item_id).to_int() <= 0;
}

std::vector<Ref<Tab>> ShopLoader::get_tabs(const String& category_id) const {
    if (category_id == SUPERMARKET)
        return {tab("ingredient", "SHOP_ITEM_INGREDIENT"), tab("item", "SHOP_ITEM_GOOD"),
                tab("meal", "SHOP_ITEM_COOKED_MEAL")};
    if (category_id == "宠物") return {tab("all", "INVENTORY_SUBCATEGORY_ALL")};
    CategoryManager* categories = CategoryManager::get();
    if (!categories) return {};
    if (category_id == "发型") {
        // The hairstyle tab of the clothes; a catalogue that keeps hairstyles as a category of
        // their own offers that category's tab.
        Ref<Tab> hair = categories->get_tab("服装", "发型");
        if (hair.is_null()) hair = categories->get_tab("发型", "发型");
        return hair.is_valid() ? std::vector<Ref<Tab>>{hair} : std::vector<Ref<Tab>>();
    }
    std::vector<Ref<Tab>> tabs = categories->get_tabs(category_id);
    if (category_id == "服装" || category_id == "家具")
        std::erase_if(tabs, [&](const Ref<Tab>& t) {
            // The null test must come first, as the others dereference the tab. Hairstyles leave
            // the clothes because they are offered as a category of their own above.
            return t.is_null() || t->id == "all" || (category_id == "服装" && t->id == "发型");
        });
    return tabs;
}

std::vector<Ref<ItemSlot>> ShopLoader::get_items(const String& category_id, const String& tab_id) const {
    std::vector<Ref<ItemSlot>> out;
    if (category_id == SUPERMARKET) {
        // The browser asks a const source; the supermarket's daily redraw is its lazy state.
        const_cast<ShopLoader*>(this)->refresh_if_new_day();
        // Copied, so the sort below leaves the stored stock in its drawn order.
        if (auto it = daily_stock.find(tab_id); it != daily_stock.end()) out = it->second;
    } else {
        const char* tag = category_id == "服装"   ? "clothes_fixed_sale"
                          : category_id == "家具" ? "furniture_fixed_sale"
                          : category_id == "发型" ? "hairstyle_fixed_sale"
                          : category_id == "宠物" ? "pet_fixed_sale"
                                                  : nullptr;
        // A category without a tag has nothing for sale here and gives an empty list.
        if (!tag) return out;
        // Pets have the single tab "all", so their sub-category is not compared with the tab.
        for (const Ref<Item>& item : tagged(tag))
            if (item.is_valid() && (category_id == "宠物" || item->sub_category_id == tab_id))
                out.push_back(shop_slot(item->id));
    }
    // Cheapest first by the price the shop reports, with ties broken by id, so the listing does
    // not depend on the shuffle.
    std::stable_sort(out.begin(), out.end(), [this](const Ref<ItemSlot>& a, const Ref<ItemSlot>& b) {
        const int64_t pa = get_fluctuated_price(a->item_id), pb = get_fluctuated_price(b->item_id);
        return pa != pb ? pa < pb : a->item_id < b->item_id;
    });
    return out;
}

void ShopLoader::refresh_if_new_day() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Without game logic there is no clock, and the present stock stays as it is.
    if (!logic) return;
    const int64_t day = TimeFormatUtils::get_days_from_sec(logic->get_last_update_time());
    // Any difference counts, not just a later day: after a draw on day 12, both day 13 and an
    // earlier save's day 11 redraw.
    if (day == last_refresh_day) return;
    rebuild_daily_stock();
    last_refresh_day = day;
}

void ShopLoader::rebuild_daily_stock() {
    daily_stock.clear();
    daily_prices.clear();
    daily_remaining.clear();
    // The counts are upper limits. Both ingredient draws add to the same tab, which therefore
    // holds at most 20 slots.
    stock_draw("ingredient", "supermarket_ingredient_fixed_sale", 8, FIXED_STOCK_PER_ITEM);
    stock_draw("ingredient", "supermarket_ingredient_random_draw", 12, RANDOM_STOCK_PER_ITEM);
    stock_draw("item", "supermarket_item_random_draw", 15, RANDOM_STOCK_PER_ITEM);
    stock_draw("meal", "supermarket_meal_random_draw", 20, RANDOM_STOCK_PER_ITEM);
    Logger::info("[ShopLoader] supermarket restocked: %d prices", int64_t(daily_prices.size()));
}

void ShopLoader::stock_draw(const String& tab_id, const char* tag, size_t count, int64_t units) {
    std::vector<Ref<Item>> pool = tagged(tag);
    // Shuffling before the cut makes a random sample without repeats; cutting first would keep
    // offering the front of the list. With a count of 12, a pool of 30 gives 12 items and a pool
    // of 5 gives all 5.
    Random::shuffle(pool);
    pool.resize(std::min(pool.size(), count));
    auto& slots = daily_stock[tab_id];
    for (const Ref<Item>& item : pool) {
        if (item.is_null()) continue;
        const double factor = Random::randf_range(PRICE_FLUCTUATION_MIN, PRICE_FLUCTUATION_MAX);
        const int64_t base = item->properties.is_valid() ? item->properties->price : 0;
        // Rounded to the nearest whole and never below 1: a base of 12 with a factor of 0.9 gives
        // 10.8, so 11, while a base of 0 still costs 1.
        const int64_t price = std::max<int64_t>(1, int64_t(std::round(double(base) * factor)));
        slots.push_back(shop_slot(item->id));
        daily_prices.set(item->id, price);
        daily_remaining.set(item->id, units);
    }
}

// The cast drops the fraction instead of rounding, so 79.8 is shown as 79.
String ShopLoader::generate_price_bbcode(double price, const String& colour) {
    return format("[b][color=%s]%d[/color][/b]", colour, int64_t(price));
}

String ShopLoader::generate_discount_price_bbcode(int64_t original_price, int64_t discounted_price) {
    return format("[ghost][color=%s][s]%d[/s][/color][/ghost] [b][color=%s]%d[/color][/b]", ORIGINAL_PRICE_COLOR,
                  original_price, DISCOUNT_PRICE_COLOR, discounted_price);
}

// The rate is a fraction, held between 0 and 1 so the result neither exceeds a positive price nor
// turns negative: 200 at 0.25 gives 150, and a rate of 1.5 gives 0.
double ShopLoader::calculate_discount_price(double price, double discount_rate) {
    return price * (1.0 - std::clamp(discount_rate, 0.0, 1.0));
}

// Takes the same kind of fraction and shows it as a whole percentage: 0.25 gives "-25%".
String ShopLoader::get_discount_percentage_text(double discount_rate) {
    return format("-%d%%", int64_t(std::round(discount_rate * 100.0)));
}

void ShopLoader::bind_members(ClassBinder& b) {
    b.property("daily_prices", &ShopLoader::daily_prices, PROPERTY_NONE);
    b.property("daily_remaining", &ShopLoader::daily_remaining, PROPERTY_NONE);
    b.property("last_refresh_day", &ShopLoader::last_refresh_day, PROPERTY_NONE);
    b.method("get_shop_save_data", &ShopLoader::get_shop_save_data);
    b.method("load_shop_save_data", &ShopLoader::load_shop_save_data);
    b.method("get_fluctuated_price", &ShopLoader::get_fluctuated_price);
    b.method("get_remaining_stock", &ShopLoader::get_remaining_stock);
    b.method("consume_stock", &ShopLoader::consume_stock);
    b.method("is_sold_out", &ShopLoader::is_sold_out);
}

REGISTER_CLASS(ShopLoader);
