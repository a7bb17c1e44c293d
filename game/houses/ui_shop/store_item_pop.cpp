/*
 * Fills the shop's item pop-up and carries out the purchase. _show works on a duplicate of the
 * item, settles the price and keeps it in actual_price; the buy handler later charges that stored
 * price without working it out again, so what was settled on opening is what is paid. Labels and
 * the badge are found by path, and one that is absent is skipped.
 */
#include "game/houses/ui_shop/store_item_pop.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/room_background_map.h"
#include "game/houses/shop_loader.h"
#include "game/houses/ui_shop/store_pop_layout.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_badge.h"
#include "game/interface/item_grid/item_control.h"
#include "game/interface/item_pop_layout.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(StoreItemPop);

using widget_layout::part;

namespace {
constexpr const char* INFO = "Box/Row/Info";
}

ItemBadge* StoreItemPop::price_badge() const { return get_node_as<ItemBadge>(String(INFO) + "/PriceRow/Badge"); }

// Rounds down to a whole price, and returns the price unchanged when the perk is absent.
int64_t StoreItemPop::job_discounted(int64_t price) {
    return ItemControl::has_discount_perk() ? int64_t(std::floor(double(price) * JOB_DISCOUNT)) : price;
}

// The pop-up is shown before the item is checked, so a null item leaves it open with its old
// texts, and the buy handler then does nothing.
void StoreItemPop::_show(const Ref<Item>& shown, bool owned) {
    show();
    is_showing = true;
    item = shown.is_valid() ? shown->duplicate_item() : Ref<Item>();
    if (item.is_null()) return;
    // Read before the markup overwrites the price in properties, because the badge compares
    // against this unraised value. An item without properties counts as 0.
    const int64_t base = item->properties.is_valid() ? item->properties->price : 0;
    const int64_t raised = int64_t(std::round(double(base) * SHOP_MARKUP));
    if (item->properties.is_valid()) item->properties->price = raised;
    ShopLoader* shop = ItemControl::game_shop_loader();
    // A daily price replaces the marked-up one; without a shop or an entry for this item the
    // markup stands. The job discount is applied after that choice, so it lowers either.
    int64_t price = shop && shop->daily_prices.has(item->id) ? shop->get_fluctuated_price(item->id) : raised;
    if (item->sub_category_id == ItemControl::DISCOUNT_TAB) price = job_discounted(price);
    actual_price = price;
    // Compares the final price with the base: for a base of 100, 101 is "Expensive", 100 is
    // "Equal" and 99 is "Cheap".
    if (ItemBadge* badge = price_badge()) badge->set_badge(price > base ? "Expensive" : price == base ? "Equal" : "Cheap");
    if (auto* use = get_node_as<Label>(String(INFO) + "/UseLabel")) {
        const bool consumed = item->properties.is_valid() && item->properties->use_consume;
        use->set_text(consumed ? "ITEM_POP_ONCE" : "ITEM_POP_CONT");
    }
    show_item_parts(owned);
    if (auto* desc = get_node_as<Label>(String(INFO) + "/DescriptionLabel")) {
        desc->set_text(item->description());
        desc->set_tooltip_text(item->description());
    }
    if (auto* effect = get_node_as<RichTextLabel>(String(INFO) + "/EffectLabel")) {
        // The line is named, so an item without an effect reads "Effect: /", not a lone "/".
        const String text = item->effect();
        effect->set_text(tr(EFFECT_CAPTION) + " " + (text.empty() ? String("/") : text));
        // The tooltip gets the bare text, so it stays empty when the line shows "/".
        effect->set_tooltip_text(text);
    }
}

void StoreItemPop::_on_buy_button_pressed() {
    if (item.is_null()) return;
    ShopLoader* shop = ItemControl::game_shop_loader();
    // The unit is taken from stock before paying, so an item that has run out is never charged.
    // Without a shop loader there is no stock to check and the purchase goes ahead.
    if (shop && !shop->consume_stock(item->id)) {
        if (ToastManager* toasts = ToastManager::get())
            toasts->show_toast(tr("ITEM_POP_NO_STOCK"), 2.0, ToastManager::BOTTOM, ToastManager::INFO);
        return;
    }
    ItemManager* items = ItemManager::get();
    // A missing item manager counts as a refused purchase, so the unit goes back in that case too.
    const bool bought = items && items->purchase_item_with_toast(item->id, 1, actual_price);
    // A refused purchase gives the unit back, quietly.
    if (!bought && shop) shop->return_stock(item->id);
}

void StoreItemPop::bind_members(ClassBinder&) {}

namespace {

// UseLabel is added before the price and buy parts, so it stands above them in the column; its
// text stays blank until _show fills it.
Node* make_store_item_pop() {
    auto* pop = new StoreItemPop();
    item_pop_layout::Parts parts = item_pop_layout::build(pop);
    VBoxContainer* info = parts.info;
    auto* use = part(info, new Label(), "UseLabel", pop);
    use->set_theme_type_variation(GameTheme::CAPTION);
    store_pop_layout::add_price_and_buy(pop, info, true);
    return pop;
}

}  // namespace

REGISTER_SCENE(StoreItemPop::SCENE, false, make_store_item_pop);
