/*
 * Offers two goods at randomly scaled prices and sells a chosen number of one of them. update_ui1
 * fills both offers and shows the panel, select makes one the current item, and set_buy_amount is
 * the single path by which the count changes, so the total follows it each time. confirm charges
 * that stored total, hands over the goods and closes the panel for good. The constructor names the
 * widgets and the other methods find them by those names, skipping one that is absent.
 */
#include "game/careers/travel/waybill_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/button_group.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/player.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"

REGISTER_CLASS(WaybillPanel);

using widget_layout::part;
using widget_layout::unique;

namespace {

// An empty path or a missing file gives a null texture, which clears the widget it is set on.
Ref<Texture> picture(const String& path) {
    return !path.empty() && TextureCache::exists(path) ? TextureCache::load(path) : Ref<Texture>();
}

Ref<Texture> item_picture(const Ref<Item>& item) {
    if (item.is_null()) return Ref<Texture>();
    // The item's icon comes first; if it is unset or loads nothing, the image path is tried
    // instead.
    if (item->icon.is_valid())
        if (Ref<Texture> icon = item->icon->load_texture(); icon.is_valid()) return icon;
    return picture(item->image);
}

// Puts the one-based number into a widget name: index 0 with "item%d_texture" gives
// "item1_texture". The constructor and the lookups share it, so their names agree.
String n(int index, const char* pattern) { return format(pattern, int64_t(index + 1)); }

void message(const String& key) {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(key, nullptr, "", "");
}

}  // namespace

