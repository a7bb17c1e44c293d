/*
 * Lets the player turn carried items of one material tag into invested value for a company, up to
 * a cap. Item slots are merged into priced entries, shown as a tile grid; a picked tile and a
 * quantity form a payload, which confirming removes from the item store and announces through a
 * signal. Selection is held as an entry key and the quantity is bounded by the limit of that
 * entry, so entries must be built before either is set. Changes to the items, the selection or the
 * invested value run back through the same redraw methods. The two scenes the code needs are built
 * and registered at the end.
 */
#include "game/careers/company/raw_material_panel.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/translation.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/margin_container.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/progress_bar.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/careers/company/company_page_layout.h"
#include "game/characters/player.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/services/toast_manager.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(RawMaterialPanel);

namespace {

// Left out of the group key, so stacks that differ just in these values share one entry and one
// tile.
const char* const SPOILAGE_KEYS[] = {"spoilage_elapsed_seconds", "spoilage_created_at"};

// Reads a configured amount and lifts negatives to zero: -5 becomes 0, 40 stays 40.
int64_t whole(const Variant& v) { return std::max<int64_t>(0, v.to_int()); }

// An empty entry yields a null reference, which lets the right pane call this without a selection
// and then clear its icon.
Ref<Item> entry_item(const Dictionary& entry) { return Ref<Item>(entry.get("item", Variant())); }

// Tests just for the presence of the perk key in the job context, not its value. Without a player
// the normal price applies.
bool has_raw_material_perk() {
    Player* player = Player::current();
    return player && player->current_job_context().has(RawMaterialPanel::RAW_MATERIAL_PERK);
}

}  // namespace

RawMaterialPanel::RawMaterialPanel() { set_name("raw_materials"); }

// The panel starts hidden and appears through open_panel. Signals are connected by method name, so
// each handler named here must also be bound in bind_members; a control that is not found is
// skipped.
void RawMaterialPanel::_ready() {
    hide();
    auto on = [this](const char* name, const char* signal, const char* method) {
        if (Node* n = unique<Node>(this, name)) n->connect(signal, Callable(this, method));
    };
    on("MinusButton", "pressed", "_on_minus_pressed");
    on("PlusButton", "pressed", "_on_plus_pressed");
    on("MaxButton", "pressed", "_on_max_pressed");
    on("ConfirmButton", "pressed", "_on_confirm_pressed");
    on("CloseButton", "pressed", "close_panel");
    on("QuantityEdit", "text_changed", "_on_quantity_text_changed");
    // Keeps the grid and the quantity limit in step with the item store when stock changes
    // elsewhere.
    if (ItemManager* items = ItemManager::get()) items->connect("item_updated", Callable(this, "_on_items_changed"));
    rebuild();
}

// ---------------------------------------------------------------------------------------------
// Opening

void RawMaterialPanel::open_panel(const Dictionary& config) {
    // The tag is stored without a refresh, because the rebuild started at the end of this method
    // reads it anyway. Keys absent from the config leave the present settings, including the last
    // selection, as they are.
    if (config.has("material")) set_material_tag(config.get("material").to_string(), false);
    if (config.get("clear_selection", false).to_bool()) {
        selected_key_ = String();
        quantity_ = 0;
    }
    if (config.has("invested_total_value")) invested_total_value = whole(config.get("invested_total_value"));
    if (config.has("max_invested_total_value"))
        max_invested_total_value = whole(config.get("max_invested_total_value"));
    show();
    // The work that depends on entries is put off by a frame. The task takes its own copy of the
    // config, since the caller's dictionary may be gone when it resumes.
    start_task(this, rebuild_next_frame(config));
}

Task RawMaterialPanel::rebuild_next_frame(Dictionary config) {
    co_await next_frame();
    rebuild();
    // Selecting has to follow the rebuild because it searches the fresh entries. A requested item
    // without a quantity starts at 1, still subject to the limit.
    if (config.has("selected_item_id"))
        select_item(config.get("selected_item_id").to_string(), config.get("quantity", 1).to_int(),
                    config.get("custom_properties", Dictionary()).as_dict());
}

