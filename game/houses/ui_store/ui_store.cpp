/*
 * Builds the store panel in code, moves goods between the inventory and the shelf, and sells
 * shelved units to visiting customers. The constructor makes the widgets under fixed names, and
 * the other methods find them again by those names. Goods go from a chosen stack through the price
 * and count checks into a listing card, and the cards on the shelf are then what customers buy
 * from, what is saved and what a restore rebuilds. Each listing exists twice, as a card in the
 * shelf grid and as a slot in items_on_shelf, and both must change together. Goods are not loaded
 * until one frame after _ready, so saved listings that arrive earlier wait for that moment.
 */
#include "game/houses/ui_store/ui_store.h"

#include <algorithm>

#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "game/characters/player.h"
#include "game/houses/house_constants.h"
#include "game/houses/house_manager.h"
#include "game/houses/ui_store/store_goods_card.h"
#include "game/houses/ui_store/store_listing_card.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/crafting/crafting_enums.h"
#include "game/items/item_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/saving/saved_number.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/toast_manager.h"

REGISTER_CLASS(UIStore);

using widget_layout::part;
using widget_layout::unique;

namespace {

// Length of the status button's full turn, in seconds.
constexpr double TURN_SECONDS = 0.3;
// The status button's picture (the theme's font has no turning-arrow sign).
const char* STATUS_PICTURE = "resource/ui_store/icon_switch_status";
// Gold paid on top of the price for a unit of DELICIOUS quality. It is added after the sale is
// agreed, so it plays no part in the buyer's price check.
constexpr int64_t DELICIOUS_BONUS = 5;

// Store type -> title key; other types show no title.
String title_key(const String& store_type) {
    // A store type added elsewhere needs its row here, or its panel shows an empty title.
    static const std::pair<const char*, const char*> TITLES[] = {{"furniture", "STORE_TYPE_FURNITURE_TITLE"},
                                                                 {"grocery", "STORE_TYPE_GROCERY_TITLE"},
                                                                 {"clothing", "STORE_TYPE_CLOTHING_TITLE"},
                                                                 {"food", "STORE_TYPE_FOOD_TITLE"},
                                                                 {"jewelry", "STORE_TYPE_JEWELRY_TITLE"}};
    for (const auto& [type, key] : TITLES)
        if (store_type == type) return key;
    return "";
}

// A field's whole number; 0 when it holds none.
int64_t whole(const String& text) { return Variant(text).to_int(); }

// Text for the refusal log only: bounds 10 and 50 give "[10, 50]", and an upper bound equal to
// NO_LIMIT is written as the infinity sign.
String range_text(const Array& range) {
    const int64_t hi = range.get(1).to_int();
    return format("[%d, %s]", range.get(0).to_int(), hi == HouseConstants::NO_LIMIT ? String("∞") : format("%d", hi));
}

// Collects the children of type T that are not waiting for deletion. queue_free leaves a node
// among its parent's children for a while, so without this filter a card just removed would still
// be counted, sold or saved. The result is a separate list, so callers may free cards while
// walking it. A null parent gives an empty list.
template <typename T>
std::vector<T*> standing_children(Node* parent) {
    std::vector<T*> out;
    if (parent)
        for (Node* child : parent->get_children())
            if (auto* card = object_cast<T>(child); card && !card->is_queued_for_deletion()) out.push_back(card);
    return out;
}

}  // namespace