WaybillPanel::WaybillPanel() {
    set_name("WaybillPanel");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // The panel covers the whole screen and stops the mouse, so nothing beneath it can be clicked
    // while it is shown.
    set_mouse_filter(MOUSE_FILTER_STOP);
    auto* card = widget_layout::modal_frame(this, "Card", this);
    auto* column = part(card, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 12);
    auto* header = part(column, new HBoxContainer(), "Header", this);
    auto* title = part(header, new Label(), "Title", this);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_text("WAYBILL_TITLE");
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* close = part(header, new CloseOwnerParentButton(), "CloseButton", this);
    close->free_owner = true;
    close->set_text("WAYBILL_CLOSE");

    auto* offers = part(column, new HBoxContainer(), "Offers", this);
    offers->add_theme_constant_override("separation", 16);
    // Both offer buttons share the group, so at most one is pressed at a time.
    Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    for (int i = 0; i < 2; ++i) {
        auto* offer = part(offers, new PanelContainer(), n(i, "Offer%d"), this);
        offer->set_theme_type_variation(GameTheme::CARD);
        auto* box = part(offer, new VBoxContainer(), "Box", this);
        box->add_theme_constant_override("separation", 6);
        auto* image = part(box, new TextureRect(), n(i, "item%d_texture"), this, true);
        image->set_custom_minimum_size({96, 96});
        image->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        image->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
        auto* price_row = part(box, new HBoxContainer(), "PriceRow", this);
        auto* trend = part(price_row, new TextureRect(), n(i, "price_weight_icon%d"), this, true);
        trend->set_custom_minimum_size({32, 32});
        trend->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        trend->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
        auto* price = part(price_row, new Label(), n(i, "item%d_price_label"), this, true);
        price->set_theme_type_variation(GameTheme::ACCENT_TEXT);
        auto* toggle = part(box, new Button(), n(i, "item_%d_button"), this, true);
        toggle->set_toggle_mode(true);
        toggle->set_button_group(group);
        toggle->set_custom_minimum_size({200, 44});
    }

    auto* chosen_row = part(column, new HBoxContainer(), "ChosenRow", this);
    chosen_row->add_theme_constant_override("separation", 8);
    auto* chosen = part(chosen_row, new TextureRect(), "current_item_texture", this, true);
    chosen->set_custom_minimum_size({56, 56});
    chosen->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    chosen->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    part(chosen_row, new Button(), "negative_button", this, true)->set_text("-1");
    auto* field = part(chosen_row, new LineEdit(), "amount_edit", this, true);
    field->set_custom_minimum_size({110, 40});
    // Limits typing to six characters; the real upper bound is max_buy_amount, applied in
    // set_buy_amount.
    field->set_max_length(6);
    part(chosen_row, new Button(), "positive_button", this, true)->set_text("+1");
    part(chosen_row, new Label(), "AmountCaption", this)->set_text("WAYBILL_AMOUNT");
    part(chosen_row, new Label(), "buy_amount_label", this, true);

    auto* total_row = part(column, new HBoxContainer(), "TotalRow", this);
    total_row->add_theme_constant_override("separation", 8);
    part(total_row, new Label(), "TotalCaption", this)->set_text("WAYBILL_TOTAL");
    part(total_row, new Label(), "total_cost_label", this, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* buy = part(column, new Button(), "confirm_button", this, true);
    buy->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    buy->set_text("WAYBILL_BUY");
}

// Connects the widgets, resets the count and hides the panel. update_ui1 must come after this, or
// the hide below would undo its show.
void WaybillPanel::_ready() {
    for (int i = 0; i < 2; ++i)
        if (auto* toggle = unique<Button>(this, n(i, "item_%d_button")))
            toggle->connect("toggled", Callable([this, i](const Array& a) {
                                // Choosing one offer releases the other, which also emits
                                // "toggled"; only the button that went down may select.
                                if (a.get(0).to_bool()) select(i);
                            },
                                                this));
    if (auto* minus = unique<Button>(this, "negative_button"))
        minus->connect("pressed", Callable([this](const Array&) { change_amount(-1); }, this));
    if (auto* plus = unique<Button>(this, "positive_button"))
        plus->connect("pressed", Callable([this](const Array&) { change_amount(1); }, this));
    if (auto* field = unique<LineEdit>(this, "amount_edit"))
        field->connect("text_changed", Callable(this, "_on_amount_text_changed"));
    if (auto* buy = unique<Button>(this, "confirm_button"))
        buy->connect("pressed", Callable([this](const Array&) { confirm(); }, this));
    // Writes the starting "0" into the field, the count label and the total.
    set_buy_amount(0);
    hide();
}

// The unit price is rounded to whole gold before it is multiplied by the count, so the total
// matches the price on display. A price of 33 at scale 0.9 gives 29.7, so 30, and four pieces cost
// 120, not 119. An item without properties costs 0.
int64_t WaybillPanel::unit_price(const Ref<Item>& item, double scale) {
    const int64_t price = item.is_valid() && item->properties.is_valid() ? item->properties->price : 0;
    return int64_t(std::llround(double(price) * scale));
}

void WaybillPanel::offer(int index, const String& item_id, double scale) {
    // Keeps the index at 0 or 1, so that 2 means the first offer again.
    index &= 1;
    ItemManager* inventory = ItemManager::get();
    // An empty id or an absent ItemManager gives a null item, which is shown below as an empty
    // offer.
    Ref<Item> item = inventory && !item_id.empty() ? inventory->get_item_ref(item_id) : Ref<Item>();
    (index == 0 ? item1 : item2) = item;
    (index == 0 ? item1_price_scale : item2_price_scale) = scale;
    auto* image = unique<TextureRect>(this, n(index, "item%d_texture"));
    auto* trend = unique<TextureRect>(this, n(index, "price_weight_icon%d"));
    auto* price = unique<Label>(this, n(index, "item%d_price_label"));
    auto* toggle = unique<Button>(this, n(index, "item_%d_button"));
    if (toggle) {
        // Released without a signal, so refilling an offer does not run the "toggled" handler.
        toggle->set_pressed_no_signal(false);
        toggle->set_disabled(item.is_null());
        toggle->set_text(item.is_valid() ? item->display_name() : String("WAYBILL_NO_OFFER"));
    }
    // An empty offer has its picture, trend mark and price cleared, so nothing remains from the
    // goods shown before.
    if (item.is_null()) {
        if (image) image->set_texture(Ref<Texture>());
        if (trend) trend->set_texture(Ref<Texture>());
        if (price) price->set_text("");
        return;
    }
    // The mark compares the scale with the normal price: 0.8 gives "lt", 1.2 gives "gt", and
    // exactly 1.0 gives "eq". It is the key into price_weight_dict, where a missing entry leaves
    // the trend icon blank.
    const char* mark = scale < 1.0 ? "lt" : scale > 1.0 ? "gt" : "eq";
    if (image) image->set_texture(item_picture(item));
    if (trend) trend->set_texture(picture(price_weight_dict.get(mark, "").to_string()));
    if (price) price->set_text(format("%d", unit_price(item, scale)));
}

void WaybillPanel::update_ui1(const String& first_item, const String& second_item) {
    // The old choice is dropped before the count is reset, so the player has to pick one of the
    // new offers before buying.
    current_item = Ref<Item>();
    current_price_scale = 1.0;
    if (auto* chosen = unique<TextureRect>(this, "current_item_texture")) chosen->set_texture(Ref<Texture>());
    set_buy_amount(0);
    // Each offer draws its own scale, so one can be cheap while the other is dear. The scale is
    // stored by offer and stays fixed until the next call.
    offer(0, first_item, Random::randf_range(MIN_SCALE, MAX_SCALE));
    offer(1, second_item, Random::randf_range(MIN_SCALE, MAX_SCALE));
    show();
}

void WaybillPanel::select(int index) {
    index &= 1;
    Ref<Item> item = index == 0 ? item1 : item2;
    // Selecting an empty offer changes nothing: the earlier choice, its count and its total stay.
    if (item.is_null()) return;
    current_item = item;
    current_price_scale = index == 0 ? item1_price_scale : item2_price_scale;
    // When select is called from code the button is not yet down; setting it without a signal
    // keeps this from calling select again.
    if (auto* toggle = unique<Button>(this, n(index, "item_%d_button"))) toggle->set_pressed_no_signal(true);
    if (auto* chosen = unique<TextureRect>(this, "current_item_texture")) chosen->set_texture(item_picture(item));
    // Comes after the item and scale are set, because it computes the total from them. The count
    // starts over with each choice.
    set_buy_amount(0);
}

// Takes any number and brings it into 0 .. max_buy_amount: -1 becomes 0, and a count above the
// maximum becomes the maximum. max_buy_amount must not be negative, as std::clamp needs its lower
// bound not to exceed the upper one.
void WaybillPanel::set_buy_amount(int64_t amount) {
    buy_amount_ = std::clamp<int64_t>(amount, 0, max_buy_amount);
    const String text = format("%d", buy_amount_);
    if (auto* field = unique<LineEdit>(this, "amount_edit")) {
        field->set_text(text);
        // The text has just been replaced, so the caret is put at its end and the player can go on
        // typing.
        field->set_caret_column(int(text.size()));
    }
    if (auto* label = unique<Label>(this, "buy_amount_label")) label->set_text(text);
    // The total is the shown unit price times the count.
    set_total_cost(current_item.is_valid() ? buy_amount_ * unit_price(current_item, current_price_scale) : 0);
}

// Stores the total along with showing it, since confirm charges the stored number and does not
// calculate it again.
void WaybillPanel::set_total_cost(int64_t total) {
    total_cost_ = total;
    if (auto* label = unique<Label>(this, "total_cost_label")) label->set_text(format("%d", total_cost_));
}

// Typed text takes the same path as the buttons, so a number out of range is corrected in the
// field as it is typed.
void WaybillPanel::on_amount_text_changed(const String& text) { set_buy_amount(Variant(text).to_int()); }

// Stepping below 0 or above the maximum has no effect, because set_buy_amount clamps the sum.
void WaybillPanel::change_amount(int64_t delta) { set_buy_amount(buy_amount_ + delta); }

// Returns true when the purchase goes through. Both refusals show a message, leave gold and goods
// untouched and keep the panel open. A chosen item with count 0 passes: nothing is charged or
// added, and the panel closes.
bool WaybillPanel::confirm() {
    if (current_item.is_null()) {
        message(WarningText::no_item_selected);
        return false;
    }
    Player* player = Player::current();
    // Gold equal to the total is enough. An absent player gets the same message as one with too
    // little gold.
    if (!player || player->current_gold() < total_cost_) {
        message(WarningText::not_enough_money_text);
        return false;
    }
    if (total_cost_ != 0) player->add_gold(-total_cost_);
    if (buy_amount_ > 0)
        if (ItemManager* inventory = ItemManager::get()) (void)inventory->add_item(current_item->id, buy_amount_);
    delayed_close();
    return true;
}

// Hides the panel at once and frees it later. closing_ is set before the task starts and is not
// reset, so repeated calls start one timer and the panel is freed once.
void WaybillPanel::delayed_close() {
    hide();
    if (closing_) return;
    closing_ = true;
    start_task(this, free_later());
}

Task WaybillPanel::free_later() {
    // queue_free runs only after the delay, so the node still exists, hidden, while confirm
    // returns to the signal that called it.
    co_await seconds(CLOSE_DELAY);
    queue_free();
}

void WaybillPanel::bind_members(ClassBinder& b) {
    b.property("max_buy_amount", &WaybillPanel::max_buy_amount);
    b.property("price_weight_dict", &WaybillPanel::price_weight_dict);
    b.method("update_ui1", &WaybillPanel::update_ui1);
    b.method("select", &WaybillPanel::select);
    b.method("set_buy_amount", &WaybillPanel::set_buy_amount);
    b.method("change_amount", &WaybillPanel::change_amount);
    // Bound with the leading underscore because _ready connects "text_changed" to this name; the
    // other signals there use lambdas and need no binding.
    b.method("_on_amount_text_changed", &WaybillPanel::on_amount_text_changed);
    b.method("confirm", &WaybillPanel::confirm);
    b.method("delayed_close", &WaybillPanel::delayed_close);
}

REGISTER_SCENE(WaybillPanel::SCENE, false, [] { return static_cast<Node*>(new WaybillPanel()); });
