// Diagnostic scenes of the item browser and the timed gift panel, for screenshots:
// "res://diagnostics/item_grid" (the inventory on its first category, with a few stacks),
// "res://diagnostics/item_grid_shop" (shop tiles with today's prices, the list price times 1.2,
// badges and a sold-out tile) and "res://diagnostics/time_event" (a gift offer with one pick).
#include "engine/core/print.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/houses/shop_loader.h"
#include "game/interface/choose_item_panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/inventory_category_panel.h"
#include "game/interface/item_grid/inventory_loader.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/interface/menu_manager.h"
#include "game/interface/time_event_result.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"

using widget_layout::part;

namespace {

using diagnostic_stage::Stage;

// A world with the game clock and an interface layer on a backdrop.
Stage stage() {
    Stage s = diagnostic_stage::with_interface(diagnostic_stage::clock_world());
    diagnostic_stage::add_backdrop(s.ui);
    return s;
}

// A screen root of the given name (the tiles tell the inventory from the shop by it) with a
// title, an optional category column, the right panel and a visible scroll bar.
RightCategoryItems* screen(Control* ui, const char* name, const char* title, bool categories) {
    // Everything below gets this root as the last argument of part(), and the callers come back to
    // it through panel->get_owner(), since only the panel is returned.
    auto* root = part(ui, new Control(), name, nullptr);
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Hidden while it is being built; the callers show it, the inventory through show_later() and
    // the shop through a deferred call.
    root->hide();
    auto* box = part(root, new Panel(), "Box", root);
    box->set_theme_type_variation(GameTheme::DIALOG);
    box->set_position({60, 40});
    box->set_size({1160, 640});
    auto* heading = part(root, new Label(title), "Title", root);
    heading->set_theme_type_variation(GameTheme::TITLE);
    heading->set_position({96, 60});
    auto* row = part(root, new HBoxContainer(), "HBoxContainer", root);
    row->set_position({90, 110});
    row->set_size({1100, 550});
    row->add_theme_constant_override("separation", 20);
    // The shop passes false and so has no category list to click; its task picks the category by a
    // direct call.
    if (categories) {
        Node* column = SceneRegistry::instantiate(InventoryCategoryPanel::SCENE);
        part(row, dynamic_cast<Control*>(column), "LeftPanel", root);
    }
    auto* center = part(row, new Control(), "CenterPanel", root);
    center->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* panel = dynamic_cast<RightCategoryItems*>(SceneRegistry::instantiate(RightCategoryItems::SCENE));
    part(center, panel, "RightCategoryItems", root);
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    auto* bar = part(row, new VScrollBar(), "ScrollBar", root);
    bar->set_custom_minimum_size({14, 0});
    // The bar stands beside the panel in the row, outside the scroll container, so the two have to
    // be linked by hand. A panel without a scroll container leaves the bar unlinked.
    if (TouchScrollContainer* scroll = panel->scroll_container()) scroll->link_visible_bar(bar, panel);
    return panel;
}

// Takes an id and not a pointer, because the root may be freed during the two frames; the lookup
// then gives null, the cast passes it on and nothing is shown.
Task show_later(ObjectID root) {
    co_await frames(2);
    if (auto* c = dynamic_cast<Control*>(ObjectDB::get_instance(root))) c->show();
}

Node* inventory_demo() {
    Stage s = stage();
    if (ItemManager* items = ItemManager::get()) {
        // Emptied first, so the grid holds just the stacks below, whatever the world started with.
        // Without an item manager the screen is still built, but without these stacks.
        items->reset_inventory();
        const std::pair<const char*, int64_t> stacks[] = {{"WP104", 3}, {"WP186", 12}, {"WP221", 2}, {"WP198", 6},
                                                          {"WP199", 4}, {"WP211", 1},  {"WP241", 9}, {"WP230", 2},
                                                          {"WP276", 5}, {"WP278", 1},  {"WP322", 3}, {"WP324", 2}};
        for (const auto& [id, n] : stacks) items->add_item(id, n);
    }
    RightCategoryItems* panel = screen(s.ui, "UIInventory", "GIFTS_DEMO_TITLE", true);
    // Set while the root is still hidden, so the loader is in place when show_later() makes the
    // screen visible.
    panel->data_loader = Ref<InventoryLoader>::make();
    start_task(s.world, show_later(panel->get_owner()->get_instance_id()));
    return s.world;
}

Node* shop_demo() {
    Stage s = stage();
    RightCategoryItems* panel = screen(s.ui, "UIShop", "GIFTS_DEMO_SHOP_TITLE", false);
    // This call does not wait for the loader, which the task below sets after two frames; the task
    // therefore has to name a category itself.
    panel->get_owner()->call_deferred("show");
    // The id comes in as a parameter because parameters are copied into the coroutine's frame. A
    // capture would live in the lambda object, which is gone by the time the task resumes after
    // its wait.
    start_task(s.world, [](ObjectID id) -> Task {
        co_await frames(2);
        auto* p = dynamic_cast<RightCategoryItems*>(ObjectDB::get_instance(id));
        GameSystem* gs = GameSystem::get();
        GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
        // After the wait the panel may be gone, and the logic or its loader may be absent. In each
        // case the screen gets no loader and the task ends.
        if (!p || !logic || logic->shop_loader.is_null()) {
            print_error("[item_grid_shop] no game logic with a shop loader");
            co_return;
        }
        // Today's prices: dearer, cheaper and equal to the list price; one item sold out; the
        // rest at the list price times 1.2.
        Ref<ShopLoader> shop = logic->shop_loader;
        // The Ref shares the loader of the running game logic, so these tables replace its stock
        // for the whole world and not just for this screen.
        shop->daily_prices = Dictionary{{"WP104", 18}, {"WP186", 6}, {"WP198", 3}, {"WP199", 2}};
        // The same four ids as in the prices. WP199 costs 2 but has 0 left, which makes it the
        // sold-out tile.
        shop->daily_remaining = Dictionary{{"WP104", 4}, {"WP186", 9}, {"WP198", 5}, {"WP199", 0}};
        // Loader first, then the category, so that the category change already finds the shop's
        // data.
        p->data_loader = shop;
        p->_on_changed_category("物品");
    }(panel->get_instance_id()));
    return s.world;
}

Node* time_event_demo() {
    Stage s = stage();
    Control* dialogs = diagnostic_stage::add_dialogs(s.ui);
    // As in the shop, the id travels as a parameter and is looked up after the wait, so a dialog
    // layer freed meanwhile ends the task.
    start_task(s.world, [](ObjectID id) -> Task {
        co_await frames(2);
        auto* parent = dynamic_cast<Node*>(ObjectDB::get_instance(id));
        auto* panel = dynamic_cast<TimeEventResult*>(SceneRegistry::instantiate(TimeEventResult::SCENE));
        if (!parent || !panel) co_return;
        parent->add_child(panel);
        // Wraps one item as a dictionary with a single key: offer("WP104", 3) gives {"WP104":
        // {"amount": 3, "chance": 30.0}}.
        auto offer = [](const char* item, int64_t amount) {
            return Dictionary{{item, Dictionary{{"amount", amount}, {"chance", 30.0}}}};
        };
        // An array keeps the repeated WP104 offer as an entry of its own, where a dictionary keyed
        // by item would merge the two.
        panel->register_ui(Array{offer("WP104", 3), offer("WP186", 2), offer("WP221", 2), offer("WP104", 3)}, 2,
                           "TIME_EVENT_1_MSG");
        // Pressing the tile's toggle makes the one pick; if there is no such tile, the panel stays
        // open with none.
        if (ChooseItemPanel* t = panel->tile(2)) t->toggle_button()->set_pressed(true);
    }(dialogs->get_instance_id()));
    return s.world;
}

}  // namespace

REGISTER_SCENE("res://diagnostics/item_grid", false, [] { return inventory_demo(); });
REGISTER_SCENE("res://diagnostics/item_grid_shop", false, [] { return shop_demo(); });
REGISTER_SCENE("res://diagnostics/time_event", false, [] { return time_event_demo(); });