// The names given to the parts are the keys by which later methods look them up, so a rename has
// to be made in both places. The panel starts hidden.
UIStore::UIStore() {
    set_name("UIStore");
    set_visible(false);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Mouse events stop at the panel instead of reaching the controls behind it.
    set_mouse_filter(MOUSE_FILTER_STOP);
    auto* frame = widget_layout::modal_frame(this, "Frame", this);
    frame->set_custom_minimum_size({1040, 560});
    auto* column = part(frame, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 12);

    auto* header = part(column, new HBoxContainer(), "Header", this);
    header->add_theme_constant_override("separation", 12);
    auto* title = part(header, new Label(), "Title", this, true);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    part(header, new Label(), "StatusLabel", this, true)->set_v_size_flags(SIZE_SHRINK_CENTER);
    auto* status = part(header, new Button(), "StatusButton", this, true);
    status->set_theme_type_variation(GameTheme::ROUND_BUTTON);
    if (TextureCache::exists(STATUS_PICTURE))
        status->set_icon(TextureCache::load(STATUS_PICTURE));
    else
        status->set_text("STORE_SWITCH_STATUS");
    status->set_custom_minimum_size({44, 44});
    // Half of the 44 x 44 minimum size, so that the turn in toggle_business_status goes round the
    // button's centre. Change the two together.
    status->set_pivot_offset({22, 22});
    status->set_tooltip_text("STORE_SWITCH_STATUS");
    part(header, new Button(), "CloseButton", this, true)->set_text("STORE_CLOSE");

    auto* body = part(column, new HBoxContainer(), "Body", this);
    body->add_theme_constant_override("separation", 20);
    body->set_v_size_flags(SIZE_EXPAND_FILL);
    // Both halves of the body have the same structure, so one loop builds them from this table of
    // names. The scroll and bar names are repeated in _ready, and the grid and bar names in
    // _judge_scroll_bars.
    const struct {
        const char* column;
        const char* caption;
        const char* scroll;
        const char* grid;
        const char* bar;
    } grids[] = {{"GoodsColumn", "STORE_GOODS_CAPTION", "GoodsScroll", "GoodsGrid", "GoodsScrollBar"},
                 {"ShelfColumn", "STORE_SHELF_CAPTION", "ShelfScroll", "ShelfGrid", "ShelfScrollBar"}};
    for (const auto& g : grids) {
        auto* side = part(body, new VBoxContainer(), g.column, this, true);
        side->set_h_size_flags(SIZE_EXPAND_FILL);
        side->add_theme_constant_override("separation", 8);
        part(side, new Label(), String(g.column) + "Caption", this)->set_text(g.caption);
        auto* row = part(side, new HBoxContainer(), String(g.column) + "Row", this);
        row->set_v_size_flags(SIZE_EXPAND_FILL);
        auto* scroll = part(row, new ScrollContainer(), g.scroll, this, true);
        scroll->set_h_size_flags(SIZE_EXPAND_FILL);
        scroll->set_custom_minimum_size({0, 300});
        scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
        auto* grid = part(scroll, new GridContainer(), g.grid, this, true);
        // With three columns, the nine cards of CARDS_PER_ROW fill three lines of the grid.
        grid->set_columns(3);
        grid->add_theme_constant_override("h_separation", 8);
        grid->add_theme_constant_override("v_separation", 8);
        part(row, new VScrollBar(), g.bar, this, true);
    }
    // Only the goods side gets the stock count and the entry fields, placed below its grid.
    auto* goods_side = unique<VBoxContainer>(this, "GoodsColumn");
    auto* stock_row = part(goods_side, new HBoxContainer(), "StockRow", this);
    stock_row->add_theme_constant_override("separation", 8);
    part(stock_row, new Label(), "StockCaption", this)->set_text("STORE_STOCK_CAPTION");
    part(stock_row, new Label(), "QuantityLabel", this, true)->set_text("0");
    auto* fields = part(goods_side, new HBoxContainer(), "Fields", this);
    fields->add_theme_constant_override("separation", 8);
    auto* price = part(fields, new LineEdit(), "PriceEdit", this, true);
    price->set_placeholder("STORE_PRICE_PLACEHOLDER");
    price->set_custom_minimum_size({130, 40});
    // Eight characters keep a typed price at 99999999 or less; the four of the count field keep it
    // at 9999 or less.
    price->set_max_length(8);
    // The price stays locked until select_goods unlocks it; clear_selection locks it again.
    price->set_editable(false);
    auto* count = part(fields, new LineEdit(), "CountEdit", this, true);
    count->set_placeholder("STORE_COUNT_PLACEHOLDER");
    count->set_custom_minimum_size({130, 40});
    count->set_max_length(4);
    auto* shelve = part(fields, new Button(), "ShelveButton", this, true);
    shelve->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    shelve->set_text("STORE_LIST_BUTTON");
}

// Has to run before _ready, which reads the flag to decide whether the panel joins the persist
// group. A panel marked later would already be in it.
void UIStore::init_store(const String& type, Node* piece) {
    is_independent_instance = true;
    bound_entity = WeakRef<Node>(piece);
    store_type = type;
    hide();
}

