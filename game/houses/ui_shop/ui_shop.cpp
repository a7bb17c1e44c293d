/*
 * Connects the item browser to a shop's goods and to the purchase pop-up. _ready gives the right
 * panel its loader and listens to the signal bus, init picks the category for a shop type, and a
 * pressed tile arrives over the bus and opens the pop-up. The outer scroll bar is judged again
 * after each load, because the height of the grid depends on the items in it.
 */
#include "game/houses/ui_shop/ui_shop.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/scroll_bar.h"
#include "game/houses/shop_loader.h"
#include "game/houses/ui_map/shop_option.h"
#include "game/houses/ui_shop/store_item_pop.h"
#include "game/interface/item_grid/item_grid_screen.h"
#include "game/interface/item_grid/right_category_items.h"
#include "game/interface/item_grid/touch_scroll_container.h"
#include "game/interface/widget_layout.h"
#include "game/items/category_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"

REGISTER_CLASS(UIShop);

using widget_layout::part;

namespace {
constexpr const char* BAR = "Box/Column/HBoxContainer/ScrollBar";
}

UIShop::UIShop() { set_name(NAME); }

StoreItemPop* UIShop::item_pop() const { return get_node_as<StoreItemPop>("StoreItemPop"); }
RightCategoryItems* UIShop::right_panel() const { return get_node_as<RightCategoryItems>(RIGHT_PANEL); }
ScrollBar* UIShop::scroll_bar() const { return get_node_as<ScrollBar>(BAR); }

// A type outside the four cases, the supermarket's included, gets the supermarket category, so an
// unknown number still opens a shop.
String UIShop::category_of(int64_t shop_type) {
    switch (shop_type) {
        case ShopOption::CLOTH: return "服装";
        case ShopOption::BARBER: return "发型";
        case ShopOption::FURNITURE: return "家具";
        case ShopOption::PET: return "宠物";
        default: return ShopLoader::SUPERMARKET;
    }
}

void UIShop::_ready() {
    if (SignalManager* bus = SignalManager::get()) {
        bus->connect(SignalManager::CHANGED_INVENTORY_VISIBILITY, Callable(this, "_on_texture_button_pressed"));
        bus->connect(SignalManager::SHOP_ITEM_PRESSED, Callable(this, "_on_item_pressed"));
    }
    if (auto* close = get_node_as<BaseButton>("Box/Column/Top/CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_pressed"));
    RightCategoryItems* panel = right_panel();
    if (!panel) return;
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    // Prefers the game's own loader, so the shop works on the same loader object as the rest of
    // the game. Without a running game logic a new one is made, and the panel has a loader either
    // way.
    panel->data_loader = logic && logic->shop_loader.is_valid() ? Ref<ItemLoader>(logic->shop_loader)
                                                                 : Ref<ItemLoader>(Ref<ShopLoader>::make());
    if (ScrollBar* bar = scroll_bar())
        if (TouchScrollContainer* scroll = panel->scroll_container()) {
            // The outer bar is tied to the grid's own vertical bar and stays hidden until
            // judge_scroll_bar has measured the content.
            bar->share(scroll->get_v_scroll_bar());
            bar->hide();
        }
    panel->connect("items_loaded", Callable([this](const Array&) { recheck_scrollbar_visibility(); }, this));
    recheck_scrollbar_visibility();
}

void UIShop::init(int64_t shop_type) {
    show();
    current_shop_type = shop_type;
    if (RightCategoryItems* panel = right_panel()) panel->_on_changed_category(category_of(shop_type));
}

// Works as a toggle: a visible shop is hidden and nothing is loaded. On reopening, the current
// category is loaded again, or the first known category if none was chosen yet.
void UIShop::_on_texture_button_pressed() {
    if (is_visible()) {
        hide();
        return;
    }
    show();
    RightCategoryItems* panel = right_panel();
    if (!panel) return;
    if (!panel->current_category.empty()) {
        panel->_on_changed_category(panel->current_category);
    } else if (CategoryManager* categories = CategoryManager::get()) {
        const auto all = categories->get_all_categories();
        if (!all.empty() && all.front().is_valid()) panel->_on_changed_category(all.front()->id);
    }
}

void UIShop::_on_item_pressed(const Ref<Item>& item) {
    // The bus signal also arrives while the shop or one of its parents is hidden, and a pop-up
    // must not open then.
    if (!is_visible_in_tree()) return;
    if (StoreItemPop* pop = item_pop()) pop->_show(item);
}

// Unlike the toggle, which hides the screen and keeps it for later, closing gives up the node, so
// the next visit needs a new one.
void UIShop::_on_close_pressed() { queue_free(); }

void UIShop::recheck_scrollbar_visibility() { start_task(this, judge_scroll_bar()); }

// Waits a frame so that the grid has been laid out with its new items before it is measured. Panel
// and bar are looked up after the wait, and if either measure or bar is missing the visibility
// stays as it was.
Task UIShop::judge_scroll_bar() {
    co_await next_frame();
    const auto heights = item_grid_screen::grid_heights(right_panel());
    ScrollBar* bar = scroll_bar();
    if (!heights || !bar) co_return;
    bar->set_visible(heights->needs_bar());
}

void UIShop::bind_members(ClassBinder& b) {
    b.property("current_shop_type", &UIShop::current_shop_type, PROPERTY_NONE);
    b.method("init", &UIShop::init);
    b.method("_on_texture_button_pressed", &UIShop::_on_texture_button_pressed);
    b.method("_on_item_pressed", &UIShop::_on_item_pressed);
    b.method("_on_close_pressed", &UIShop::_on_close_pressed);
    b.method("recheck_scrollbar_visibility", &UIShop::recheck_scrollbar_visibility);
}

namespace {

Node* make_ui_shop() {
    auto* root = new UIShop();
    root->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    root->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    item_grid_screen::build(root, 1000, "SHOP_TITLE");
    // The node name has to be "StoreItemPop", since item_pop finds it by that name. If the scene
    // cannot be made, the shop still opens and a pressed tile does nothing.
    if (Node* pop = SceneRegistry::instantiate(StoreItemPop::SCENE)) part(root, pop, "StoreItemPop", root);
    return root;
}

}  // namespace

REGISTER_SCENE(UIShop::SCENE, false, make_ui_shop);
