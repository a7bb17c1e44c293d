/*
 * Turns an item slot into a tile and keeps it in step with the shop's stock. Filling starts from a
 * cleared tile, copies the item's record, and then shows either a shop price or a quantity, chosen
 * by the name of the owning screen, so the owner must be set first. The sold-out look comes from
 * that filling or from the stock signal, and a restock fills the tile again from its kept slot.
 * Child widgets are looked up by name and checked for null, so a tile lacking one of them still
 * works.
 */
#include "game/interface/item_grid/item_control.h"

#include <cmath>

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/panel.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/houses/shop_loader.h"
#include "game/interface/item_grid/rich_text_ghost.h"
#include "game/interface/game_theme.h"
#include "game/interface/item_grid/item_badge.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/signal_manager.h"

using widget_layout::part;

namespace {

// Halves go up, also below zero: 12.5 gives 13 and -2.5 gives -2.
int64_t round_half_up(double v) { return int64_t(std::floor(v + 0.5)); }


}  // namespace

ItemControl::ItemControl() { set_mouse_filter(MOUSE_FILTER_PASS); }

void ItemControl::_ready() {
    if (SignalManager* bus = SignalManager::get()) {
        const Callable handler(this, "_on_shop_stock_changed");
        // The check keeps a single connection if this runs again on the same tile; a second one
        // would handle each stock change twice.
        if (!bus->is_connected(SignalManager::SHOP_STOCK_CHANGED, handler))
            bus->connect(SignalManager::SHOP_STOCK_CHANGED, handler);
    }
}

ItemBadge* ItemControl::badge() const { return widget_layout::unique<ItemBadge>(this, "badge"); }

String ItemControl::label_text() const {
    auto* label = widget_layout::unique<RichTextLabel>(this, "label");
    return label ? label->get_text() : String();
}

// Tiles are reused for other slots, so what the last one left behind, such as the sold-out tint,
// the price and the tooltip, is put back before new content goes in.
void ItemControl::reset() {
    item = Ref<Item>();
    current_item_slot = Ref<ItemSlot>();
    shows_price_ = sold_out_ = false;
    price_ = 0;
    set_modulate(Color(1, 1, 1, 1));
    if (auto* label = widget_layout::unique<RichTextLabel>(this, "label")) label->hide();
    for (const char* part_name : {"coin", "price_strip"})
        if (auto* c = widget_layout::unique<Control>(this, part_name)) c->hide();
    if (auto* icon = widget_layout::unique<TextureRect>(this, "icon")) {
        icon->set_texture(Ref<Texture>());
        icon->set_tooltip_text("");
    }
}

void ItemControl::set_item(const Ref<ItemSlot>& slot) {
    // Runs before the null check, so a null slot leaves the tile without item, icon or label.
    reset();
    if (slot.is_null()) return;
    ItemManager* items = ItemManager::get();
    Ref<Item> record = items ? items->get_item_ref(slot->item_id) : Ref<Item>();
    // Kept even when the item has no record, so that a tap in the inventory can still announce the
    // slot.
    current_item_slot = slot;
    if (record.is_null()) return;  // no record: no icon, price or stacking to show
    item = record->duplicate_item();
    if (auto* icon = widget_layout::unique<TextureRect>(this, "icon")) {
        if (item->icon.is_valid()) icon->set_texture(item->icon->load_texture());
        icon->set_tooltip_text(item->display_name());
    }
    // Missing properties count as a price of 0, which still passes the test below. Any screen not
    // named as the inventory, including no owner at all, takes the price branch; a negative price
    // falls through to the quantity.
    const int64_t list_price = item->properties.is_valid() ? item->properties->price : 0;
    if (list_price >= 0 && screen_name() != INVENTORY_SCREEN) {
        show_shop_price(game_shop_loader(), list_price);
        return;
    }
    // Inventory look: the badge is a shop part and goes away, and an item that does not stack
    // keeps the label hidden by the reset.
    auto* label = widget_layout::unique<RichTextLabel>(this, "label");
    if (ItemBadge* b = badge()) b->hide();
    if (label && item->properties.is_valid() && item->properties->is_stackable) {
        label->set_text(format("%d", slot->quantity));
        label->show();
    }
}

// Uses the day's price where the shop has one for this item, and otherwise the list price with the
// markup, rounded: 100 becomes 120 and gets "Expensive", while 2 becomes 2.4, rounds back to 2 and
// gets "Equal".
void ItemControl::show_shop_price(ShopLoader* shop, int64_t list_price) {
    shows_price_ = true;
    int64_t price = list_price;
    if (shop && shop->daily_prices.has(item->id))
        price = shop->get_fluctuated_price(item->id);
    else
        price = round_half_up(list_price * SHOP_MARKUP);
    price_ = price;
    auto* label = widget_layout::unique<RichTextLabel>(this, "label");
    if (label) label->show();
    for (const char* part_name : {"coin", "price_strip"})
        if (auto* c = widget_layout::unique<Control>(this, part_name)) c->show();
    if (ItemBadge* b = badge()) {
        b->set_badge(price > list_price ? "Expensive" : price == list_price ? "Equal" : "Cheap");
        b->show();
    }
    String text = ShopLoader::generate_price_bbcode(double(price));
    // The discount changes only the text; the stored price and the badge stay with the full one. A
    // price of 120 is passed on together with 120 * 0.85 = 102.
    if (has_discount_perk() && item->sub_category_id == DISCOUNT_TAB)
        text = ShopLoader::generate_discount_price_bbcode(price, round_half_up(price * JOB_DISCOUNT));
    if (label) label->set_text(text);
    // Has to come last, because it replaces the label text and hides the coin, strip and badge
    // that were shown above.
    if (shop && shop->is_sold_out(item->id)) show_sold_out();
}

