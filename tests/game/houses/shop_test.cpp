/*
 * Tests shop stock and prices from the loader up to the screens. The fixture writes a small set of
 * items, a tag catalogue and the category tabs, starts a world on them and takes the shop loader
 * from the game logic, so tests and screens work on the same stock. The game clock decides the
 * supermarket's day: the first request on a different day draws lists, prices and units anew. A
 * test therefore sets the clock and asks for a supermarket list before it reads or changes daily
 * values. The later tests go through the pop-ups and the map to the same loader.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/rich_text_parser.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/houses/shop_loader.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_map/ui_map.h"
#include "game/houses/ui_shop/store_item_pop.h"
#include "game/houses/ui_shop/store_pop.h"
#include "game/houses/ui_shop/ui_shop.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_badge.h"
#include "game/interface/item_grid/item_control.h"
#include "game/interface/item_grid/rich_text_ghost.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/simulation/services/signal_manager.h"

#include "tests/game/items/item_world.h"

namespace {

// Keeps order and duplicates, so comparing two results also compares the sorting and shows an item
// listed twice.
std::vector<String> ids(const std::vector<Ref<ItemSlot>>& slots) {
    std::vector<String> out;
    for (const Ref<ItemSlot>& s : slots) out.push_back(s->item_id);
    return out;
}

// Every test gets its own world and loader. Prices and tags below are chosen for particular cases,
// so changing one can upset the expected numbers of several tests.
class Shop : public ItemWorld {
protected:
    Shop() : ItemWorld("shop") {}
    void SetUp() override {
        // `tags` is pasted as it stands into a JSON list, so each tag has to bring its own quotes
        // and commas.
        auto item = [&](const char* id, const char* category, const char* sub, int price, const char* tags) {
            root.item(String("resource/items_data/items/") + id, id,
                      format(R"("category_id": "%s", "sub_category_id": "%s", "tags": [%s], )"
                             R"("properties": {"record_type": "ItemProperties", "price": %d})",
                             category, sub, tags, price));
        };
        item("FIX", "物品", "food", 10, R"("supermarket_ingredient_fixed_sale")");
        item("BOTH", "物品", "food", 4, R"("supermarket_ingredient_fixed_sale", "supermarket_ingredient_random_draw")");
        item("FREE", "物品", "useable", 0, R"("supermarket_item_random_draw")");
        // WP20 and WP100 cost the same on purpose of the sorting test: the tie between them has to
        // be settled by id.
        item("WP20", "家具", "床", 100, R"("furniture_fixed_sale")");
        item("WP100", "家具", "床", 100, R"("furniture_fixed_sale")");
        item("CHEAP", "家具", "床", 50, R"("furniture_fixed_sale")");
        item("SOFA", "家具", "桌椅", 50, R"("furniture_fixed_sale")");
        item("COAT", "服装", "上衣", 25, R"("clothes_fixed_sale")");
        item("CAP", "服装", "上衣", 2, R"("clothes_fixed_sale")");
        item("STALL", "家具", "小店铺", 100, R"("furniture_fixed_sale")");
        item("STALL2", "家具", "小店铺", 25, R"("furniture_fixed_sale")");
        item("DOG", "宠物", "dog", 300, R"("pet_fixed_sale")");
        item("WP359", "房型", "出租房", 4000, "");
        // Repeats the tags given to the items above, so a new item for sale has to be entered in
        // both places. The furniture ids are not in price order, which lets the sorting test show
        // that the loader sorts them.
        root.write("resource/data/item_catalog.json", R"({"record_type": "ItemCatalog", "ids_by_tag": {
            "supermarket_ingredient_fixed_sale": ["FIX", "BOTH"], "supermarket_ingredient_random_draw": ["BOTH"],
            "supermarket_item_random_draw": ["FREE"], "furniture_fixed_sale": ["WP20", "WP100", "CHEAP", "SOFA",
            "STALL", "STALL2"], "clothes_fixed_sale": ["COAT", "CAP"], "pet_fixed_sale": ["DOG"]}})");
        // 小店铺 is left out of the furniture tabs and 发型 is a clothes tab without items; the tab
        // test relies on both, and on 宠物 having no entry.
        root.write("resource/data/default_json/inventory_categories.json",
                   R"({"categories": [{"id": "物品", "display_name": "C", "tabs": [{"id": "food", "display_name": "F"}]},
                       {"id": "家具", "display_name": "J", "tabs": [{"id": "all", "display_name": "A"},
                        {"id": "床", "display_name": "B"}, {"id": "桌椅", "display_name": "D"}]},
                       {"id": "服装", "display_name": "P", "tabs": [{"id": "all", "display_name": "A"},
                        {"id": "上衣", "display_name": "T"}, {"id": "发型", "display_name": "H"}]}]})");
        GameTheme::install();
        // Comes after the files are written, so the world starts on complete content; `logic` and
        // its loader are read after this call.
        start_world();
        shop = logic->shop_loader;
    }
    // Advances the tree by frames of a sixtieth of a second, so 30 steps are half a second.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree->step(1.0 / 60.0);
    }
    std::vector<String> supermarket(const char* tab) { return ids(shop->get_items("物品", tab)); }
    void give_perk() {
        // Replaces the player's whole job data with one that holds just the perk. It stays in
        // force until the job data is replaced again.
        Ref<JobData> job = Ref<JobData>::make();
        job->job_context = Dictionary{{ItemControl::DISCOUNT_PERK, 1}};
        player->current_job()->current_job_data = job;
    }

    Ref<ShopLoader> shop;
};

// The day is time divided by 360 and rounded up: 0 gives day 0, 1 gives day 1 and 361 gives day 2.
// A request redraws when that day differs from `last_refresh_day`.
TEST_F(Shop, TheFirstSupermarketRequestOfADayRedrawsAndLaterOnesRepeatIt) {
    Random::seed(7);
    logic->set_last_update_time(0);  // day 0: still a rebuild, the recorded day starts at -1
    const std::vector<String> first = supermarket("ingredient");
    EXPECT_EQ(shop->last_refresh_day, 0);
    // The item with both tags stands twice, with the random draw's five units.
    EXPECT_EQ(std::count(first.begin(), first.end(), "BOTH"), 2);
    EXPECT_EQ(shop->get_remaining_stock("BOTH"), ShopLoader::RANDOM_STOCK_PER_ITEM);
    EXPECT_EQ(shop->get_remaining_stock("FIX"), ShopLoader::FIXED_STOCK_PER_ITEM);
    EXPECT_EQ(shop->get_fluctuated_price("FREE"), 1);  // base 0 gives at least 1
    EXPECT_TRUE(supermarket("meal").empty());
    EXPECT_TRUE(ids(shop->get_items("物品", "other")).empty());

    // Same day: the same lists, prices and units, even after a sale.
    ASSERT_TRUE(shop->consume_stock("FIX"));
    // A separate deep copy, so the comparison below is against the prices as they were and not
    // against the live dictionary.
    const Dictionary prices = shop->daily_prices.duplicate(true);
    EXPECT_EQ(supermarket("ingredient"), first);
    EXPECT_EQ(shop->daily_prices, prices);
    // Twenty units less the one sold; a redraw would have put it back to 20, as the next step
    // shows.
    EXPECT_EQ(shop->get_remaining_stock("FIX"), 19);

    // A later day and a clock set back both redraw.
    logic->set_last_update_time(361);
    supermarket("item");
    EXPECT_EQ(shop->last_refresh_day, 2);
    EXPECT_EQ(shop->get_remaining_stock("FIX"), 20);
    // Day 1 comes after day 2 was recorded, so a redraw must follow from any change of day and not
    // just from a larger one.
    logic->set_last_update_time(1);
    supermarket("item");
    EXPECT_EQ(shop->last_refresh_day, 1);

    // Prices of a base of 10 stay within 9..12 and use the whole range's ends over many days.
    std::set<int64_t> seen;
    // Day times 360 lands exactly on that day number, so each of the 390 rounds redraws. The
    // checks on both ends need 9 and 12 to be drawn at least once; the seed above keeps the
    // sequence repeatable.
    for (int day = 10; day < 400; ++day) {
        logic->set_last_update_time(day * 360.0);
        supermarket("ingredient");
        seen.insert(shop->get_fluctuated_price("FIX"));
    }
    EXPECT_EQ(*seen.begin(), 9);
    EXPECT_EQ(*seen.rbegin(), 12);
}

// Sells a fixed-sale item down to nothing, then passes the emptied stock through save data into a
// new loader.
TEST_F(Shop, UnitsRunOutAnnouncedAndTheRecordSurvivesSaving) {
    logic->set_last_update_time(400);
    supermarket("ingredient");
    Array announced;
    // Notes the first argument of each announcement, so the size of `announced` is the number of
    // sales that were announced.
    SignalManager::get()->connect(SignalManager::SHOP_STOCK_CHANGED,
                                  Callable([&announced](const Array& a) { announced.push_back(a.get(0)); }));
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(shop->consume_stock("FIX"));
    EXPECT_TRUE(shop->is_sold_out("FIX"));
    EXPECT_FALSE(shop->consume_stock("FIX"));  // the 21st is refused, unannounced
    EXPECT_EQ(announced.size(), 20u);
    // Untracked and unknown items have no limit.
    EXPECT_TRUE(shop->consume_stock("WP20"));
    EXPECT_FALSE(shop->is_sold_out("NOPE"));
    // -1 marks an item without a limit and must stay distinct from 0, which means sold out. The
    // price of an unknown item is 0 instead.
    EXPECT_EQ(shop->get_remaining_stock("NOPE"), -1);
    EXPECT_EQ(shop->get_fluctuated_price("NOPE"), 0);

    const std::vector<String> lists = supermarket("ingredient");
    const Dictionary saved = logic->get_save_data();
    // The new loader has to be in place before `load_save_data`, which fills the one that `logic`
    // holds. The old loader stays in `shop`, untouched, for comparison.
    Ref<ShopLoader> fresh = Ref<ShopLoader>::make();
    logic->shop_loader = fresh;
    logic->load_save_data(saved);
    // The restored day agrees with the clock, so this request repeats the saved lists. A redraw
    // would refill FIX and break the sold-out check below.
    EXPECT_EQ(ids(fresh->get_items("物品", "ingredient")), lists);
    EXPECT_EQ(fresh->daily_prices, shop->daily_prices);
    EXPECT_TRUE(fresh->is_sold_out("FIX"));
    EXPECT_EQ(fresh->last_refresh_day, 2);

    // Loading an empty record clears the stock and sets the day back to -1, which no clock value
    // used here yields, so the next request draws anew.
    fresh->load_shop_save_data(Dictionary());
    EXPECT_EQ(fresh->last_refresh_day, -1);
    EXPECT_TRUE(fresh->daily_stock.empty());
}

TEST_F(Shop, FixedShopsListTheirTabsAndSortByPriceThenIdText) {
    // CHEAP leads with 50. The other two cost 100 and are compared as text, where "WP100" comes
    // before "WP20" because 1 sorts before 2.
    EXPECT_EQ(ids(shop->get_items("家具", "床")), (std::vector<String>{"CHEAP", "WP100", "WP20"}));
    // Pets ignore the tab name, while an unknown category below gives an empty list.
    EXPECT_EQ(ids(shop->get_items("宠物", "whatever")), std::vector<String>{"DOG"});
    EXPECT_TRUE(shop->get_items("其它", "all").empty());
    auto tab_ids = [&](const char* category) {
        std::vector<String> out;
        for (const Ref<Tab>& t : shop->get_tabs(category)) out.push_back(t->id);
        return out;
    };
    // The "all" tab from the categories file is dropped here, so a shop starts on a real tab.
    EXPECT_EQ(tab_ids("家具"), (std::vector<String>{"床", "桌椅"}));
    // 发型 is taken out of the clothes tabs and stands as a category of its own on the next line.
    EXPECT_EQ(tab_ids("服装"), std::vector<String>{"上衣"});
    EXPECT_EQ(tab_ids("发型"), std::vector<String>{"发型"});
    // Pets have no entry in the categories file and still get one tab. The supermarket's three
    // tabs are likewise not the "food" tab written there.
    EXPECT_EQ(tab_ids("宠物"), std::vector<String>{"all"});
    EXPECT_EQ(tab_ids("物品"), (std::vector<String>{"ingredient", "item", "meal"}));
    EXPECT_FALSE(shop->should_refresh_on_inventory_change());
}

TEST(ShopPriceTexts, FormatsAndDiscounts) {
    // The fraction is cut off, not rounded: 12.9 shows as 12.
    EXPECT_EQ(ShopLoader::generate_price_bbcode(12.9), "[b][color=#FFFFFF]12[/color][/b]");
    EXPECT_EQ(ShopLoader::generate_discount_price_bbcode(120, 102),
              "[ghost][color=#A0A0A0][s]120[/s][/color][/ghost] [b][color=#FF3366]102[/color][/b]");
    // The discount is a share of the price: 200 less 15 percent is 170. A share of 3 would give
    // -400, and the result stops at 0.
    EXPECT_DOUBLE_EQ(ShopLoader::calculate_discount_price(200, 0.15), 170);
    EXPECT_DOUBLE_EQ(ShopLoader::calculate_discount_price(200, 3), 0);
    EXPECT_EQ(ShopLoader::get_discount_percentage_text(0.15), "-15%");
}

TEST(RichTextGhostEffect, PulsesAndDriftsTheCharactersOfItsTag) {
    // The parser treats a tag as an effect only when its name is in the list passed along. The
    // text splits into three runs, "a", "bc" and "d", with the effect on the middle one.
    const RichTextDocument doc = RichTextParser::parse("a[ghost freq=2 span=4]bc[/ghost]d", {"ghost"});
    ASSERT_EQ(doc.runs.size(), 3u);
    EXPECT_EQ(doc.plain_text(), "abcd");
    ASSERT_EQ(doc.runs[1].effects.size(), 1u);
    EXPECT_EQ(doc.runs[1].effects[0].params.get("freq"), Variant(2.0));
    EXPECT_TRUE(doc.runs[2].effects.empty());
    // Not installed: the tag stays in the text.
    EXPECT_EQ(RichTextParser::parse("[ghost]x[/ghost]").plain_text(), "[ghost]x[/ghost]");

    RichTextGhost ghost;
    // `freq`, `span` and `drift` are the values expected to apply. The first case passes no
    // parameters and so pins the defaults 5, 8 and 2; the second passes its own.
    struct Case {
        Dictionary params;
        double t, freq, span, drift;
        int index;
    } cases[] = {{Dictionary(), 0.3, 5, 8, 2, 3}, {Dictionary{{"freq", 2.0}, {"span", 4.0}, {"drift", 1.0}}, 1.0, 2, 4, 1, 1}};
    for (const Case& c : cases) {
        RichTextLabel::CharFx fx;
        fx.index = c.index;
        fx.elapsed_time = c.t;
        // Starts with an offset of 1 so the check can tell a drift added to the existing offset
        // from one that overwrites it.
        fx.offset = {0, 1};
        ghost.process_custom_fx(fx, c.params);
        // First case: the sine of 0.3 * 5 + 3 / 8 = 1.875 is about 0.954, so alpha is about 0.98.
        // The formula keeps alpha between 0.2 and 1.
        EXPECT_NEAR(fx.color.a, 0.6 + 0.4 * std::sin(c.t * c.freq + c.index / c.span), 1e-9);
        EXPECT_NEAR(fx.offset.y, 1 + std::sin(0.8 * c.t * c.freq + c.index) * c.drift, 1e-9);
    }
}

// Walks one pop-up through its kinds of price: raised by a fifth, discounted by the perk, the
// supermarket's daily price and finally an owned item.
TEST_F(Shop, ThePopUpPricesRaisesDiscountsAndSellsOneUnitAPress) {
    auto* pop = dynamic_cast<StoreItemPop*>(SceneRegistry::instantiate(StoreItemPop::SCENE));
    world->add_child(pop);
    auto record = [&](const char* id) { return items->get_item_ref(id); };
    // The pop-up takes base * 1.2, rounds it, and then applies the perk. STALL: 100 becomes 120,
    // less 15 percent is 102. STALL2: 25 becomes 30, then 25.5, cut to 25. The badge compares the
    // final price with the base, so 25 against 25 reads "Equal".
    struct Case {
        const char* id;
        bool perk;
        int64_t price;
        const char* badge;
    } cases[] = {
        {"COAT", false, 30, "Expensive"}, {"CAP", false, 2, "Equal"},  // 2.4 rounds to 2
        {"STALL", true, 102, "Expensive"}, {"STALL2", true, 25, "Equal"},  // whole part of 25.5
        {"COAT", true, 30, "Expensive"},  // the perk is for small shops only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The perk is not taken away between rows, so rows without it have to come before those
        // with it.
        if (c.perk) give_perk();
        const int64_t base = record(c.id)->properties->price;
        pop->_show(record(c.id));
        EXPECT_EQ(record(c.id)->properties->price, base);  // the pop-up raises its own copy
        EXPECT_EQ(pop->item->properties->price, std::llround(base * 1.2));
        EXPECT_EQ(pop->actual_price, c.price);
        EXPECT_EQ(pop->price_badge()->get_badge(), c.badge);
        EXPECT_EQ(pop->price_label()->get_text(), format("%d", c.price));
    }
    // Clears the perk so it plays no part in the supermarket prices that follow.
    player->current_job()->current_job_data = Ref<JobData>();

    // The effect line is named; an item without an effect reads "<caption> /".
    auto* effect = pop->get_node_as<RichTextLabel>("Box/Row/Info/EffectLabel");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->get_text(), tr(StoreItemPop::EFFECT_CAPTION) + " /");

    // A supermarket item: today's price, cheap against the list price.
    logic->set_last_update_time(10);
    // This request has to come first, because it draws the day's prices and units. The next lines
    // then overwrite them with known values; set earlier, they would be lost to the redraw.
    supermarket("ingredient");
    shop->daily_prices.set("FIX", 9);
    shop->daily_remaining.set("FIX", 2);
    pop->_show(record("FIX"));
    // The daily price is used as it is, without the raise by a fifth; 9 against a list price of 10
    // counts as cheap.
    EXPECT_EQ(pop->actual_price, 9);
    EXPECT_EQ(pop->price_badge()->get_badge(), "Cheap");

    // Without gold the unit is given back; with it each press buys one until none is left.
    player->set_current_gold(5);
    // Gold of 5 does not cover a price of 9, so units, inventory and the rest must look as if the
    // press had not happened.
    pop->_on_buy_button_pressed();
    EXPECT_EQ(shop->get_remaining_stock("FIX"), 2);
    EXPECT_EQ(items->get_item_count("FIX"), 0);
    player->set_current_gold(100);
    pop->_on_buy_button_pressed();
    pop->_on_buy_button_pressed();
    pop->_on_buy_button_pressed();  // sold out: refused
    EXPECT_EQ(items->get_item_count("FIX"), 2);
    // Two units at 9 leave 100 - 18 = 82, so the refused third press cost nothing.
    EXPECT_EQ(player->current_gold(), 82);
    EXPECT_TRUE(pop->is_visible());

    // With the second argument set, the label shows the owned text instead of a price and buying
    // is switched off.
    pop->_show(record("COAT"), true);
    EXPECT_EQ(pop->price_label()->get_text(), tr("ITEM_STORE_POP_OWNED"));
    EXPECT_TRUE(pop->buy_button()->is_disabled());
}

// The preview button hides as soon as it is pressed, while the picture is checked after the turn
// has had time to finish.
TEST_F(Shop, AHousePreviewTurnsThePictureToTheInteriorAndBack) {
    auto* pop = dynamic_cast<StorePop*>(SceneRegistry::instantiate(StorePop::SCENE));
    world->add_child(pop);
    pop->_show(items->get_item_ref("WP359"));
    ASSERT_TRUE(pop->preview_button()->is_visible());
    pop->preview_button()->emit_signal("pressed");
    EXPECT_FALSE(pop->preview_button()->is_visible());
    // Half a second of frames lets the turn run out. Checking the scale sooner could catch the
    // picture partly turned.
    step(30);
    EXPECT_EQ(pop->picture()->get_scale(), Vector2(1, 1)) << "turned back, not left edge-on";
    ASSERT_TRUE(pop->picture()->get_texture().is_valid());
    // Compares paths, so the picture must come from the same file but need not be the same texture
    // object.
    EXPECT_EQ(pop->picture()->get_texture()->get_path(), StoreItemPop::interior_picture_of(pop->item)->get_path());
}

// Goes the player's way: map, shop pin, shop screen, tile, pop-up and back to the map.
TEST_F(Shop, TheMapOpensAShopScreenWhoseTilesOpenThePopUp) {
    auto* map = dynamic_cast<UIMap*>(SceneRegistry::instantiate(UIMap::SCENE));
    world->add_child(map);
    map->show();
    EXPECT_TRUE(map->is_in_group(UIMap::GROUP));
    auto* pin = map->get_node_as<ShopOption>(String(UIMap::SHOPPING_UI) + "/FurnitureShop");
    ASSERT_NE(pin, nullptr);
    pin->get_node_as<BaseButton>("OptionButton")->emit_signal("pressed");
    // Pressing the pin adds the screen as a child of the map under this fixed name, and the last
    // check looks for the same name after closing.
    auto* screen = map->get_node_as<UIShop>(UIShop::NAME);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->current_shop_type, ShopOption::FURNITURE);
    // Compares the pointers: the screen must use the world's own loader, since a second one would
    // keep separate stock.
    EXPECT_EQ(screen->right_panel()->data_loader.ptr(), shop.ptr());
    step(4);
    std::vector<String> shown;
    for (ItemControl* t : screen->right_panel()->shown_tiles()) {
        shown.push_back(t->item->id);
        EXPECT_TRUE(t->shows_price());
    }
    // The screen opens on the first furniture tab, 床, which is why SOFA is missing; the order is
    // the loader's price and id order.
    EXPECT_EQ(shown, (std::vector<String>{"CHEAP", "WP100", "WP20"}));
    // Sends the signal a pressed tile would cause, with the item record as its argument. CHEAP
    // then shows 50 * 1.2 = 60.
    SignalManager::get()->emit(SignalManager::SHOP_ITEM_PRESSED, Variant(items->get_item_ref("CHEAP").ptr()));
    EXPECT_TRUE(screen->item_pop()->is_visible());
    EXPECT_EQ(screen->item_pop()->actual_price, 60);
    screen->_on_close_pressed();
    // The screen is looked for one frame after closing, so its removal may take until the next
    // step.
    step();
    EXPECT_EQ(map->get_node_or_null(UIShop::NAME), nullptr);
}

}  // namespace
