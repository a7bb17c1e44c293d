/*
 * Tests the item grid with a panel placed in a small screen, first with a loader that counts its
 * queries and then with the real inventory and shop sources. Choosing a category builds the tab
 * buttons and presses the first; the pressed tab fetches its slots, and the tiles are filled over
 * several frames until items_loaded is emitted. Tiles are also built one by one to check prices,
 * badges, stock and taps. The name of the owning screen, UIInventory or UIShop, decides which look
 * and which signal a tile uses.
 */
#include <gtest/gtest.h>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/rich_text_label.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/houses/shop_loader.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/inventory_loader.h"
#include "game/interface/item_grid/item_badge.h"
#include "game/interface/item_grid/item_control.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/interface/item_grid/style_box_flat_plus.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/simulation_autoloads.h"

#include "tests/game/items/item_world.h"

namespace {

// A source of n slots of item "A1" per tab, counting its queries.
class CountingLoader : public ItemLoader {
    OBJ_CLASS(CountingLoader, ItemLoader)

public:
    std::vector<Ref<Tab>> tabs;
    int64_t slots = 3;
    // Mutable because get_items() is const; a count that stays the same shows that the panel used
    // its cache.
    mutable int queries = 0;
    std::vector<Ref<Tab>> get_tabs(const String&) const override { return tabs; }
    std::vector<Ref<ItemSlot>> get_items(const String&, const String&) const override {
        ++queries;
        std::vector<Ref<ItemSlot>> out;
        // Quantities run from 1 upwards, so a test can tell the order of slots that all hold the
        // same item.
        for (int64_t i = 0; i < slots; ++i) out.push_back(Ref<ItemSlot>::make("A1", i + 1));
        return out;
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(CountingLoader);

// The id becomes the name of the tab's button, which is what pressed_tab() returns.
Ref<Tab> tab(const String& id) {
    Ref<Tab> t = Ref<Tab>::make();
    t->id = id;
    t->display_name = "TAB_" + id;
    return t;
}

class ItemGrid : public ItemWorld {
protected:
    ItemGrid() : ItemWorld("item_grid") {}
    void SetUp() override {
        // The first gap takes the price and the second further members, which must bring their own
        // leading comma, as "ONE" does.
        const char* props = R"("properties": {"record_type": "ItemProperties", "price": %d%s})";
        auto item = [&](const char* id, const char* tab_id, int price, const char* extra = "") {
            root.item(
                String("resource/items_data/items/") + id, id,
                format(R"("category_id": "物品", "sub_category_id": "%s", )", tab_id) + format(props, price, extra));
        };
        item("A1", "food", 100);
        item("A2", "food", 100);
        item("A3", "food", 0);
        item("STALL", "小店铺", 1000);
        item("ONE", "food", 5, R"(, "is_stackable": false)");
        root.write("resource/data/default_json/inventory_categories.json",
                   R"({"categories": [{"id": "物品", "display_name": "C", "tabs": [{"id": "food", "display_name": "F"},
                       {"id": "小店铺", "display_name": "S"}, {"id": "useable", "display_name": "U"}]}]})");
        // Theme and records are in place before the world and the panel are created.
        GameTheme::install();
        start_world();
        screen = new Control();
        screen->set_name("UIInventory");
        world->add_child(screen);
        panel = dynamic_cast<RightCategoryItems*>(SceneRegistry::instantiate(RightCategoryItems::SCENE));
        screen->add_child(panel);
        // The owner is set by hand because the panel is added from code; tiles find out through it
        // which screen they are on.
        panel->set_owner(screen);
        screen->set_size({900, 300});
        panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
        // Counts finished fills, which lets the tests tell a fill that ended from one that was cut
        // short.
        panel->connect("items_loaded", Callable([this](const Array&) { ++loaded; }));
        loader = Ref<CountingLoader>::make();
        loader->tabs = {tab("a"), tab("b"), tab("c")};
        panel->data_loader = loader;
        step();
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) tree->step(1.0 / 60.0);
    }
    // Reads the button group and not the panel's field, so the tests can check that the two agree.
    String pressed_tab() const {
        BaseButton* b = panel->tab_group->get_pressed_button();
        return b ? b->get_name() : String();
    }
    ItemControl* tile_for(const String& id, int64_t quantity = 1) {
        auto* t = dynamic_cast<ItemControl*>(SceneRegistry::instantiate(ItemControl::SCENE));
        screen->add_child(t);
        // The owner has to be known before the slot is set, because the tile chooses between price
        // and quantity by the screen's name.
        t->set_owner(screen);
        t->set_item(Ref<ItemSlot>::make(id, quantity));
        return t;
    }

    Control* screen = nullptr;
    RightCategoryItems* panel = nullptr;
    Ref<CountingLoader> loader;
    int loaded = 0;
};

}  // namespace

