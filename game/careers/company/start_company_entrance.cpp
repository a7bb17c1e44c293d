/*
 * Lets the player pick a company type and a key, prices the match and opens or changes the
 * company. Both choices feed filter(), which keeps the pool's companies that fit type and key; the
 * first one sets the price and is the one opened. Signals from the company panel lock the type
 * while a company is open and the key slot while it runs. Saving stores the two choices, and
 * loading runs them through the same setters, so the matches and the price are worked out anew.
 */
#include "game/careers/company/start_company_entrance.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "game/careers/company/company_page_layout.h"
#include "game/careers/company/item_ui_1.h"
#include "game/careers/company/my_company_panel.h"
#include "game/careers/company/select_key_panel.h"
#include "game/careers/company_data.h"
#include "game/characters/player.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_manager.h"
#include "game/simulation/saving/saving_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/utils/file_utils.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(StartCompanyEntrance);

namespace {

void message(const String& key) {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(key, nullptr, "", "");
}

// Writes the flag on the slot that ItemManager finds for the id, which need not be the object the
// caller holds: after loading, selected_key_ is built from saved data. An empty id, no manager or
// no such slot changes nothing.
void mark_company_use(const String& item_id, bool on) {
    ItemManager* items = ItemManager::get();
    if (!items || item_id.empty()) return;
    if (Ref<ItemSlot> slot = items->get_item_slot_without_properties(item_id); slot.is_valid())
        slot->custom_properties[CompanyData::IS_UFRC] = on;
}

}  // namespace

StartCompanyEntrance::StartCompanyEntrance() { set_name("start_company_entrance"); }

MyCompanyPanel* StartCompanyEntrance::company() const {
    MenuManager* menu = MenuManager::get();
    return menu ? object_cast<MyCompanyPanel>(menu->my_company_panel.get()) : nullptr;
}

void StartCompanyEntrance::_ready() {
    hide();
    add_to_group(SavingManager::PERSIST_GROUP);
    MenuManager* menu = MenuManager::get();
    if (menu) menu->start_company_entrance = WeakRef<Node>(this);
    if (auto* slot = unique<Control>(this, "select_key_button"))
        slot->set_drag_forwarding(Callable(this, "key_slot_get_drag"), Callable(this, "key_slot_can_drop"),
                                  Callable(this, "key_slot_drop"));
    if (auto* slot = unique<BaseButton>(this, "select_key_button"))
        slot->connect("toggled", Callable(this, "on_key_slot_toggled"));
    if (auto* b = unique<BaseButton>(this, "my_business_button"))
        b->connect("pressed", Callable(this, "on_my_business_pressed"));
    if (auto* close = unique<BaseButton>(this, "close_button_1")) close->connect("on_close_owner", Callable(this, "on_closed"));
    if (auto* options = unique<OptionButton>(this, "company_type_option")) {
        options->clear();
        for (const auto& [type, paths] : company_pool.get("by_type", Dictionary()).as_dict())
            options->add_item(type.to_string());
        options->connect("item_selected", Callable(this, "on_type_selected"));
    }
    // With no key chosen yet, this sets the type and leaves the price at 0 until a key arrives.
    select_option(0);
    if (MyCompanyPanel* panel = company()) {
        panel->connect("on_run_company", Callable(this, "on_run_company"));
        panel->connect("on_stop_company", Callable(this, "on_stop_company"));
        panel->connect("on_start_company", Callable(this, "on_start_company"));
        panel->connect("on_close_company", Callable(this, "on_close_company"));
        // Signals sent before these connections were made are lost, so the panel's present state
        // is applied by calling the handlers directly.
        if (!panel->get_is_current_company_changeable()) on_start_company();
        if (panel->get_is_running()) on_run_company();
    }
}

// An index outside the list, as from a save made with more types, falls back to the first: with 3
// types, 5 becomes 0. An empty list leaves the type as it was.
void StartCompanyEntrance::select_option(int64_t index) {
    auto* options = unique<OptionButton>(this, "company_type_option");
    if (!options || options->get_item_count() == 0) return;
    if (index < 0 || index >= options->get_item_count()) index = 0;
    options->select(int(index));
    on_type_selected(index);
}