void RawMaterialPanel::close_panel() {
    hide();
    emit("panel_closed");
}

void RawMaterialPanel::refresh_panel() {
    // Outside the tree nothing is redrawn; _ready does a rebuild of its own, so a tag set earlier
    // is picked up there.
    if (is_inside_tree()) rebuild();
}

void RawMaterialPanel::set_material_tag(const String& tag, bool auto_refresh) {
    // An empty tag counts as "no change" and keeps the previous filter.
    if (tag.empty()) return;
    material_tag = tag;
    if (auto_refresh) refresh_panel();
}

void RawMaterialPanel::_on_items_changed() { rebuild(); }

// ---------------------------------------------------------------------------------------------
// Entries

String RawMaterialPanel::group_key(const String& item_id, const Dictionary& custom_properties) {
    // Items without custom properties are keyed by their plain id. Others get the id, a bar and
    // the remaining pairs, so the same item with different properties stays on separate tiles.
    if (custom_properties.empty()) return item_id;
    std::vector<String> pairs;
    for (const auto& [key, value] : custom_properties) {
        const String k = key.to_string();
        if (std::any_of(std::begin(SPOILAGE_KEYS), std::end(SPOILAGE_KEYS), [&k](const char* s) { return k == s; }))
            continue;
        pairs.push_back(k + "=" + value.to_string());
    }
    // Sorting makes the key independent of the dictionary's order: b=2 and a=1 on item "ore" give
    // "ore|a=1,b=2" whichever was stored first.
    std::sort(pairs.begin(), pairs.end());
    String joined;
    for (const String& p : pairs) joined += (joined.empty() ? "" : ",") + p;
    return item_id + "|" + joined;
}

void RawMaterialPanel::build_entries() {
    // Starts from an empty list, so without an item manager the panel shows no entries rather than
    // stale ones.
    entries_ = Array();
    ItemManager* items = ItemManager::get();
    if (!items) return;
    const bool perk = has_raw_material_perk();
    // Maps a group key to its position in the list. These positions hold only while the list is
    // unsorted, which is why sorting waits until the merging is done.
    std::map<String, size_t> by_key;
    std::vector<Dictionary> list;
    for (const Ref<ItemSlot>& slot : items->get_item_slots_by_tag(material_tag)) {
        Ref<Item> item = items->get_item_ref(slot->item_id);
        // Slots whose item cannot be resolved and rotten slots are passed over, so neither adds to
        // the quantity on offer. Later code relies on this and uses an entry's item without a null
        // check.
        if (item.is_null() || items->is_slot_rotten(slot)) continue;
        const String key = group_key(slot->item_id, slot->custom_properties);
        // A further slot with a known key just adds its amount: slots of 4 and 3 become one entry
        // of 7.
        if (auto it = by_key.find(key); it != by_key.end()) {
            Dictionary& entry = list[it->second];
            entry["quantity"] = entry.get("quantity").to_int() + slot->quantity;
            continue;
        }
        // The price is fixed per entry at build time, perk included, so a job change shows up at
        // the next rebuild. An item without properties is priced at 0.
        const int64_t price = item->properties.is_valid() ? unit_price(item->properties->price, perk) : 0;
        by_key[key] = list.size();
        list.push_back(Dictionary{{"key", key},
                                  {"item_id", slot->item_id},
                                  {"item", Variant(item)},
                                  {"quantity", slot->quantity},
                                  {"custom_properties", slot->custom_properties.duplicate(true)},
                                  {"unit_price", price}});
    }
    // Orders by the item's sort order, then by display name. Being stable, it leaves full ties,
    // such as one item with differing properties, in slot order, so tiles do not swap places
    // between rebuilds.
    std::stable_sort(list.begin(), list.end(), [](const Dictionary& a, const Dictionary& b) {
        Ref<Item> x = entry_item(a), y = entry_item(b);
        if (x->sort_order != y->sort_order) return x->sort_order < y->sort_order;
        return x->display_name() < y->display_name();
    });
    for (Dictionary& entry : list) entries_.push_back(entry);
}