TEST_F(ItemGrid, CategorySwitchBuildsTabsAndFillsTheFirst) {
    panel->_on_changed_category("物品");
    ASSERT_EQ(panel->tab_buttons().size(), 3u);
    EXPECT_EQ(pressed_tab(), "a");
    EXPECT_EQ(panel->current_tab, "a");
    EXPECT_EQ(panel->shown_tiles().size(), 3u);
    EXPECT_EQ(loaded, 1);
    panel->_on_changed_category("物品");  // the category shown: nothing reloads
    EXPECT_EQ(loader->queries, 1);

    // Back to a tab seen before: from the cache.
    panel->tab_buttons()[1]->set_pressed(true);
    panel->tab_buttons()[0]->set_pressed(true);
    EXPECT_EQ(loader->queries, 2);
    EXPECT_EQ(loaded, 3);

    // A category without tabs, and a switch without a data source: an empty grid, no signal.
    loader->tabs = {};
    panel->_on_changed_category("家具");
    EXPECT_TRUE(panel->tab_buttons().empty());
    EXPECT_TRUE(panel->shown_tiles().empty());
    // Without a loader the switch clears the grid and logs a line; the signal count stays at 3.
    panel->data_loader = Ref<ItemLoader>();
    panel->_on_changed_category("服装");
    EXPECT_TRUE(panel->tab_buttons().empty());
    EXPECT_TRUE(panel->shown_tiles().empty());
    EXPECT_EQ(loaded, 3);
    EXPECT_TRUE(root.logged("no data source for category 服装"));
}

TEST_F(ItemGrid, ArrowsWrapAroundTheTabs) {
    panel->_on_changed_category("物品");
    auto* left = panel->get_node_as<BaseButton>("VBoxContainer/TabRow/LeftArrow");
    auto* right = panel->get_node_as<BaseButton>("VBoxContainer/TabRow/RightArrow");
    // Starting from tab a of a, b, c: left wraps to c and goes on to b, then right goes to c and
    // wraps to a.
    const struct {
        BaseButton* arrow;
        const char* then;
    } presses[] = {{left, "c"}, {left, "b"}, {right, "c"}, {right, "a"}};
    for (const auto& p : presses) {
        p.arrow->press();
        EXPECT_EQ(pressed_tab(), p.then);
        EXPECT_EQ(panel->current_tab, p.then);
    }
    // One tab: the arrow presses the tab shown, which reloads nothing.
    loader->tabs = {tab("only")};
    panel->_on_changed_category("家具");
    const int queries = loader->queries;
    // With one tab, next and previous are both the tab already shown, so the press must not fetch
    // its items again.
    right->press();
    EXPECT_EQ(pressed_tab(), "only");
    EXPECT_EQ(loader->queries, queries);
}