// The price flag stays set, which lets the stock handler still recognise this tile and bring its
// price back later. The label is not shown here: the price branch has already done that.
void ItemControl::show_sold_out() {
    sold_out_ = true;
    set_modulate(get_theme_color("sold_out", GameTheme::ITEM_TILE));
    if (auto* label = widget_layout::unique<RichTextLabel>(this, "label"))
        label->set_text(format("[b][color=#FF3366]%s[/color][/b]", tr("ITEM_POP_NO_STOCK")));
    for (const char* part_name : {"coin", "price_strip"})
        if (auto* c = widget_layout::unique<Control>(this, part_name)) c->hide();
    if (ItemBadge* b = badge()) b->hide();
}

void ItemControl::on_shop_stock_changed(const String& item_id) {
    // The signal names one item, so tiles that show another item, or no price, ignore it.
    if (!shows_price_ || item.is_null() || item->id != item_id) return;
    ShopLoader* shop = game_shop_loader();
    if (!shop) return;
    // The restock branch passes a fresh reference, not the member itself: set_item takes its
    // argument by reference and clears current_item_slot first, so the member would turn null
    // before it was read.
    if (shop->is_sold_out(item_id))
        show_sold_out();
    else if (sold_out_ && current_item_slot.is_valid())
        set_item(Ref<ItemSlot>(current_item_slot));  // on sale again: its price and press come back
}

String ItemControl::screen_name() const {
    Node* owner = get_owner();
    return owner ? owner->get_name() : String();
}

ShopLoader* ItemControl::game_shop_loader() {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    return logic ? logic->shop_loader.ptr() : nullptr;
}

// Read anew for each price, and any missing link from player to job data means no discount. A job
// change therefore shows on a tile the next time it is filled.
bool ItemControl::has_discount_perk() {
    Player* player = Player::current();
    CurrentJob* job = player ? player->current_job() : nullptr;
    return job && job->current_job_data.is_valid() && job->current_job_data->job_context.has(DISCOUNT_PERK);
}

void ItemControl::_gui_input(const InputEvent& event) {
    if (tap_.ends_tap(*this, event, TAP_THRESHOLD)) tap();
}

// A shop tap carries the tile's own copy of the item and is dropped while the item is sold out or
// has no record. On any other screen the slot itself goes out.
void ItemControl::tap() {
    SignalManager* bus = SignalManager::get();
    if (!bus) return;
    if (screen_name() == SHOP_SCREEN) {
        if (sold_out_ || item.is_null()) return;
        bus->emit(SignalManager::SHOP_ITEM_PRESSED, Variant(item.ptr()));
        return;
    }
    bus->emit(SignalManager::INVENTORY_ITEM_PRESSED, Variant(current_item_slot.ptr()));
}

void ItemControl::_draw(Renderer& renderer) {
    // The order matters: the focus look is drawn over the normal one, and only while the tile has
    // focus.
    for (const char* look : {"normal", "focus"}) {
        if (String(look) == "focus" && !has_focus()) continue;
        if (Ref<StyleBox> style = get_theme_stylebox(look, GameTheme::ITEM_TILE); style.is_valid())
            style->draw(renderer, Rect2(Vector2(), get_size()));
    }
}

void ItemControl::bind_members(ClassBinder& b) {
    b.method("set_item", &ItemControl::set_item);
    b.method("_on_shop_stock_changed", &ItemControl::on_shop_stock_changed);
}

REGISTER_CLASS(ItemControl);

// The names given to the parts are the ones the methods above look up, so a rename has to be made
// in both places. Positions follow from the icon size: with 64 the tile is at least 96 by 108 and
// the price strip spans y 75 to 101.
REGISTER_SCENE(ItemControl::SCENE, false, [] {
    auto* tile = new ItemControl();
    tile->set_name("ItemControl");
    const double icon_size = GameTheme::icon_size(GameTheme::IconSize::LARGE);
    tile->set_custom_minimum_size({icon_size + 32, icon_size + 44});
    auto* icon = part(tile, new TextureRect(), "icon", tile, true);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_position({16, 8});
    icon->set_size({icon_size, icon_size});
    icon->set_mouse_filter(Control::MOUSE_FILTER_PASS);
    auto* badge = part(tile, new ItemBadge(), "badge", tile, true);
    badge->set_position({icon_size + 4, 4});
    badge->set_size({24, 22});
    badge->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    badge->hide();
    const double small = GameTheme::icon_size(GameTheme::IconSize::SMALL) * 0.75;
    // Added before the coin and the label so that both are drawn on top of it.
    auto* strip = part(tile, new Panel(), "price_strip", tile, true);
    strip->set_theme_type_variation(GameTheme::PRICE_STRIP);
    strip->set_position({5, icon_size + 11});
    strip->set_size({icon_size + 22, 26});
    strip->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    strip->hide();
    auto* coin = part(tile, new TextureRect(), "coin", tile, true);
    coin->set_texture(TextureCache::load(Player::GOLD_ICON));
    coin->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    coin->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    coin->set_position({8, icon_size + 14});
    coin->set_size({small, small});
    coin->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    coin->hide();
    auto* label = part(tile, new RichTextLabel(), "label", tile, true);
    // Lets the label's text use the ghost tag.
    label->install_effect(Ref<RichTextGhost>::make());
    label->set_bbcode_enabled(true);
    label->set_position({8 + small + 2, icon_size + 12});
    label->set_size({icon_size + 16 - small, 24});
    label->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    label->hide();
    // The cast makes the lambda return a Node pointer instead of the tile's own type.
    return static_cast<Node*>(tile);
});