void StartCompanyEntrance::on_type_selected(int64_t index) {
    auto* options = unique<OptionButton>(this, "company_type_option");
    if (options) set_selected_type(options->get_item_text(int(index)));
}

// --- The filter and the price -----------------------------------------------------------------------

void StartCompanyEntrance::set_selected_type(const String& v) {
    selected_type_ = v;
    filter();
}

void StartCompanyEntrance::set_selected_key_type(const String& v) {
    selected_key_type_ = v;
    filter();
}

// The label is updated here, so price_ should change only through this setter.
void StartCompanyEntrance::set_price(int64_t v) {
    price_ = v;
    if (auto* label = unique<Label>(this, "price_label")) label->set_text(format("%d", v));
}

// Intersects the two lists in by_type order. With by_type [a, b, c] and by_key [c, b] the result
// is [b, c], and b sets the price. If either choice is empty or nothing matches, the list is empty
// and the price 0.
void StartCompanyEntrance::filter() {
    filtered_company = Array();
    if (!selected_type_.empty() && !selected_key_type_.empty()) {
        const Array by_type = company_pool.get("by_type", Dictionary()).as_dict().get(selected_type_, Array()).as_array();
        const Array by_key =
            company_pool.get("by_key", Dictionary()).as_dict().get(selected_key_type_, Array()).as_array();
        for (const Variant& path : by_type)
            if (by_key.has(path)) filtered_company.push_back(path);
    }
    Ref<CompanyData> first =
        filtered_company.empty() ? Ref<CompanyData>() : cached_record<CompanyData>(filtered_company[0].to_string());
    set_price(first.is_valid() ? first->cost : 0);
}

// --- The key slot -----------------------------------------------------------------------------------

void StartCompanyEntrance::set_selected_key(const Ref<ItemSlot>& v) {
    // The old mark is cleared before the new one is set; with the same item in both, the reverse
    // order would leave it unmarked.
    if (selected_key_.is_valid()) mark_company_use(selected_key_->item_id, false);
    selected_key_ = v;
    auto* slot = unique<Control>(this, "select_key_button");
    // Loops over a copy of the child list, since remove_child changes the original. Only item
    // tiles go, so the hint label stays.
    if (slot)
        for (Node* child : std::vector<Node*>(slot->get_children()))
            if (object_cast<ItemUI1>(child)) {
                // Detached at once because queue_free deletes later, and the old tile would
                // otherwise share the slot with the new one.
                slot->remove_child(child);
                child->queue_free();
            }
    if (v.is_valid()) {
        mark_company_use(v->item_id, true);
        if (auto* tile = slot ? object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE)) : nullptr) {
            slot->add_child(tile);
            tile->register_ui(v);
            tile->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
            // The slot beneath drags the key and swallows drops.
            tile->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
        }
    }
    if (auto* hint = unique<Label>(this, "key_slot_hint")) hint->set_visible(v.is_null());
    ItemManager* items = ItemManager::get();
    // Without a key the key type is empty, so the filter yields no company and the price drops to
    // 0.
    set_selected_key_type(v.is_valid() && items ? items->get_house_key_size_for_company(v->item_id) : String());
    refresh_key_list();
}

void StartCompanyEntrance::refresh_key_list() {
    ItemManager* items = ItemManager::get();
    const std::vector<Ref<ItemSlot>> keys = items ? items->get_house_key_for_company() : std::vector<Ref<ItemSlot>>();
    if (auto* list = unique<SelectKeyPanel>(this, "select_key_panel")) list->register_ui(keys);
    if (auto* none = unique<Label>(this, "no_key_label")) none->set_visible(keys.empty());
}