// Hands out a deep copy, so callers can change the result without disturbing the entries behind
// the tiles.
Array RawMaterialPanel::get_entries() const { return entries_.duplicate(true); }

// Looks the selection up by key instead of position, so it survives a rebuild that reorders the
// entries. Returns an empty dictionary when nothing is selected or the key has gone.
Dictionary RawMaterialPanel::selected_entry() const {
    if (selected_key_.empty()) return Dictionary();
    for (const Variant& e : entries_)
        if (e.as_dict().get("key").to_string() == selected_key_) return e.as_dict();
    return Dictionary();
}

// ---------------------------------------------------------------------------------------------
// Quantity

int64_t RawMaterialPanel::unit_price(int64_t market_price, bool with_perk) {
    // A little headroom so that 5 x 1.2 reads as 6, not 5.
    return int64_t(std::floor(double(market_price) * (with_perk ? 1.2 : 1.0) + 1e-9));
}

// The smaller of what is held and what still fits under the cap, rounded down to whole units. With
// 10 held at price 6, 80 invested and a cap of 100, 20 / 6 allows 3. A price of 0 uses up no room,
// so only the stock limits it; testing that first also prevents a division by zero.
int64_t RawMaterialPanel::max_quantity(int64_t held, int64_t unit_price, int64_t invested, int64_t cap) {
    if (unit_price <= 0) return held;
    if (invested >= cap) return 0;
    return std::min(held, (cap - invested) / unit_price);
}

int64_t RawMaterialPanel::get_max_quantity() const {
    const Dictionary entry = selected_entry();
    if (entry.empty()) return 0;
    return max_quantity(entry.get("quantity").to_int(), entry.get("unit_price").to_int(), invested_total_value,
                        max_invested_total_value);
}

void RawMaterialPanel::set_quantity(int64_t quantity) {
    // Requests from the buttons, the text field and select_item are all bounded here, so callers
    // may overshoot: asking for 8 with a limit of 3 gives 3, and -1 gives 0. Without a selection
    // the limit is 0.
    quantity_ = std::clamp<int64_t>(quantity, 0, get_max_quantity());
    update_right_pane();
}

bool RawMaterialPanel::select_item(const String& item_id, int64_t quantity, const Dictionary& custom_properties) {
    for (const Variant& e : entries_) {
        const Dictionary& entry = e.as_dict();
        if (entry.get("item_id").to_string() != item_id) continue;
        if (entry.get("custom_properties").as_dict() != custom_properties) continue;
        // The key must be set before the quantity, because the limit is computed from the selected
        // entry.
        selected_key_ = entry.get("key").to_string();
        set_quantity(quantity);
        update_buttons();
        return true;
    }
    // No match drops the earlier selection as well, so the pane never keeps showing an item other
    // than the one asked for.
    selected_key_ = String();
    quantity_ = 0;
    update_buttons();
    update_right_pane();
    return false;
}

Dictionary RawMaterialPanel::get_selected_payload() const {
    const Dictionary entry = selected_entry();
    // An empty result means there is nothing to invest, either for lack of a selection or because
    // the quantity is 0. Otherwise 3 units at price 6 carry a total of 18.
    if (entry.empty() || quantity_ <= 0) return Dictionary();
    const int64_t price = entry.get("unit_price").to_int();
    return Dictionary{{"item_id", entry.get("item_id")},
                      {"quantity", quantity_},
                      {"unit_price", price},
                      {"total_price", price * quantity_},
                      {"custom_properties", entry.get("custom_properties").as_dict().duplicate(true)}};
}

