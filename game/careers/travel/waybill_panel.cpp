#include "game/careers/travel/waybill_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/core/translation.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/spin_box.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_panel.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(WaybillPanel);

namespace {
constexpr double MIN_FACTOR = 0.8, MAX_FACTOR = 1.2;
const char* const OFFER_PATHS[2] = {"Center/Card/Column/Offers/Offer0", "Center/Card/Column/Offers/Offer1"};
}  // namespace

WaybillPanel::WaybillPanel() {
    set_name("WaybillPanel");
    set_visible(false);
    build();
}

void WaybillPanel::build() {
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* card = widget_layout::modal_frame(this, "Card", nullptr);
    auto* column = card->create_child<VBoxContainer>("Column");
    column->add_theme_constant_override("separation", 12);
    auto* title = column->create_child<Label>("Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_text("WAYBILL_TITLE");
    auto* offers = column->create_child<HBoxContainer>("Offers");
    offers->add_theme_constant_override("separation", 16);
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    for (int i = 0; i < 2; ++i) {
        auto* offer = offers->create_child<Button>(String("Offer") + std::to_string(i));
        offer->set_theme_type_variation(GameTheme::CARD);
        offer->set_toggle_mode(true);
        offer->set_button_group(group);
        offer->set_custom_minimum_size({220, 120});
        offer->connect("pressed", Callable([this, i](const Array&) { select(i); }, this));
    }
    auto* amount_row = column->create_child<HBoxContainer>("AmountRow");
    amount_row->create_child<Label>("AmountLabel")->set_text("WAYBILL_AMOUNT");
    auto* amount = amount_row->create_child<SpinBox>("Amount");
    amount->set_min(0);
    amount->set_max(double(MAX_AMOUNT));
    amount->set_step(1);
    amount->set_value_no_signal(double(amount_));
    amount->connect("value_changed",
                    Callable([this](const Array& a) { set_amount(int64_t(a.get(0).to_float())); }, this));
    column->create_child<Label>("Total")->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* buttons = column->create_child<HBoxContainer>("Buttons");
    auto* buy = buttons->create_child<Button>("BuyButton");
    buy->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    buy->set_text("WAYBILL_BUY");
    buy->connect("pressed", Callable([this](const Array&) { confirm(); }, this));
    auto* close = buttons->create_child<Button>("CloseButton");
    close->set_text("WAYBILL_CLOSE");
    close->connect("pressed", Callable([this](const Array&) { queue_free(); }, this));
}

void WaybillPanel::update_ui1(const String& first_item, const String& second_item) {
    ItemManager* inventory = ItemManager::get();
    const String ids[2] = {first_item, second_item};
    for (int i = 0; i < 2; ++i) {
        items_[i] = ids[i];
        Ref<Item> item = inventory ? inventory->get_item_ref(ids[i]) : Ref<Item>();
        list_prices_[i] = item && item->properties ? item->properties->price : 0;
        prices_[i] = int64_t(std::llround(double(list_prices_[i]) * Random::randf_range(MIN_FACTOR, MAX_FACTOR)));
        if (auto* offer = get_node_as<Button>(OFFER_PATHS[i]); offer && item && item->icon)
            offer->set_icon(item->icon->load_texture());
    }
    selected_ = -1;
    refresh();
    set_visible(true);
}

void WaybillPanel::select(int index) {
    selected_ = index & 1;
    refresh();
}

void WaybillPanel::set_amount(int64_t amount) {
    amount_ = std::clamp<int64_t>(amount, 0, MAX_AMOUNT);
    refresh();
}

bool WaybillPanel::confirm() {
    if (selected_ < 0) {
        warn(WarningText::no_item_selected);
        return false;
    }
    Player* player = Player::current();
    const int64_t total = prices_[selected_] * amount_;
    if (!player || player->current_gold() < total) {
        warn(WarningText::not_enough_money_text);
        return false;
    }
    player->add_gold(-total);
    if (ItemManager* inventory = ItemManager::get()) inventory->add_item(items_[selected_], amount_);
    if (ToastManager* toasts = ToastManager::get()) toasts->show_success("WAYBILL_BOUGHT");
    if (auto* buy = get_node_as<Button>("Center/Card/Column/Buttons/BuyButton")) buy->set_disabled(true);
    start_task(this, close_later());
    return true;
}

Task WaybillPanel::close_later() {
    co_await seconds(CLOSE_DELAY);
    queue_free();
}

void WaybillPanel::warn(const String& key) const {
    MenuManager* menu = MenuManager::get();
    if (auto* panel = menu ? dynamic_cast<WarningPanel*>(menu->warning_panel.get()) : nullptr) {
        panel->show_warning(key);
        return;
    }
    if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(key);
}

void WaybillPanel::refresh() {
    ItemManager* inventory = ItemManager::get();
    for (int i = 0; i < 2; ++i) {
        auto* offer = get_node_as<Button>(OFFER_PATHS[i]);
        if (!offer) continue;
        Ref<Item> item = inventory && !items_[i].empty() ? inventory->get_item_ref(items_[i]) : Ref<Item>();
        const char* mark = prices_[i] < list_prices_[i]   ? "WAYBILL_CHEAPER"
                           : prices_[i] > list_prices_[i] ? "WAYBILL_DEARER"
                                                          : "WAYBILL_EQUAL";
        offer->set_text(format("%s · %d %s", item ? item->display_name() : items_[i], prices_[i], tr(mark)));
        offer->set_pressed_no_signal(selected_ == i);
    }
    if (auto* total = get_node_as<Label>("Center/Card/Column/Total"))
        total->set_text(selected_ < 0 ? tr("WAYBILL_PICK_ONE")
                                      : format("%s %d", tr("WAYBILL_TOTAL"), prices_[selected_] * amount_));
}

void WaybillPanel::bind_members(ClassBinder& b) {
    b.method("update_ui1", &WaybillPanel::update_ui1);
    b.method("select", &WaybillPanel::select);
    b.method("set_amount", &WaybillPanel::set_amount);
    b.method("confirm", &WaybillPanel::confirm);
}

REGISTER_SCENE(WaybillPanel::SCENE, false, [] { return static_cast<Node*>(new WaybillPanel()); });