void UIStore::_ready() {
    // An independent panel stays out of the group because its piece carries its data; as a member
    // it would be saved a second time.
    if (!is_independent_instance) add_to_group(SavingManager::PERSIST_GROUP);
    update_status();
    if (auto* close = unique<Button>(this, "CloseButton"))
        close->connect("pressed", Callable([this](const Array&) { hide(); }, this));
    if (auto* status = unique<Button>(this, "StatusButton"))
        status->connect("pressed", Callable([this](const Array&) { toggle_business_status(); }, this));
    if (auto* shelve = unique<Button>(this, "ShelveButton"))
        shelve->connect("pressed", Callable([this](const Array&) { list_current_item(); }, this));
    const std::pair<const char*, const char*> bars[] = {{"GoodsScroll", "GoodsScrollBar"},
                                                        {"ShelfScroll", "ShelfScrollBar"}};
    for (const auto& [scroll_name, bar_name] : bars) {
        auto* scroll = unique<ScrollContainer>(this, scroll_name);
        // The grid is the scroll container's first child because the constructor puts it there
        // before anything else.
        Node* grid = scroll && scroll->get_child_count() > 0 ? scroll->get_child(0) : nullptr;
        if (!scroll) Logger::error("未导入容器-ScrollContainer");
        if (!object_cast<GridContainer>(grid)) Logger::error("未导入容器-GridContainer");
        widget_layout::link_scroll_bar(scroll, unique<ScrollBar>(this, bar_name), grid,
                                       Callable([this](const Array&) { judge_scroll_bars(); }, this));
    }
    // The rest of the start waits a frame, in start_later.
    start_task(this, start_later());
}

// Second half of the start, one frame after _ready. It connects to the customer and inventory
// signals and then fills the panel, from a waiting restore if there is one.
Task UIStore::start_later() {
    co_await next_frame();
    if (!is_independent_instance)
        if (MenuManager* menus = MenuManager::get()) menus->ui_store = WeakRef<Node>(this);
    GameSystem* gs = GameSystem::get();
    if (Node* npcs = gs ? gs->npc_system.get() : nullptr) {
        const Callable visit(this, "on_customer_visit");
        // A second connection would run on_customer_visit twice for one signal and double the
        // chances to sell, hence the test first.
        if (!npcs->is_connected("update_customer_visit", visit)) npcs->connect("update_customer_visit", visit);
    }
    if (ItemManager* items = ItemManager::get()) {
        // Every inventory change rebuilds the goods grid through this connection, which also drops
        // the player's current selection.
        const Callable rebuild(this, "_load_items");
        if (!items->is_connected("item_updated", rebuild)) items->connect("item_updated", rebuild);
    }
    // Must be set before the calls below: _load_items returns at once while it is false, and the
    // restore relies on _load_items too.
    started_ = true;
    // A restore rebuilds the goods itself.
    if (has_pending_load_)
        apply_store_data(pending_store_data_);
    else
        _load_items();
}

void UIStore::_visibility_changed() {
    // Only showing the panel matters. The rebuild then leaves out stacks that have rotted since
    // the grid was last filled.
    if (!is_visible()) return;
    // A restore rebuilds the goods itself.
    if (has_pending_load_)
        apply_store_data(pending_store_data_);
    else
        _load_items();
}

void UIStore::_gui_input(const InputEvent&) {
    // Marks input as handled while the panel is on screen, so that it goes no further.
    if (is_visible_in_tree()) accept_event();
}

// Null when the grid is missing; the callers test for that or pass it on to helpers that accept
// null.
Node* UIStore::goods_grid() const { return unique<Node>(this, "GoodsGrid"); }
Node* UIStore::listing_grid() const { return unique<Node>(this, "ShelfGrid"); }

std::vector<StoreListingCard*> UIStore::listing_cards() const {
    return standing_children<StoreListingCard>(listing_grid());
}

std::vector<StoreGoodsCard*> UIStore::goods_cards() const { return standing_children<StoreGoodsCard>(goods_grid()); }

// ---- goods ---------------------------------------------------------------------------------

void UIStore::_load_items() {
    // _visibility_changed can arrive before start_later has finished its work.
    if (!started_) return;
    widget_layout::free_children(goods_grid());
    if (auto* title = unique<Label>(this, "Title")) title->set_text(title_key(store_type));
    ItemManager* items = ItemManager::get();
    // The type selects the goods by tag: a "grocery" store offers the stacks tagged
    // "store_grocery".
    if (items && goods_grid())
        for (const Ref<ItemSlot>& slot : items->get_item_slots_by_tag("store_" + store_type)) {
            if (items->is_slot_rotten(slot)) continue;
            auto* card = new StoreGoodsCard();
            card->set_goods(items->get_item_ref(slot->item_id), slot);
            card->connect("item_pressed", Callable(
                                              [this](const Array& a) {
                                                  select_goods(object_cast<StoreGoodsCard>(a.get(0).as_object()));
                                              },
                                              this));
            goods_grid()->add_child(card);
        }
    // The card selected before is gone, so the chosen stack goes with it.
    clear_selection();
}

