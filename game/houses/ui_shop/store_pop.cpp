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

BaseButton* StorePop::buy_button() const { return get_node_as<BaseButton>(String(INFO) + "/Buttons/BuyButton"); }
BaseButton* StorePop::preview_button() const { return get_node_as<BaseButton>("Box/Row/Left/PreviewButton"); }
Label* StorePop::price_label() const { return get_node_as<Label>(String(INFO) + "/PriceRow/PriceLabel"); }
TextureRect* StorePop::picture() const { return get_node_as<TextureRect>("Box/Row/Left/Picture"); }

void StorePop::_ready() {
    BasePopUp::_ready();
    if (BaseButton* buy = buy_button()) buy->connect("pressed", Callable(this, "_on_buy_button_pressed"));
    if (BaseButton* preview = preview_button()) {
        preview->connect("pressed", Callable(this, "_on_preview_button_pressed"));
        preview->hide();
    }
}

void StorePop::_gui_input(const InputEvent& event) { close_on_left_press(event); }

void StorePop::_show(const Ref<Item>& shown, bool owned) {
    show();
    is_showing = true;
    item = shown;
    if (item.is_null()) return;
    if (BaseButton* preview = preview_button()) preview->set_visible(item->category_id == StoreItemPop::HOUSE_CATEGORY);
    if (TextureRect* pic = picture()) {
        pic->set_texture(StoreItemPop::picture_of(item));
        pic->set_scale({1, 1});
    }
    actual_price = StoreItemPop::job_discounted(item->properties.is_valid() ? item->properties->price : 0);
    if (Label* p = price_label()) p->set_text(owned ? tr("ITEM_STORE_POP_OWNED") : format("%d", actual_price));
    if (BaseButton* buy = buy_button()) buy->set_disabled(owned);
    if (auto* name = get_node_as<Label>(String(INFO) + "/NameLabel")) {
        name->set_text(item->display_name());
        name->set_tooltip_text(item->display_name());
    }
    if (auto* desc = get_node_as<Label>(String(INFO) + "/DescriptionLabel")) desc->set_text(item->description());
}

void StorePop::_on_buy_button_pressed() {
    ItemManager* items = ItemManager::get();
    if (item.is_null() || !items) return;
    if (!items->purchase_item_with_toast(item->id, 1, actual_price)) return;
    const String id = item->id;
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
    if (!items || item->category_id != StoreItemPop::HOUSE_CATEGORY) return;
    if (!RoomBackgroundMap::EXCLUSIVE_ROOM_MAP.has(item->id)) return;
    if (items->get_item_slot_without_properties(DEFAULT_UNIVERSAL_WALLPAPER_ID).is_valid()) return;
    items->add_item(DEFAULT_UNIVERSAL_WALLPAPER_ID, 1);
    Logger::info("房型赠品: 获得 %s x %d", String(DEFAULT_UNIVERSAL_WALLPAPER_ID), int64_t(1));
}

void StorePop::give_bundled_items() const {
    ItemManager* items = ItemManager::get();
    if (!items || item->properties.is_null()) return;
    const Variant bundled = item->properties->custom_data.get(BUNDLED_ITEMS, Variant());
    if (!bundled.is_array() || bundled.as_array().empty()) return;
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

void StorePop::_on_preview_button_pressed() { item_pop_layout::flip_away(this, preview_button()); }

void StorePop::_show_preview_picture() {
    item_pop_layout::flip_back(this, picture(), StoreItemPop::interior_picture_of(item));
}

void StorePop::bind_members(ClassBinder& b) {
    b.property("actual_price", &StorePop::actual_price, PROPERTY_NONE);
    b.method("_show", &StorePop::_show);
    b.method("_on_buy_button_pressed", &StorePop::_on_buy_button_pressed);
    b.method("_on_preview_button_pressed", &StorePop::_on_preview_button_pressed);
    b.method("_show_preview_picture", &StorePop::_show_preview_picture);
}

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