TEST_F(ItemGrid, ManyTabsStayBetweenTheArrowsAndThePressedOneScrollsIntoView) {
    loader->tabs.clear();
    // Fourteen tabs are more than the row can hold, so the strip has to scroll and must not push
    // the right arrow out of the panel.
    for (int i = 0; i < 14; ++i) loader->tabs.push_back(tab(format("t%d", i)));
    panel->_on_changed_category("物品");
    step();
    auto* right = panel->get_node_as<Control>("VBoxContainer/TabRow/RightArrow");
    const Rect2 box = panel->get_global_rect();
    EXPECT_LE(right->get_global_rect().end().x, box.end().x + 0.5);

    panel->get_node_as<BaseButton>("VBoxContainer/TabRow/LeftArrow")->press();  // from the first to the last
    ASSERT_EQ(pressed_tab(), "t13");
    // The scroll position is read a frame after the press, once the strip has followed the new
    // tab.
    step();
    const Rect2 last = panel->tab_buttons().back()->get_global_rect();
    auto* strip = panel->get_node_as<Control>("VBoxContainer/TabRow/TabScroll");
    // Both edges are checked, so a tab that is only partly in view fails. The half unit allows for
    // rounding.
    EXPECT_LE(last.end().x, strip->get_global_rect().end().x + 0.5);
    EXPECT_GE(last.position.x, strip->get_global_rect().position.x - 0.5);
}

TEST_F(ItemGrid, FillsFifteenTilesAFrameAndANewerLoadStopsTheOld) {
    // One more than fits in a frame: the call itself makes 15 tiles and the next frame the last
    // one. The signal waits for the whole list.
    loader->slots = 16;
    panel->_on_changed_category("物品");
    EXPECT_EQ(panel->shown_tiles().size(), 15u);
    EXPECT_EQ(loaded, 0);
    step();
    ASSERT_EQ(panel->shown_tiles().size(), 16u);
    EXPECT_EQ(loaded, 1);
    for (size_t i = 0; i < 16; ++i) EXPECT_EQ(panel->shown_tiles()[i]->current_item_slot->quantity, int64_t(i) + 1);

    // 40 slots need the call and two more frames; a category switch in between stops the fill.
    loader->slots = 40;
    // The 40 slots would arrive as 15, 15 and 10. The switch comes after the first 15, and the
    // rest must not be added to the new category's two tiles.
    panel->tab_buttons()[1]->set_pressed(true);
    EXPECT_EQ(panel->shown_tiles().size(), 15u);
    loader->slots = 2;
    panel->_on_changed_category("家具");
    step(3);
    EXPECT_EQ(panel->shown_tiles().size(), 2u);
    EXPECT_EQ(loaded, 2);                // only the newest fill announced
    // The stopped fill had shown 15 tiles, fewer than the 16 of the first list, so the pool did
    // not grow.
    EXPECT_EQ(panel->pool_size(), 16u);  // the pool grows to the longest list shown
}

TEST_F(ItemGrid, InventoryChangeReloadsAndKeepsTheScrollOffset) {
    panel->data_loader = Ref<InventoryLoader>::make();
    ItemManager* items = ItemManager::get();
    // Adds 15 single stacks of each item in turn. They go in as slots, so they are not merged into
    // two large stacks.
    for (int i = 0; i < 30; ++i) items->add_item_slot(Ref<ItemSlot>::make(i % 2 ? "A1" : "A2", 1));
    panel->_on_changed_category("物品");
    step(3);
    // The inventory never shows the store tab.
    std::vector<String> names;
    for (BaseButton* b : panel->tab_buttons()) names.push_back(b->get_name());
    EXPECT_EQ(names, (std::vector<String>{"food", "useable"}));
    ASSERT_EQ(panel->shown_tiles().size(), 30u);
    TouchScrollContainer* scroll = panel->scroll_container();
    // The scroll bar's range follows from the layout, which has to be current before it is read.
    Control::flush_layout();
    ASSERT_GT(scroll->get_v_scroll_bar()->get_max(), 200);
    scroll->set_v_scroll(120);
    // No A3 is held yet, so this makes stack number 31 and triggers a reload that rebuilds the
    // list under the scrolled view.
    items->add_item("A3", 1);  // a new stack
    step(4);
    EXPECT_EQ(panel->shown_tiles().size(), 31u);
    EXPECT_DOUBLE_EQ(scroll->get_v_scroll(), 120);

    // Limited to the new length: fewer stacks scroll back as far as the list allows.
    scroll->set_v_scroll(scroll->get_v_scroll_bar()->get_max());
    const double bottom = scroll->get_v_scroll();
    ASSERT_GT(bottom, 120);
    while (items->get_item_count("A2") > 0) items->force_remove_item("A2", 1);
    // Removing the 15 A2 stacks leaves 31 - 15 = 16, too short a list for the old offset.
    step(4);
    EXPECT_EQ(panel->shown_tiles().size(), 16u);
    EXPECT_LT(scroll->get_v_scroll(), bottom);

    // A shop source does not reload.
    Ref<ShopLoader> shop = Ref<ShopLoader>::make();
    // The shop's list does not depend on what the player owns, so a change to the inventory leaves
    // it alone.
    panel->data_loader = shop;
    const int before = loaded;
    items->add_item("A2", 1);
    step(4);
    EXPECT_EQ(loaded, before);
}