void UIStore::select_goods(StoreGoodsCard* card) {
    if (!card) return;
    // Keeps the stack itself rather than the card, since a rebuild of the grid replaces the cards.
    current_item = card->slot;
    // Walks all the cards so that the one selected before loses its mark.
    for (StoreGoodsCard* other : goods_cards()) other->set_selected(other == card);
    // This label is more than display: list_current_item reads the number back as the upper limit
    // for the count.
    if (auto* label = unique<Label>(this, "QuantityLabel"))
        label->set_text(format("%d", card->slot.is_valid() ? card->slot->quantity : 0));
    if (auto* price = unique<LineEdit>(this, "PriceEdit")) price->set_editable(true);
}

void UIStore::clear_selection() {
    // Leaves the stock label and the typed count alone; the null stack is what makes
    // list_current_item refuse.
    current_item = Ref<ItemSlot>();
    for (StoreGoodsCard* card : goods_cards()) card->set_selected(false);
    if (auto* price = unique<LineEdit>(this, "PriceEdit")) price->set_editable(false);
}

void UIStore::show_first_goods_card(const String& item_id, bool shown) {
    // Only the first card with the id changes, even when several stacks share it. The next rebuild
    // of the grid replaces the cards and this setting with them.
    for (StoreGoodsCard* card : goods_cards())
        if (card->slot.is_valid() && card->slot->item_id == item_id) {
            card->set_visible(shown);
            return;
        }
}

// ---- listing -------------------------------------------------------------------------------

void UIStore::refuse_listing(const char* message, const char* log_line) const {
    // The log line is passed as an argument, not as the format, so a percent sign in it would be
    // printed as it stands.
    Logger::warn("%s", log_line);
    if (ToastManager* toasts = ToastManager::get()) toasts->show_info(message, 2.0, ToastManager::TOP);
}

// All checks come before the first change, so a refusal leaves the inventory, the shelf and the
// typed fields as they were. Only then are the units taken from the stack, the listing added, the
// form cleared and the game saved, in that order.
bool UIStore::list_current_item() {
    auto* price_edit = unique<LineEdit>(this, "PriceEdit");
    auto* count_edit = unique<LineEdit>(this, "CountEdit");
    auto* stock = unique<Label>(this, "QuantityLabel");
    // An empty field, a missing field or text without a number reads as 0 and is refused by the
    // first check.
    const int64_t price = price_edit ? whole(price_edit->get_text()) : 0;
    const int64_t count = count_edit ? whole(count_edit->get_text()) : 0;
    ItemManager* items = ItemManager::get();
    if (price <= 0 || count <= 0) {
        refuse_listing("STORE_PRICE_QUANTITY_NOT_SET", "未设置上架价格和数量");
        return false;
    }
    // The count may equal the stock shown: with 12 in the label, 12 passes and 13 is refused.
    if (count > (stock ? whole(stock->get_text()) : 0)) {
        refuse_listing("STORE_STOCK_NOT_ENOUGH", "库存数量不足");
        return false;
    }
    // Counts standing cards only, so a listing withdrawn a moment ago has already freed its place.
    // With eight standing, a ninth is refused.
    if (int(listing_cards().size()) >= MAX_LISTINGS) {
        refuse_listing("STORE_LISTING_MAX", "已达到最大上架数量(8个)");
        return false;
    }
    // The stock label keeps its number after the selection is cleared, so a count can pass the
    // stock check with no goods chosen. This stops it before current_item is used below.
    if (current_item.is_null()) {
        refuse_listing("STORE_SELECT_FIRST", "请先选择一个物品");
        return false;
    }
    // The grid leaves out rotten stacks when it is built, but a stack can rot while its card is on
    // display.
    if (items && items->is_slot_rotten(current_item)) {
        refuse_listing("食物已腐烂，无法上架（未本地化）", "食物已腐烂，无法上架");
        return false;
    }
    // One listing per item id: a second stack of the same item is refused even if its custom
    // properties differ.
    for (StoreListingCard* card : listing_cards())
        if (card->slot.is_valid() && card->slot->item_id == current_item->item_id) {
            refuse_listing("STORE_LIST_ALREADY", "该物品已上架");
            return false;
        }
    // Taking units out can lead to item_updated, and the rebuild that follows clears current_item.
    // This reference keeps the stack at hand for the listing made below.
    const Ref<ItemSlot> source = current_item;
    // The units leave the inventory before the listing exists. If the removal fails, nothing is
    // listed, so no unit can be in both places.
    if (!items || !items->force_remove_item_slot(source, count)) {
        if (ToastManager* toasts = ToastManager::get())
            toasts->show_error("库存状态已变化，无法上架", 2.0, ToastManager::CENTER);
        Logger::error("库存扣除失败");
        return false;
    }
    // The shelf keeps a stack of its own: the source's id and properties, the listed count.
    Ref<ItemSlot> listed = Ref<ItemSlot>::make(source->item_id, count, -1, source->custom_properties.duplicate(true));
    add_listing(listed, count, price);
    clear_selection();
    if (price_edit) price_edit->clear();
    if (count_edit) count_edit->clear();
    // Saved at once, so that the save holds both the reduced stack and the new listing.
    save_store_data();
    return true;
}