void RawMaterialPanel::_on_item_pressed(int64_t index) {
    // The index was bound when the tile was created, while the entries may have shrunk since, so
    // it is checked before use.
    if (index < 0 || size_t(index) >= entries_.size()) return;
    const int64_t previous = quantity_;
    selected_key_ = entries_[size_t(index)].as_dict().get("key").to_string();
    // Carries the quantity over to the new item, with at least 1: 0 becomes 1 and 5 stays 5, then
    // the new item's limit applies. With the cap already reached the result is still 0.
    set_quantity(std::max<int64_t>(1, previous));
    update_buttons();
}

// No bounds check is needed in these three handlers; stepping below 0 or past the limit is cut
// back by set_quantity.
void RawMaterialPanel::_on_minus_pressed() { set_quantity(quantity_ - 1); }
void RawMaterialPanel::_on_plus_pressed() { set_quantity(quantity_ + 1); }
void RawMaterialPanel::_on_max_pressed() { set_quantity(get_max_quantity()); }

void RawMaterialPanel::_on_quantity_text_changed(const String& text) {
    // Skips the change made by update_right_pane itself, which would otherwise re-enter
    // set_quantity in the middle of a redraw.
    if (writing_quantity_) return;
    // Keeps just the digits, so "1a2" reads as 12 and text without digits as 0. Up to 15 digits
    // fit a 64-bit integer, so the conversion cannot overflow.
    String digits;
    for (char c : text)
        if (c >= '0' && c <= '9') digits.push_back(c);
    // Long runs of digits stand for "as many as possible".
    const int64_t typed = digits.empty() ? 0 : digits.size() > 15 ? INT64_MAX / 2 : std::stoll(digits);
    set_quantity(typed);
}

// ---------------------------------------------------------------------------------------------
// Confirm

void RawMaterialPanel::_on_confirm_pressed() {
    // Confirms in a fixed order: check the payload, check the cap, remove the items, then raise
    // the invested value and announce it. Each failure returns before the invested value changes.
    ToastManager* toasts = ToastManager::get();
    const Dictionary payload = get_selected_payload();
    if (payload.empty()) {
        if (toasts) toasts->show_warning("RAW_MATERIAL_SELECT_TIP");
        return;
    }
    const int64_t total = payload.get("total_price").to_int();
    // The quantity was bounded when it was set, but the invested value and the cap are bound
    // properties that can change afterwards. With 90 invested and a cap of 100, a total of 18 is
    // refused.
    if (invested_total_value + total > max_invested_total_value) {
        if (toasts) toasts->show_warning("RAW_MATERIAL_OVER_MAX_VALUE");
        return;
    }
    const String item_id = payload.get("item_id").to_string();
    const int64_t quantity = payload.get("quantity").to_int();
    // Fetched before the removal, since an item update can trigger a rebuild that drops the
    // selection; the success message still needs the name.
    Ref<Item> item = entry_item(selected_entry());
    ItemManager* items = ItemManager::get();
    // Removal comes before crediting, so value is added only when the store reports success.
    if (!items || !items->force_remove_item(item_id, quantity, payload.get("custom_properties").as_dict())) {
        if (toasts) toasts->show_error("RAW_MATERIAL_STATE_CHANGED");
        return;
    }
    // Raised before the signal, so listeners reading the panel see the new sum. The signal itself
    // carries the total of this one confirmation, not the running sum.
    invested_total_value += total;
    emit("materials_confirmed", Array{payload}, total);
    if (toasts)
        toasts->show_success(tr("RAW_MATERIAL_ALREADY_ADDED") + " " + (item.is_valid() ? item->display_name() : item_id) +
                             " x " + Variant(quantity).to_string());
    // Both the remaining stock and the room under the cap have changed, so the entries, the limit
    // and the displays are worked out again.
    rebuild();
}

// ---------------------------------------------------------------------------------------------
// Showing

void RawMaterialPanel::rebuild() {
    build_entries();
    // Once the selected group is used up or filtered out, its key matches no entry, and the
    // quantity must not pass to another item.
    if (selected_entry().empty()) {
        selected_key_ = String();
        quantity_ = 0;
    }
    // Bounds the quantity directly rather than through set_quantity, so the right pane is drawn
    // once, after the tiles. If 5 were chosen and 2 remain, it drops to 2.
    quantity_ = std::clamp<int64_t>(quantity_, 0, get_max_quantity());
    update_buttons();
    update_right_pane();
}