void StartCompanyEntrance::on_key_slot_toggled(bool on) {
    auto* list = unique<Control>(this, "key_list_column");
    if (!list) return;
    // Read on each opening, so keys gained or lost while the list was closed are seen.
    if (on) refresh_key_list();
    list->set_visible(on);
}

Variant StartCompanyEntrance::key_slot_get_drag(Vector2) {
    MyCompanyPanel* panel = company();
    // No drag starts from an empty slot or while the company runs; a missing panel counts as not
    // running.
    if (selected_key_.is_null() || (panel && panel->get_is_running())) return Variant();
    auto* slot = unique<Control>(this, "select_key_button");
    if (auto* preview = slot ? object_cast<ItemUI1>(SceneRegistry::instantiate(ItemUI1::SCENE)) : nullptr) {
        preview->register_ui(selected_key_);
        preview->set_modulate(Color(1, 1, 1, 0.5));
        preview->set_mouse_filter(MOUSE_FILTER_IGNORE);
        preview->set_custom_minimum_size(slot->get_size());
        slot->set_drag_preview(preview);
    }
    // Unlike the bare ItemSlot that key_slot_drop expects, this is a dictionary holding the key
    // and this node as its source. Dropping it back on the filled slot changes nothing.
    return Dictionary{{"orig", Variant(static_cast<Object*>(this))}, {"item", Variant(static_cast<Object*>(selected_key_.ptr()))}};
}

bool StartCompanyEntrance::key_slot_can_drop(Vector2, const Variant& data) {
    // A filled slot takes every drop and keeps its key.
    return selected_key_.is_valid() || variant_as<ItemSlot>(data) != nullptr;
}

void StartCompanyEntrance::key_slot_drop(Vector2, const Variant& data) {
    // Needed here as well, since the drop test also says yes for a filled slot; the key has to be
    // cleared before another can be dropped in.
    if (selected_key_.is_valid()) return;
    if (auto* slot = variant_as<ItemSlot>(data)) set_selected_key(Ref<ItemSlot>(slot));
}

// Releases the slot's toggle, whose handler hides the key list, so the entrance opens with the
// list closed next time.
void StartCompanyEntrance::on_closed() {
    if (auto* slot = unique<BaseButton>(this, "select_key_button")) slot->set_pressed(false);
}

// --- Opening ----------------------------------------------------------------------------------------

void StartCompanyEntrance::show_company() {
    MenuManager* menu = MenuManager::get();
    if (!menu) return;
    if (Node* panel = menu->my_company_panel.get()) menu->toggle_node_with_animation(panel, true);
    menu->toggle_node_with_animation(this, false);
    on_closed();
}

// Settles one of three cases once a type and key are chosen. Same type and key: the panel is just
// shown, free of charge. Same type, other key: refused while the company runs, else changed with
// register_ui2. Another type: the panel must allow a change, then register_ui opens it. Both
// changes cost the price shown.
void StartCompanyEntrance::on_my_business_pressed() {
    MyCompanyPanel* panel = company();
    Player* player = Player::current();
    if (filtered_company.empty() || selected_key_.is_null()) {
        message("TYPE_OR_KEY_NOT_FILLED_MESSAGE");
        return;
    }
    if (!panel) return;
    const String path = filtered_company[0].to_string();
    const String key = selected_key_->item_id;
    // Without company data this is false, so a first opening takes the path of another type.
    const bool same_type = panel->cache_company_data.is_valid() && panel->cache_company_data->type == selected_type_;
    if (same_type && key == panel->start_company_key) {
        show_company();
        return;
    }
    if (same_type) {
        if (panel->get_is_running()) {
            message("CANNOT_CHANGE_COMPANY_DURING_RUNNING_MESSAGE");
            return;
        }
    } else if (!panel->get_is_current_company_changeable()) {
        message("CANNOT_CHANGE_COMPANY_ATM_MESSAGE");
        return;
    }
    // Gold equal to the price is enough: 500 pays for 500 and leaves 0. A missing player gets the
    // same message as too little gold.
    if (!player || player->current_gold() < price_) {
        message("INFO_NOT_ENOUGH_MONEY_TEXT");
        return;
    }
    // Copied before the panel is set up, so the charge is the sum just checked even if price_
    // changes in between.
    const int64_t paid = price_;
    if (same_type)
        panel->register_ui2(path, key);
    else
        panel->register_ui(path, key);
    show_company();
    player->add_gold(-paid);
}