// The one way onto the shelf, used for new listings and for restored ones. It does not touch the
// inventory or save; the callers see to that.
StoreListingCard* UIStore::add_listing(const Ref<ItemSlot>& slot, int64_t quantity, int64_t price) {
    ItemManager* items = ItemManager::get();
    auto* card = new StoreListingCard();
    card->setup(slot, items ? items->get_item_ref(slot->item_id) : Ref<Item>(), quantity, price);
    card->connect("remove_requested",
                  Callable([this](const Array& a) { withdraw(object_cast<StoreListingCard>(a.get(0).as_object())); },
                           this));
    if (Node* grid = listing_grid()) grid->add_child(card);
    // remove_listing looks this entry up by the card's slot, so the array and the card must hold
    // the same object.
    items_on_shelf.push_back(Variant(slot));
    return card;
}

// Takes the listing out of both records. Deletion is deferred, so the card may still be used by
// the caller, which matters when the call comes from the card's own close signal.
void UIStore::remove_listing(StoreListingCard* card) {
    items_on_shelf.erase(Variant(card->slot));
    card->queue_free();
}

void UIStore::withdraw(StoreListingCard* card) {
    // A second press before the card is really deleted ends here; otherwise its units would be
    // given back twice.
    if (!card || card->is_queued_for_deletion() || card->slot.is_null()) return;
    // Returns the units still for sale, by the card's count and not the slot's, with a copy of the
    // properties.
    if (ItemManager* items = ItemManager::get())
        (void)items->add_item(card->slot->item_id, card->get_quantity(), card->slot->custom_properties.duplicate(true));
    const String id = card->slot->item_id;
    remove_listing(card);
    // A restore hides the goods card of a listed item; with the listing gone it is shown again.
    show_first_goods_card(id, true);
    save_store_data();
}

// Empties the whole shelf without saving, unlike withdraw, so a caller that needs the result
// stored has to save it.
void UIStore::reclaim_shelf_items_to_inventory() {
    ItemManager* items = ItemManager::get();
    for (StoreListingCard* card : listing_cards()) {
        if (card->slot.is_valid() && card->get_quantity() > 0 && items)
            (void)items->add_item(card->slot->item_id, card->get_quantity(),
                                  card->slot->custom_properties.duplicate(true));
        card->queue_free();
    }
    // The cards are all going, so the array is replaced once instead of erased entry by entry.
    items_on_shelf = Array();
}

void UIStore::save_store_data() const {
    if (SavingManager* saving = SavingManager::get()) saving->save_game();
}

// ---- open and closed ----------------------------------------------------------------------------

void UIStore::toggle_business_status() {
    business_status = !business_status;
    update_status();
    if (auto* button = unique<Button>(this, "StatusButton")) {
        Ref<Tween> turn = create_tween(this);
        // One full turn, 2 pi radians.
        turn->tween_property(button, "rotation", 6.283185307179586, TURN_SECONDS)
            .set_trans(Tween::TRANS_CUBIC)
            .set_ease(Tween::EASE_IN);
        // Puts the angle back to 0 after the turn. Left at 2 pi, the next press would animate from
        // 2 pi to 2 pi and show no movement. The weak reference covers a button deleted before the
        // turn ends.
        turn->tween_callback(Callable(
            [b = WeakRef<Button>(button)](const Array&) {
                if (Button* rest = b.get()) rest->set_rotation(0.0);
            },
            this));
    }
}