// Returns the tiles in child order, which update_buttons matches one to one with the entries.
std::vector<Button*> RawMaterialPanel::item_buttons() const {
    std::vector<Button*> out;
    if (Node* grid = unique<Node>(this, "ItemGrid"))
        for (Node* child : grid->get_children())
            if (auto* b = object_cast<Button>(child)) out.push_back(b);
    return out;
}

void RawMaterialPanel::update_buttons() {
    Node* grid = unique<Node>(this, "ItemGrid");
    if (!grid) return;
    std::vector<Button*> buttons = item_buttons();
    // Tiles are reused, and new ones must join the group of the existing ones; a separate group
    // would allow two tiles to be pressed at once.
    Ref<ButtonGroup> group = buttons.empty() ? Ref<ButtonGroup>::make() : buttons.front()->get_button_group();
    if (group.is_null()) group = Ref<ButtonGroup>::make();
    while (buttons.size() < entries_.size()) {
        auto* b = object_cast<Button>(SceneRegistry::instantiate(ITEM_SCENE));
        // Stops growing when no tile can be made; trying again would loop forever. The pass below
        // runs over the tiles that exist, so having fewer than entries is fine.
        if (!b) break;
        grid->add_child(b);
        b->set_toggle_mode(true);
        b->set_button_group(group);
        // Bound before the tile is appended, so the current size equals its position: with two
        // tiles present the new one gets index 2.
        b->connect("pressed", Callable(this, "_on_item_pressed").bind(Array{int64_t(buttons.size())}));
        buttons.push_back(b);
    }
    for (size_t i = 0; i < buttons.size(); ++i) {
        Button* b = buttons[i];
        // Surplus tiles are kept for later growth but hidden, disabled and released, so an old
        // selection does not linger on them.
        if (i >= entries_.size()) {
            b->hide();
            b->set_disabled(true);
            b->set_pressed_no_signal(false);
            continue;
        }
        const Dictionary& entry = entries_[i].as_dict();
        Ref<Item> item = entry_item(entry);
        b->show();
        b->set_disabled(false);
        // The pressed state follows the selected key, because after a rebuild the same tile may
        // stand for another entry. It is set without a signal, as this only mirrors the selection.
        b->set_pressed_no_signal(entry.get("key").to_string() == selected_key_);
        if (auto* icon = b->get_node_as<TextureRect>("Margin/TextureRect"))
            icon->set_texture(item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
        b->set_tooltip_text(item->display_name() + "\n" + tr("STORE_ITEM_COUNT") + "：" +
                            entry.get("quantity").to_string() + "\n" + tr("STORE_ITEM_UNIT_PRICE") + "：" +
                            entry.get("unit_price").to_string());
    }
}

void RawMaterialPanel::update_right_pane() {
    // Redraws from the selection, the quantity and the invested value without changing them, so it
    // can be called after any of them changes. Without a selection the price is 0, the icon is
    // cleared and the controls are disabled.
    const Dictionary entry = selected_entry();
    const bool selected = !entry.empty();
    Ref<Item> item = entry_item(entry);
    const int64_t price = selected ? entry.get("unit_price").to_int() : 0;
    const int64_t max = get_max_quantity();
    if (auto* icon = unique<TextureRect>(this, "SelectedIcon"))
        icon->set_texture(item.is_valid() && item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
    if (auto* info = unique<Control>(this, "InfoArea")) info->set_tooltip_text(item.is_valid() ? item->display_name() : "");
    if (auto* unit = unique<RichTextLabel>(this, "UnitPrice"))
        unit->set_text(selected ? format("%d [img=22x22]%s[/img]", price, PRICE_ICON) : String());
    if (auto* total = unique<Label>(this, "TotalPrice"))
        total->set_text(tr("RAW_MATERIAL_TOTAL_PRICE") + Variant(price * quantity_).to_string());
    if (auto* value = unique<Label>(this, "InvestedValue")) value->set_text(Variant(invested_total_value).to_string());
    if (auto* bar = unique<ProgressBar>(this, "InvestedBar")) {
        bar->set_min(0);
        bar->set_max(double(max_invested_total_value));
        bar->set_value(double(invested_total_value));
    }
    if (auto* b = unique<Button>(this, "MinusButton")) b->set_disabled(!selected || quantity_ <= 0);
    // Growing stops at the limit: with 3 chosen of at most 3, plus and max are disabled while
    // minus and confirm stay usable.
    if (auto* b = unique<Button>(this, "PlusButton")) b->set_disabled(!selected || quantity_ >= max);
    if (auto* b = unique<Button>(this, "MaxButton")) b->set_disabled(!selected || quantity_ >= max);
    if (auto* b = unique<Button>(this, "ConfirmButton")) b->set_disabled(!selected || quantity_ <= 0);
    if (auto* edit = unique<LineEdit>(this, "QuantityEdit")) {
        edit->set_editable(selected);
        const String shown = Variant(quantity_).to_string();
        // The field is rewritten only when it differs from the accepted quantity: "007" turns into
        // "7", and "50" into "3" when 3 is the limit.
        if (edit->get_text() != shown) {
            writing_quantity_ = true;
            edit->set_text(shown);
            writing_quantity_ = false;
        }
        // Puts the caret after the last digit, so typing continues at the end. The text is plain
        // digits, so its length equals the column.
        edit->set_caret_column(int(shown.size()));
    }
}

void RawMaterialPanel::bind_members(ClassBinder& b) {
    // The names bound below are the ones used by the string-based connections in _ready and
    // update_buttons, so renaming a handler means changing both places.
    b.property("material_tag", &RawMaterialPanel::material_tag);
    b.property("invested_total_value", &RawMaterialPanel::invested_total_value, PROPERTY_NONE);
    b.property("max_invested_total_value", &RawMaterialPanel::max_invested_total_value, PROPERTY_NONE);
    b.signal("materials_confirmed");
    b.signal("panel_closed");
    b.method("open_panel", &RawMaterialPanel::open_panel);
    b.method("close_panel", &RawMaterialPanel::close_panel);
    b.method("refresh_panel", &RawMaterialPanel::refresh_panel);
    b.method("set_material_tag", &RawMaterialPanel::set_material_tag);
    b.method("get_selected_payload", &RawMaterialPanel::get_selected_payload);
    b.method("get_entries", &RawMaterialPanel::get_entries);
    b.method("select_item", &RawMaterialPanel::select_item);
    b.method("_on_item_pressed", &RawMaterialPanel::_on_item_pressed);
    b.method("_on_minus_pressed", &RawMaterialPanel::_on_minus_pressed);
    b.method("_on_plus_pressed", &RawMaterialPanel::_on_plus_pressed);
    b.method("_on_max_pressed", &RawMaterialPanel::_on_max_pressed);
    b.method("_on_quantity_text_changed", &RawMaterialPanel::_on_quantity_text_changed);
    b.method("_on_confirm_pressed", &RawMaterialPanel::_on_confirm_pressed);
    b.method("_on_items_changed", &RawMaterialPanel::_on_items_changed);
}

namespace {

Node* make_item_tile() {
    auto* b = new Button();
    b->set_name("raw_materials_item");
    b->set_theme_type_variation(GameTheme::PICK_TILE);
    b->set_custom_minimum_size({72, 72});
    b->set_toggle_mode(true);
    // update_buttons reaches the icon by the path "Margin/TextureRect", so these two names and
    // their nesting must stay as they are.
    auto* margin = part(b, new MarginContainer(), "Margin", b);
    margin->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The margin and the icon cover the button; ignoring the mouse lets clicks reach it.
    margin->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    // With 8 on each side, a 72-pixel tile leaves 56 by 56 for the icon.
    for (Side s : {SIDE_LEFT, SIDE_TOP, SIDE_RIGHT, SIDE_BOTTOM})
        margin->add_theme_constant_override(s == SIDE_LEFT     ? "margin_left"
                                            : s == SIDE_TOP    ? "margin_top"
                                            : s == SIDE_RIGHT  ? "margin_right"
                                                               : "margin_bottom",
                                            8);
    auto* icon = part(margin, new TextureRect(), "TextureRect", b);
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    icon->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    return b;
}

Button* text_button(Node* parent, const String& name, const String& text, Node* owner) {
    auto* b = part(parent, new Button(), name, owner, true);
    b->set_text(text);
    return b;
}

Node* make_raw_material_panel() {
    // Node names here are a contract with the panel's methods, which find their controls by name
    // and skip those they do not find; a mismatch shows up as a control that stays silent or
    // blank.
    auto* panel = new RawMaterialPanel();
    auto* column = company_page_layout::build_frame(panel, "RAW_MATERIAL_TITLE");

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->add_theme_constant_override("separation", 16);
    auto* scroll = part(body, new ScrollContainer(), "ItemScroll", panel);
    scroll->set_custom_minimum_size({340, 300});
    auto* grid = part(scroll, new GridContainer(), "ItemGrid", panel, true);
    // Four tiles of 72 take 288 of the 340 minimum width, leaving 52 for gaps and a scroll bar.
    grid->set_columns(4);

    auto* right = part(body, new VBoxContainer(), "RightPane", panel);
    right->set_custom_minimum_size({260, 0});
    right->add_theme_constant_override("separation", 10);
    auto* info = part(right, new HBoxContainer(), "InfoArea", panel, true);
    auto* icon = part(info, new TextureRect(), "SelectedIcon", panel, true);
    icon->set_custom_minimum_size({64, 64});
    icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
    icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
    auto* prices = part(info, new VBoxContainer(), "Prices", panel);
    auto* caption = part(prices, new Label(), "UnitPriceCaption", panel);
    caption->set_text("RAW_MATERIAL_UNIT_PRICE");
    caption->set_theme_type_variation(GameTheme::CAPTION);
    auto* unit = part(prices, new RichTextLabel(), "UnitPrice", panel, true);
    unit->set_custom_minimum_size({150, 28});
    unit->set_fit_content(true);

    auto* row = part(right, new HBoxContainer(), "QuantityRow", panel);
    text_button(row, "MinusButton", "-", panel)->set_custom_minimum_size({40, 0});
    auto* edit = part(row, new LineEdit(), "QuantityEdit", panel, true);
    edit->set_custom_minimum_size({80, 0});
    edit->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    text_button(row, "PlusButton", "+", panel)->set_custom_minimum_size({40, 0});
    text_button(row, "MaxButton", "RAW_MATERIAL_MAX", panel);
    part(right, new Label(), "TotalPrice", panel, true)->set_theme_type_variation(GameTheme::ACCENT_TEXT);

    auto* stock = part(right, new HBoxContainer(), "StockRow", panel);
    auto* stock_caption = part(stock, new Label(), "StockCaption", panel);
    stock_caption->set_text("RAW_MATERIAL_INVESTED");
    stock_caption->set_theme_type_variation(GameTheme::CAPTION);
    part(stock, new Label(), "InvestedValue", panel, true);
    auto* bar = part(right, new ProgressBar(), "InvestedBar", panel, true);
    bar->set_custom_minimum_size({240, 18});
    auto* confirm = text_button(right, "ConfirmButton", "RAW_MATERIAL_CONFIRM", panel);
    confirm->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    return panel;
}

// The lambda runs during static initialization, so both scenes are registered before main begins.
// The constant exists just to trigger it and is not read, hence the attribute.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(RawMaterialPanel::ITEM_SCENE, make_item_tile);
    SceneRegistry::register_scene(RawMaterialPanel::SCENE, make_raw_material_panel);
    return true;
}();

}  // namespace