// --- The company panel's state ---------------------------------------------------------------------

void StartCompanyEntrance::on_run_company() {
    if (auto* slot = unique<BaseButton>(this, "select_key_button")) slot->set_disabled(true);
}

void StartCompanyEntrance::on_stop_company() {
    if (auto* slot = unique<BaseButton>(this, "select_key_button")) slot->set_disabled(false);
}

void StartCompanyEntrance::on_start_company() {
    // An open company fixes its type, yet its key may still change while it is not running, which
    // is the same_type case of on_my_business_pressed.
    if (auto* options = unique<BaseButton>(this, "company_type_option")) options->set_disabled(true);
}

void StartCompanyEntrance::on_close_company() {
    if (auto* options = unique<BaseButton>(this, "company_type_option")) options->set_disabled(false);
}

// --- Saving -----------------------------------------------------------------------------------------

Dictionary StartCompanyEntrance::get_save_data() const {
    // The type is saved as an index into the order of by_type, so reordering the types in the pool
    // makes an older save select a different one.
    auto* options = unique<OptionButton>(this, "company_type_option");
    return Dictionary{{"self", get_path().str()},
                      {"company_type_option", int64_t(options ? options->get_selected() : 0)},
                      {"selected_key", selected_key_.is_valid() ? selected_key_->to_dict() : Dictionary()}};
}

// The three entries that get_save_data writes are held back from the generic restore because they
// are handled apart: the path is dropped, the index goes through select_option and the key is
// rebuilt as an ItemSlot.
void StartCompanyEntrance::load_save_data(const Dictionary& data) {
    Dictionary fields;
    for (const auto& [key, value] : data)
        if (key != Variant("self") && key != Variant("company_type_option") && key != Variant("selected_key"))
            fields[key] = value;
    SavingManager::apply_saved_fields(this, fields);
    select_option(data.get("company_type_option", 0).to_int());
    const Variant saved = data.get("selected_key", Dictionary());
    // The key goes last: the type is set by now, so the filter this triggers can find the company
    // and its price.
    set_selected_key(saved.is_dict() ? ItemSlot::from_dict(saved.as_dict()) : Ref<ItemSlot>());
}

void StartCompanyEntrance::bind_members(ClassBinder& b) {
    using E = StartCompanyEntrance;
    // company_pool and filtered_company are bound as bare fields, so writing them by name does not
    // filter; selected_type, selected_key_type and selected_key go through setters that do.
    b.property("company_pool", &E::company_pool, PROPERTY_NONE);
    b.property("filtered_company", &E::filtered_company, PROPERTY_NONE);
    b.property("price", &E::get_price, &E::set_price, PROPERTY_NONE);
    b.property("selected_type", &E::get_selected_type, &E::set_selected_type, PROPERTY_NONE);
    b.property("selected_key_type", &E::get_selected_key_type, &E::set_selected_key_type, PROPERTY_NONE);
    b.property("selected_key", &E::get_selected_key, &E::set_selected_key, PROPERTY_NONE);
    b.method("on_type_selected", &E::on_type_selected);
    b.method("on_my_business_pressed", &E::on_my_business_pressed);
    b.method("on_key_slot_toggled", &E::on_key_slot_toggled);
    b.method("refresh_key_list", &E::refresh_key_list);
    b.method("on_closed", &E::on_closed);
    b.method("key_slot_get_drag", &E::key_slot_get_drag);
    b.method("key_slot_can_drop", &E::key_slot_can_drop);
    b.method("key_slot_drop", &E::key_slot_drop);
    b.method("on_run_company", &E::on_run_company);
    b.method("on_stop_company", &E::on_stop_company);
    b.method("on_start_company", &E::on_start_company);
    b.method("on_close_company", &E::on_close_company);
    b.method("get_save_data", &E::get_save_data);
    b.method("load_save_data", &E::load_save_data);
}