void UIStore::update_status() {
    if (auto* label = unique<Label>(this, "StatusLabel"))
        label->set_text(business_status ? "STORE_BUSINESS_NOW_OPEN" : "STORE_BUSINESS_NOW_CLOSED");
}

// ---- customers -----------------------------------------------------------------------------

double UIStore::get_actual_selling_probability() const {
    Player* player = Player::current();
    // Without a player the reputation counts as 50.
    const double r = player ? player->current_reputation() : 50.0;
    // The modifier runs from 0.45 at reputation 0 to 2.79 at 100. With the base chance 0.3,
    // reputation 50 gives 0.3 x 1.62 = 0.486, reputation 0 gives 0.135, and 100 gives 0.837, which
    // is cut to 0.8.
    const double m = 0.45 + (r / 100.0) * 2.34;
    double chance = std::clamp(probability_of_selling * m, 0.1, 0.8);
    if (player)
        if (const Variant* boost = player->current_job_context().getptr("store_sales_boost")) {
            // Added after the first limit, so a job can lift the chance past 0.8: a boost of 0.2
            // turns 0.8 into 0.95, not 1.0. A negative boost stops at 0.1.
            chance = std::clamp(chance + boost->to_float(), 0.1, 0.95);
            Logger::info("工作效果触发-商铺销量提升: +%.2f", boost->to_float());
        }
    Logger::info("售卖概率: %.2f (名誉: %.0f, 修正: %.2f)", chance, r, m);
    return chance;
}

void UIStore::on_customer_visit(int64_t t) {
    if (!business_status) {
        Logger::info("商店已暂停营业");
        return;
    }
    // Each visit passes two gates, the chance and then the price check, and a visit that fails
    // either is used up. A t of 0 or less does nothing.
    for (int64_t visit = 0; visit < t; ++visit) {
        // Collected anew for each visit, because the sale before may have removed a card.
        std::vector<StoreListingCard*> offered;
        for (StoreListingCard* card : listing_cards())
            if (card->get_quantity() > 0) offered.push_back(card);
        if (offered.empty()) {
            Logger::info("商品为空");
            // Nothing refills the shelf during the loop, so the remaining visits are dropped too.
            return;
        }
        // Both ends of the range can be drawn, hence the size minus one as the last index. Every
        // listing is equally likely, whatever its count.
        StoreListingCard* card = offered[size_t(Random::randi_range(0, int64_t(offered.size()) - 1))];
        // The draw is compared with the chance: at 0.486, a draw of 0.3 goes on to the price check
        // and one of 0.6 ends the visit.
        if (Random::randf() >= get_actual_selling_probability()) {
            Logger::info("顾客购买失败");
            continue;
        }
        String reason;
        if (!validate_sale(card, &reason)) {
            Logger::info("顾客拒绝购买: %s", reason);
            continue;
        }
        erase_item_node(card);
    }
}

bool UIStore::validate_sale(StoreListingCard* card, String* reason) const {
    ItemManager* items = ItemManager::get();
    // Stays null when the manager, the card, its slot or the item is missing. Past the null check
    // below, items and card can therefore be used without further tests.
    Ref<Item> item = items && card && card->slot.is_valid() ? items->get_item_ref(card->slot->item_id) : Ref<Item>();
    auto refuse = [reason](const String& why) {
        if (reason) *reason = why;
        return false;
    };
    if (item.is_null() || item->properties.is_null()) return refuse("物品不存在或属性无效");
    if (items->is_slot_rotten(card->slot)) return refuse("食物已腐烂，无法售卖");
    const int64_t price = card->get_price();
    // An item without a sell range has no buyer's price: nothing reaches it.
    const ItemProperties& p = *item->properties;
    // Asked once and kept, so the comparison and the logged refusal use the same number. The -1
    // lies below any price the shelf accepts, which starts at 1, so such goods are refused.
    const int64_t buyer = p.min_sell_price < 0 && p.max_sell_price < 0 ? -1 : p.get_effective_sell_price();
    HouseManager* houses = HouseManager::get();
    const Dictionary ranges = houses ? houses->get_current_house_price_range() : Dictionary();
    // A store type without an entry skips the range test.
    if (const Variant* range = ranges.getptr(store_type)) {
        const Array r = range->as_array();
        // Both bounds are allowed: with 10 and 50, prices 10 and 50 pass while 9 and 51 are
        // refused.
        if (price < r.get(0).to_int() || price > r.get(1).to_int())
            return refuse(format("定价不合理，玩家定价 %d 不在当前房型价格区间 %s 内", price, range_text(r)));
    }
    // Also without a range for the store type: the buyer pays no more than the price drawn.
    if (price > buyer) return refuse(format("定价不合理，玩家定价 %d 大于波动价格 %d", price, buyer));
    return true;
}

