/*
 * Runs the sale of a house from display to announcement. _show stores the item and the price to
 * pay, and the buy handler later charges exactly those stored values, so _show has to come before
 * a purchase. When the purchase succeeds, hand_out gives the extras, the pop-up hides and
 * HOUSE_PURCHASED carries the house's id to the listeners. The builder at the end makes the nodes
 * that the base class finds by path.
 */
#include "game/houses/ui_shop/store_pop.h"

#include "engine/core/translation.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/base_button.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/texture_rect.h"
#include "game/houses/room_background_map.h"
#include "game/houses/ui_shop/store_item_pop.h"
#include "game/houses/ui_shop/store_pop_layout.h"
#include "game/interface/item_pop_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(StorePop);

namespace {
constexpr const char* INFO = "Box/Row/Info";
}

// With a null item the pop-up still opens, but its parts keep what they showed before, and the buy
// handler returns early because item is null.
void StorePop::_show(const Ref<Item>& shown, bool owned) {
    show();
    is_showing = true;
    item = shown;
    if (item.is_null()) return;
    // Must be set before show_item_parts, which prints it. With the job discount a price of 999
    // gives 849.15, so 849 is shown and charged; an item without properties costs 0.
    actual_price = StoreItemPop::job_discounted(item->properties.is_valid() ? item->properties->price : 0);
    show_item_parts(owned);
    if (auto* desc = get_node_as<Label>(String(INFO) + "/DescriptionLabel")) desc->set_text(item->description());
}

void StorePop::_on_buy_button_pressed() {
    ItemManager* items = ItemManager::get();
    if (item.is_null() || !items) return;
    if (!items->purchase_item_with_toast(item->id, 1, actual_price)) return;
    const String id = item->id;
    // Virtual, so StorePopHouse can add its step. It runs before the announcement, so listeners
    // find the extras already handed out.
    hand_out();
    hide();
    is_showing = false;
    if (SignalManager* bus = SignalManager::get()) bus->emit(SignalManager::HOUSE_PURCHASED, id);
}

void StorePop::hand_out() {
    give_universal_wallpaper();
    give_bundled_items();
}

void StorePop::give_universal_wallpaper() const {
    ItemManager* items = ItemManager::get();
    if (!items || item->category_id != HOUSE_CATEGORY) return;
    if (!RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.has(item->id)) return;
    // The lookup ignores slot properties, so one wallpaper in the inventory is enough to stop a
    // second gift when another house is bought.
    if (items->get_item_slot_without_properties(DEFAULT_UNIVERSAL_WALLPAPER_ID).is_valid()) return;
    items->add_item(DEFAULT_UNIVERSAL_WALLPAPER_ID, 1);
    Logger::info("房型赠品: 获得 %s x %d", String(DEFAULT_UNIVERSAL_WALLPAPER_ID), int64_t(1));
}

void StorePop::give_bundled_items() const {
    ItemManager* items = ItemManager::get();
    if (!items || item->properties.is_null()) return;
    const Variant bundled = item->properties->custom_data.get(BUNDLED_ITEMS, Variant());
    if (!bundled.is_array() || bundled.as_array().empty()) return;
    // Entries that are not dictionaries, have no item_id or have a quantity below 1 are skipped. A
    // missing quantity counts as 1, so an entry with just an item_id gives one unit.
    for (const Variant& entry : bundled.as_array()) {
        if (!entry.is_dict()) continue;
        const Dictionary d = entry.as_dict();
        const String id = d.get("item_id", String()).to_string();
        const int64_t quantity = d.get("quantity", int64_t(1)).to_int();
        if (id.empty() || quantity <= 0) continue;
        items->add_item(id, quantity);
        Logger::info("房型赠品: 获得 %s x %d", id, quantity);
    }
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success(tr("HOUSE_FURNITURE_GET"), 2.0);
}

void StorePop::bind_members(ClassBinder&) {}

namespace {

Node* make_store_pop() {
    auto* pop = new StorePop();
    item_pop_layout::Parts parts = item_pop_layout::build(pop);
    parts.effect->hide();
    store_pop_layout::add_price_and_buy(pop, parts.info, false);
    pop->hide();
    return pop;
}

}  // namespace

REGISTER_SCENE(StorePop::SCENE, false, make_store_pop);