TEST_F(ItemGrid, ShopTilesShowPricesBadgesDiscountAndSoldOut) {
    // Renamed before any tile is made, which turns the tiles below into shop tiles.
    screen->set_name("UIShop");
    logic->shop_loader->daily_prices = Dictionary{{"A1", 110}, {"A2", 90}};
    // A listed count of 0 means sold out. Items without an entry here, such as ONE and STALL, stay
    // on sale.
    logic->shop_loader->daily_remaining = Dictionary{{"A1", 1}, {"A2", 0}};
    struct Case {
        const char* item;
        int64_t price;
        const char* badge;
        bool sold_out;
    };
    // The badge compares the day's price with the item's own: A1 costs 110 against 100, A3 costs 0
    // against 0. STALL has no daily price and gets 1000 x 1.2 = 1200. A2 would be cheap, but its
    // badge is hidden because it is sold out.
    const Case cases[] = {
        {"A1", 110, "Expensive", false}, {"A2", 90, "Cheap", true},
        {"ONE", 6, "Expensive", false},  // no daily price: 5 x 1.2 = 6
        {"A3", 0, "Equal", false},       {"STALL", 1200, "Expensive", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        ItemControl* t = tile_for(c.item);
        EXPECT_TRUE(t->shows_price());
        EXPECT_EQ(t->shown_price(), c.price);
        EXPECT_EQ(t->is_sold_out_look(), c.sold_out);
        if (c.sold_out) {
            EXPECT_EQ(t->get_modulate(), Color(0.4, 0.4, 0.4, 0.4));
            EXPECT_NE(t->label_text().find("#FF3366"), String::npos);
            EXPECT_FALSE(t->badge()->is_visible());
        } else {
            EXPECT_EQ(t->badge()->get_badge(), c.badge);
            EXPECT_EQ(t->label_text(), ShopLoader::generate_price_bbcode(double(c.price)));
        }
    }

    // The job perk discounts the store tab by 0.85.
    Ref<JobData> job = Ref<JobData>::make();
    job->job_context = Dictionary{{ItemControl::DISCOUNT_PERK, 1}};
    player->current_job()->current_job_data = job;
    // 1200 x 0.85 = 1020. A1 is in another tab, so its price stays undiscounted with the same job.
    EXPECT_EQ(tile_for("STALL")->label_text(), ShopLoader::generate_discount_price_bbcode(1200, 1020));
    EXPECT_EQ(tile_for("A1")->label_text(), ShopLoader::generate_price_bbcode(110.0));

    // A sale that empties today's stock greys the tile at once.
    ItemControl* t = tile_for("A1");
    // Replacing the dictionary tells nobody; the tile reacts to the signal, which names the item,
    // and does so without a frame being stepped.
    logic->shop_loader->daily_remaining = Dictionary{{"A1", 0}};
    SignalManager::get()->emit(SignalManager::SHOP_STOCK_CHANGED, "A1");
    EXPECT_TRUE(t->is_sold_out_look());
    // A refused purchase gives the last unit back: the tile is on sale again.
    logic->shop_loader->return_stock("A1");
    EXPECT_FALSE(t->is_sold_out_look());
    EXPECT_EQ(t->label_text(), ShopLoader::generate_price_bbcode(110.0));
}

TEST_F(ItemGrid, InventoryTilesShowQuantitiesAndTapsNeedAStillPointer) {
    logic->shop_loader->daily_remaining = Dictionary{{"A2", 0}};
    ItemControl* stack = tile_for("A2", 7);  // sold out in the shop, but this is the inventory
    EXPECT_FALSE(stack->shows_price());
    EXPECT_FALSE(stack->is_sold_out_look());
    EXPECT_EQ(stack->label_text(), "7");
    EXPECT_FALSE(stack->badge()->is_visible());
    ItemControl* single = tile_for("ONE");
    // A single item that does not stack shows no number.
    EXPECT_FALSE(single->get_node_as<Control>("%label")->is_visible());

    Array pressed;
    for (const char* signal : {SignalManager::INVENTORY_ITEM_PRESSED, SignalManager::SHOP_ITEM_PRESSED})
        SignalManager::get()->connect(signal, Callable([&pressed, signal](const Array& a) {
                                          // Each record is a pair of signal name and first
                                          // argument, so the test can check both which signal came
                                          // and what it carried.
                                          pressed.push_back(Array{signal, a.get(0)});
                                      }));
    // Press and release go straight to the tile's input handler; the second point is moved by the
    // given distance from the first.
    auto tap = [](ItemControl* t, Vector2 moved, bool touch) {
        const Vector2 at(20, 20);
        t->_gui_input(touch ? InputEvent::touch(0, at, true) : InputEvent::mouse_button(at, MOUSE_BUTTON_LEFT, true));
        t->_gui_input(touch ? InputEvent::touch(0, at + moved, false)
                            : InputEvent::mouse_button(at + moved, MOUSE_BUTTON_LEFT, false));
    };
    // A shift of 15 still counts as a tap and 16 does not, so a finger dragging the list does not
    // select an item. Three taps therefore give two records.
    tap(stack, {15, 0}, false);
    tap(stack, {0, 16}, true);  // moved too far: no tap
    tap(stack, {3, 3}, true);
    ASSERT_EQ(pressed.size(), 2u);
    EXPECT_EQ(pressed.get(0).as_array().get(0), Variant(SignalManager::INVENTORY_ITEM_PRESSED));
    // The inventory signal carries the slot itself, while the shop signal checked below carries
    // the item.
    EXPECT_EQ(pressed.get(0).as_array().get(1).as_object(), stack->current_item_slot.ptr());

    screen->set_name("UIShop");
    ItemControl* gone = tile_for("A2");
    ItemControl* on_sale = tile_for("A1");
    tap(gone, {}, false);  // sold out: ignored
    tap(on_sale, {}, false);
    // One more record and not two, since the sold-out tile swallowed its tap.
    ASSERT_EQ(pressed.size(), 3u);
    EXPECT_EQ(pressed.get(2).as_array().get(0), Variant(SignalManager::SHOP_ITEM_PRESSED));
    EXPECT_EQ(pressed.get(2).as_array().get(1).as_object(), on_sale->item.ptr());
}

// A negative expand margin draws the box smaller than its rectangle. With -3 on the left the
// drawing starts at x 3 and is 100 - 3 = 97 wide; with -5 at the bottom it is 50 - 5 = 45 high.
TEST(StyleBoxFlatPlus, MarginSettingsWriteNegativeExpandMargins) {
    Ref<StyleBoxFlatPlus> box = Ref<StyleBoxFlatPlus>::make();
    box->set("margin_left", -3);
    box->set("margin_bottom", -5);
    EXPECT_EQ(box->get_expand_margin(SIDE_LEFT), -3);
    EXPECT_EQ(box->get_expand_margin(SIDE_BOTTOM), -5);
    EXPECT_EQ(box->draw_rect_for(Rect2(0, 0, 100, 50)), Rect2(3, 0, 97, 45));
}