void UIStore::erase_item_node(StoreListingCard* card) {
    // Checks only that the card can still be sold from. Whether the buyer accepts the price is for
    // validate_sale, which on_customer_visit calls first.
    if (!card || card->is_queued_for_deletion() || card->slot.is_null()) return;
    ItemManager* items = ItemManager::get();
    Ref<Item> item = items ? items->get_item_ref(card->slot->item_id) : Ref<Item>();
    const int64_t price = card->get_price();
    Logger::info("NPC花费 %s 在[ %s ]购买了 %s × %d", format("%d", price), store_type,
                 item.is_valid() ? item->display_name() : card->slot->item_id, int64_t(1));
    Player* player = Player::current();
    const Dictionary perks = player ? player->current_job_context() : Dictionary();
    // At most one job bonus applies, the one matching the store's type; other types get none.
    int64_t job_bonus = 0;
    if (store_type == "jewelry" && perks.has("jewelry_store_bonus"))
        job_bonus = perks.get("jewelry_store_bonus").to_int();
    else if (store_type == "grocery" && perks.has("grocery_store_bonus"))
        job_bonus = perks.get("grocery_store_bonus").to_int();
    // Goods without a quality property read as -1.
    const int64_t quality_bonus =
        card->slot->custom_properties.get("quality", -1).to_int() == CraftingEnums::DELICIOUS ? DELICIOUS_BONUS : 0;
    // For example, a price of 20 with a job bonus of 3 and DELICIOUS quality pays 20 + 3 + 5 = 28.
    const int64_t income = price + job_bonus + quality_bonus;
    if (income > 0 && player) {
        player->add_gold(income);
        if (job_bonus) Logger::info("工作效果触发-小店铺额外收入: +%d", job_bonus);
        if (quality_bonus) Logger::info("美味食物额外收入: +%d", quality_bonus);
    }
    // While units remain, only the card's count drops and no save is made. Selling the last unit
    // removes the listing and saves.
    if (card->get_quantity() > 1) {
        card->set_quantity(card->get_quantity() - 1);
        return;
    }
    remove_listing(card);
    save_store_data();
}

// ---- saving ----------------------------------------------------------------------------------

Dictionary UIStore::get_save_data() const {
    Array shelf, entries;
    for (const Variant& slot : items_on_shelf)
        if (auto* s = variant_as<ItemSlot>(slot)) {
            Dictionary d = s->to_dict();
            // A deep copy, so later changes to the live slot do not reach the saved data.
            d["custom_properties"] = s->custom_properties.duplicate(true);
            shelf.push_back(d);
        }
    // These entries are what load_save_data reads. The quantity comes from the card because sales
    // lower the count there.
    for (StoreListingCard* card : listing_cards())
        if (card->slot.is_valid())
            entries.push_back(Dictionary{{"item_id", card->slot->item_id},
                                         {"custom_properties", card->slot->custom_properties.duplicate(true)},
                                         {"quantity", card->get_quantity()},
                                         {"price", card->get_price()}});
    // A path exists only inside the tree, so a detached panel writes an empty one.
    return Dictionary{{"self", is_inside_tree() ? get_path().str() : String()},
                      {"store_type", store_type},
                      {"business_status", business_status},
                      {"items_on_shelf", shelf},
                      {"store_data", entries}};
}

void UIStore::load_save_data(const Dictionary& data) {
    store_type = data.get("store_type", DEFAULT_STORE_TYPE).to_string();
    business_status = data.get("business_status", true).to_bool();
    update_status();
    // A save without this key counts as an empty list and so clears the shelf.
    const Variant entries = data.get("store_data", Array());
    // Listings of another type leave the shelf as it stands; the load keeps the slot's copy.
    if (!SavingManager::expect_type(entries, Variant::ARRAY, is_inside_tree() ? get_path().str() : String("UIStore"),
                                    "store_data"))
        return;
    // Kept first and applied second, so that a panel not yet started finds the entries when
    // start_later or _visibility_changed looks for them.
    pending_store_data_ = entries.as_array();
    has_pending_load_ = true;
    if (started_) apply_store_data(pending_store_data_);
}