namespace {

// The text key doubles as the node's name, so captions under one parent need different texts.
Label* caption(Node* parent, const char* text, Node* owner) {
    auto* l = part(parent, new Label(), String(text), owner);
    l->set_text(text);
    l->set_theme_type_variation(GameTheme::CAPTION);
    return l;
}

// The names passed with a trailing true are the ones the class finds through unique(). Renaming
// one here alone makes that lookup come back empty, and the code then skips the part.
Node* make_entrance() {
    auto* entrance = new StartCompanyEntrance();
    entrance->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    entrance->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* box = widget_layout::modal_frame(entrance, "Box", entrance);
    auto* column = part(box, new VBoxContainer(), "Column", entrance);
    column->add_theme_constant_override("separation", 12);
    auto* head = part(column, new HBoxContainer(), "Head", entrance);
    auto* title = part(head, new Label(), "Title", entrance);
    title->set_text("START_COMPANY_TITLE");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    part(head, new CloseOwnerParentButton(), "close_button_1", entrance, true)->set_text("RAW_MATERIAL_CLOSE");

    auto* body = part(column, new HBoxContainer(), "Body", entrance);
    body->add_theme_constant_override("separation", 16);
    auto* form = part(body, new VBoxContainer(), "Form", entrance);
    form->set_custom_minimum_size({300, 0});
    form->add_theme_constant_override("separation", 10);
    caption(form, "START_COMPANY_TYPE", entrance);
    part(form, new OptionButton(), "company_type_option", entrance, true);
    caption(form, "START_COMPANY_KEY", entrance);
    auto* slot = part(form, new Button(), "select_key_button", entrance, true);
    slot->set_toggle_mode(true);
    slot->set_custom_minimum_size({300, 72});
    slot->set_tooltip_text("START_COMPANY_KEY_TIP");
    auto* hint = part(slot, new Label(), "key_slot_hint", entrance, true);
    hint->set_text("START_COMPANY_KEY_HINT");
    hint->set_theme_type_variation(GameTheme::CAPTION);
    hint->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    hint->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    hint->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    hint->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // Lets clicks and drops on the hint reach the slot button it covers.
    hint->set_mouse_filter(Control::MOUSE_FILTER_IGNORE);
    auto* price_row = part(form, new HBoxContainer(), "PriceRow", entrance);
    caption(price_row, "START_COMPANY_PRICE", entrance);
    auto* price = part(price_row, new Label(), "price_label", entrance, true);
    price->set_text("0");
    price->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    auto* go = part(form, new Button(), "my_business_button", entrance, true);
    go->set_text("START_COMPANY_BUTTON");
    go->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    auto* key_column = part(body, new VBoxContainer(), "key_list_column", entrance, true);
    key_column->hide();
    if (Node* keys = SceneRegistry::instantiate(SelectKeyPanel::SCENE)) part(key_column, keys, "select_key_panel", entrance, true);
    auto* no_key = part(key_column, new Label(), "no_key_label", entrance, true);
    no_key->set_text("START_COMPANY_NO_KEY");
    no_key->set_theme_type_variation(GameTheme::CAPTION);
    no_key->set_autowrap_mode(Label::AUTOWRAP_WORD);
    no_key->set_custom_minimum_size({260, 0});
    // Must be loaded before the node enters the tree, since _ready fills the type options from it.
    // If the file gives no dictionary there are no types to choose, and pressing the business
    // button only shows the message about a missing type or key.
    if (Variant pool = FileUtils::read_json(String(CompanyData::FOLDER) + CompanyData::POOL_FILE); pool.is_dict())
        entrance->company_pool = pool.as_dict();
    return entrance;
}

}  // namespace

REGISTER_SCENE(StartCompanyEntrance::SCENE, false, make_entrance);