// Replaces the shelf with the saved listings; units on the old cards are not returned to the
// inventory. The entries are taken by value because callers pass pending_store_data_, which is
// reset here before the loop reads them.
void UIStore::apply_store_data(Array entries) {
    has_pending_load_ = false;
    pending_store_data_ = Array();
    for (StoreListingCard* card : listing_cards()) card->queue_free();
    items_on_shelf = Array();
    ItemManager* items = ItemManager::get();
    // Has to come before the loop, which hides goods cards that this call creates.
    _load_items();
    for (const Variant& entry : entries) {
        if (!entry.is_dict()) continue;
        const Dictionary e = entry.as_dict();
        const String id = e.get("item_id", "").to_string();
        int64_t quantity = 0, price = 0;
        const String where = "UIStore.store_data " + id;
        // An entry needs a known item and a quantity and price from 1 to MAX_AMOUNT. A missing
        // number defaults to 0 and fails that range, so the entry is dropped while the others
        // still load.
        if (id.empty() || !items || items->get_item_ref(id).is_null() ||
            !SavedNumber::read_whole(e.get("quantity", 0), 1, int64_t(SavedNumber::MAX_AMOUNT), quantity, where,
                                     "quantity") ||
            !SavedNumber::read_whole(e.get("price", 0), 1, int64_t(SavedNumber::MAX_AMOUNT), price, where, "price")) {
            Logger::warn("[UIStore] saved listing dropped: %s", JSON::stringify(entry));
            continue;
        }
        // Properties of the wrong type do not cost the listing; it is restored with none.
        const Variant props = e.get("custom_properties", Dictionary());
        add_listing(Ref<ItemSlot>::make(id, quantity, -1, props.is_dict() ? props.as_dict().duplicate(true) : Dictionary()),
                    quantity, price);
        show_first_goods_card(id, false);
    }
}

void UIStore::judge_scroll_bars() {
    // Several changes in a row lead to a single recount: the flag holds back further requests
    // until the deferred call has run.
    if (scroll_judge_pending_) return;
    scroll_judge_pending_ = true;
    call_deferred("_judge_scroll_bars");
}

// Signals and deferred calls reach _load_items, on_customer_visit and _judge_scroll_bars by these
// strings, so a changed name must also be changed where it is used.
void UIStore::bind_members(ClassBinder& b) {
    b.property("probability_of_selling", &UIStore::probability_of_selling);
    b.property("store_type", &UIStore::store_type);
    b.property("business_status", &UIStore::business_status);
    b.property("is_independent_instance", &UIStore::is_independent_instance, PROPERTY_NONE);
    b.method_v("init_store", [](Object* o, const Array& a) {
        static_cast<UIStore*>(o)->init_store(a.get(0).to_string(), variant_as<Node>(a.get(1)));
        return Variant();
    });
    b.method("_load_items", &UIStore::_load_items);
    b.method("reclaim_shelf_items_to_inventory", &UIStore::reclaim_shelf_items_to_inventory);
    b.method("get_actual_selling_probability", &UIStore::get_actual_selling_probability);
    b.method("on_customer_visit", &UIStore::on_customer_visit);
    b.method("save_store_data", &UIStore::save_store_data);
    b.method("toggle_business_status", &UIStore::toggle_business_status);
    b.method("get_save_data", &UIStore::get_save_data);
    b.method("load_save_data", &UIStore::load_save_data);
    b.method_v("_judge_scroll_bars", [](Object* o, const Array&) {
        auto* self = static_cast<UIStore*>(o);
        // Cleared first, so that a change from here on can queue a new recount.
        self->scroll_judge_pending_ = false;
        const std::pair<const char*, const char*> bars[] = {{"GoodsGrid", "GoodsScrollBar"},
                                                            {"ShelfGrid", "ShelfScrollBar"}};
        for (const auto& [grid_name, bar_name] : bars) {
            Node* grid = unique<Node>(self, grid_name);
            // Counts every child, hidden cards and cards awaiting deletion included.
            const int64_t cards = grid ? int64_t(grid->get_child_count()) : 0;
            // Rounds the number of groups of nine up and shows the bar from the second one: 9
            // cards give 17 / 9 = 1 and no bar, 10 give 18 / 9 = 2 and a bar, 0 give 0.
            if (auto* bar = unique<ScrollBar>(self, bar_name))
                bar->set_visible((cards + CARDS_PER_ROW - 1) / CARDS_PER_ROW > 1);
        }
        return Variant();
    });
}

// The scene is made by the constructor, so its layout is changed there.
REGISTER_SCENE(UIStore::SCENE, true, [] { return static_cast<Node*>(new UIStore()); });
