/*
 * Lets the player fill a bag with items and then starts an activity, a gift or an event with them.
 * set_bag_name picks the texts and buttons, builds the bag, puts back a remembered loadout and
 * lists the offer. Drops and slot presses change the bag and pending_deductions together, and
 * refresh_offer subtracts those counts from the inventory, from which nothing is taken until
 * start_carried_buffs runs. The start button calls the action given to register_target, or without
 * one runs the current event of GameSystem.
 */
#include "game/interface/loadout/loadout_ui.h"

#include <algorithm>

#include "engine/audio/audio_stream.h"
#include "engine/core/random.h"
#include "engine/input/input_router.h"
#include "engine/render/texture.h"
#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/center_container.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/texture_rect.h"
#include "game/characters/player.h"
#include "game/activities/fishing_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/loadout/loadout_bag.h"
#include "game/interface/loadout/loadout_item_card.h"
#include "game/interface/menu_manager.h"
#include "game/interface/target_gate.h"
#include "game/interface/widget_layout.h"
#include "game/items/buff_data.h"
#include "game/items/buff_handler.h"
#include "game/items/buff_info.h"
#include "game/items/item_manager.h"
#include "game/items/item_properties.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/services/signal_manager.h"
#include "game/simulation/services/toast_manager.h"
#include "game/simulation/services/sound_manager.h"

using widget_layout::add;

REGISTER_CLASS(LoadoutUI);

namespace {

const char* GIFT_BAG = "GiftBag";
const char* FISHING_BAG = "FishingBag";
const char* INCIDENT_BAG = "IncidentBag";
const char* MAKE_BAG = "MakeBag";
const char* GIFT_START_TEXT = "赠送";
constexpr int64_t FISHING_AUTO = 0;
constexpr int64_t FISHING_MANUAL = 1;

// The bags whose contents are stored by remember_loadout and put back by restore_last_loadout; for
// other names both return early.
bool is_remembered(const String& bag_name) { return bag_name == "StudyBag" || bag_name == "WorkBag"; }

}  // namespace

// Built on the first call and not changed afterwards, so the pointers from find_bag_kind stay
// valid. Each row joins a bag name to its title key and to the scene that make_bag instantiates.
const std::vector<LoadoutUI::BagKind>& LoadoutUI::bag_kinds() {
    static const std::vector<BagKind> kinds = {
        {"FishingBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/fishing_bag"},
        {"FitnessBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/fitness_bag"},
        {"MakeBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/make_bag"},
        {"StudyBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/study"},
        {"TravelBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/travel_bag"},
        {"WorkBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/work_bag"},
        {"GiftBag", "LOADOUT_GIFT_BAG_TITLE", "scene/ui_loadout/bags/gift_bag"},
        {"IncidentBag", "LOADOUT_BAG_TITLE", "scene/ui_loadout/bags/incident_bag"},
    };
    return kinds;
}

// Returns null for an unknown name, so callers need a fallback: set_bag_name uses the general
// title and make_bag builds no bag.
const LoadoutUI::BagKind* LoadoutUI::find_bag_kind(const String& name) {
    for (const BagKind& kind : bag_kinds())
        if (name == kind.name) return &kind;
    return nullptr;
}

// One dictionary shared by all panels until the program ends, because a panel frees itself when it
// closes. It maps a bag name to an array of item ids, one per slot.
Dictionary& LoadoutUI::last_loadout() {
    static Dictionary loadouts;
    return loadouts;
}

// Maps an incident's iid to the buffs whose items are worth hinting. Not every number has a row:
// for 2 or 7 get_hint_items finds nothing and the hints stay hidden.
const std::map<int64_t, std::vector<const char*>>& LoadoutUI::incident_hints() {
    static const std::map<int64_t, std::vector<const char*>> hints = {
        {1, {"BUFF189", "BUFF190"}},
        {3, {"BUFF180", "BUFF181", "BUFF182"}},
        {4, {"BUFF183", "BUFF184", "BUFF185"}},
        {5, {"BUFF186", "BUFF187", "BUFF188"}},
        {6, {"BUFF189", "BUFF190"}},
        {8, {"BUFF191", "BUFF192"}},
        {9, {"BUFF193", "BUFF194"}},
        {10, {"BUFF195", "BUFF196"}},
        {11, {"BUFF197", "BUFF198"}},
        {12, {"BUFF199", "BUFF200"}},
        {13, {"BUFF201", "BUFF202"}},
        {14, {"BUFF203", "BUFF204"}},
        {15, {"BUFF205", "BUFF206"}},
        {16, {"BUFF207", "BUFF208"}},
        {17, {"BUFF209"}},
    };
    return hints;
}

// ---------------------------------------------------------------------------------------------
// Layout

LoadoutUI::LoadoutUI() {
    // The node names given below form the paths used by the rest of the class, so a renamed node
    // needs its paths changed too. The lookups skip a null result, which leaves the control
    // unconnected or unchanged.
    set_name("LoadoutUI");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    // Taps and wheel steps over the panel stay here, off the world behind.
    set_mouse_filter(MOUSE_FILTER_STOP);
    auto* panel = widget_layout::modal_frame(this, "Panel", nullptr);
    auto* column = add(panel, new VBoxContainer(), "Column");
    column->add_theme_constant_override("separation", 12);

    auto* header = add(column, new HBoxContainer(), "Header");
    auto* title = add(header, new Label("LOADOUT_BAG_TITLE"), "Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(SIZE_EXPAND_FILL);
    add(header, new Button("LOADOUT_CLOSE"), "CloseButton")->set_default_cursor_shape(CURSOR_POINTING_HAND);

    auto* body = add(column, new HBoxContainer(), "Body");
    body->add_theme_constant_override("separation", 20);
    auto* offer = add(body, new VBoxContainer(), "OfferColumn");
    add(offer, new Label("LOADOUT_OFFER_TITLE"), "OfferTitle")->set_theme_type_variation(GameTheme::CAPTION);
    auto* scroll = add(offer, new ScrollContainer(), "OfferScroll");
    // The extra 16 matches the two gaps of 8 between three columns, which gives 316 by 300.
    scroll->set_custom_minimum_size({3 * 100 + 16, 3 * 100});
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    scroll->set_vertical_scroll_mode(ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    auto* grid = add(scroll, new GridContainer(), "OfferGrid");
    grid->set_columns(3);
    grid->add_theme_constant_override("h_separation", 8);
    grid->add_theme_constant_override("v_separation", 8);

    auto* right = add(body, new VBoxContainer(), "BagColumn");
    right->add_theme_constant_override("separation", 12);
    right->set_custom_minimum_size({320, 0});
    auto* bag_parent = add(right, new CenterContainer(), "BagParent");
    bag_parent->set_custom_minimum_size({320, 160});
    auto* hints = add(right, new VBoxContainer(), "HintPool");
    add(hints, new Label("LOADOUT_HINT_TITLE"), "HintTitle")->set_theme_type_variation(GameTheme::CAPTION);
    add(hints, new HBoxContainer(), "HintIcons")->add_theme_constant_override("separation", 6);
    // Stays hidden until show_hints finds at least one item.
    hints->hide();

    auto* footer = add(column, new HBoxContainer(), "Footer");
    footer->add_theme_constant_override("separation", 12);
    footer->set_alignment(BoxContainer::ALIGNMENT_END);
    add(footer, new Button("LOADOUT_BACK"), "BackButton")->set_custom_minimum_size({120, 48});
    auto* start = add(footer, new Button("LOADOUT_START"), "StartButton");
    start->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    start->set_custom_minimum_size({160, 48});
    auto* fishing = add(footer, new HBoxContainer(), "FishingControls");
    fishing->add_theme_constant_override("separation", 8);
    // The shared group makes the two modes exclusive: pressing one toggle releases the other.
    Ref<ButtonGroup> modes(new ButtonGroup());
    for (auto [name, key] : {std::pair{"Manual", "LOADOUT_FISHING_MANUAL"}, {"Auto", "LOADOUT_FISHING_AUTO"}}) {
        auto* toggle = add(fishing, new Button(key), name);
        toggle->set_toggle_mode(true);
        toggle->set_button_group(modes);
        toggle->set_custom_minimum_size({100, 48});
    }
    // Shares its name with the footer's plain start button but has another parent, so the paths
    // differ. Both lead to _on_start_button_pressed, and set_bag_name shows one of them at a time.
    auto* fishing_start = add(fishing, new Button("LOADOUT_START"), "StartButton");
    fishing_start->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    fishing_start->set_custom_minimum_size({160, 48});
    fishing->hide();
    for (Node* b : {static_cast<Node*>(start), static_cast<Node*>(fishing_start)})
        dynamic_cast<Control*>(b)->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

void LoadoutUI::_ready() {
    auto on = [this](const char* path, const char* method) {
        if (auto* b = get_node_as<BaseButton>(path)) b->connect("pressed", Callable(this, method));
    };
    const String footer = "Center/Panel/Column/Footer/";
    on("Center/Panel/Column/Header/CloseButton", "_on_close_button_pressed");
    on((footer + "BackButton").c_str(), "_on_back_button_pressed");
    on((footer + "StartButton").c_str(), "_on_start_button_pressed");
    on((footer + "FishingControls/StartButton").c_str(), "_on_start_button_pressed");
    // The bound mode follows the signal's own pressed argument, which gives
    // _on_fishing_mode_toggled its two parameters.
    if (auto* manual = get_node_as<BaseButton>(footer + "FishingControls/Manual"))
        manual->connect("toggled", Callable(this, "_on_fishing_mode_toggled").bind(Array{FISHING_MANUAL}));
    if (auto* automatic = get_node_as<BaseButton>(footer + "FishingControls/Auto"))
        automatic->connect("toggled", Callable(this, "_on_fishing_mode_toggled").bind(Array{FISHING_AUTO}));
    // Keeps the offer in step with inventory changes made while the panel is open.
    if (ItemManager* items = ItemManager::get()) items->connect("item_updated", Callable(this, "refresh_offer"));
}

// The emulation is off for as long as the panel is in the tree; leaving sets it to true whatever
// it was before.
void LoadoutUI::_enter_tree() { InputRouter::set_emulate_touch_from_mouse(false); }
void LoadoutUI::_exit_tree() { InputRouter::set_emulate_touch_from_mouse(true); }

// ---------------------------------------------------------------------------------------------
// Opening

void LoadoutUI::set_bag_name(const String& name) {
    bag_name = name;
    const BagKind* kind = find_bag_kind(name);
    if (auto* title = get_node_as<Label>("Center/Panel/Column/Header/Title"))
        title->set_text(kind ? kind->title_key : "LOADOUT_BAG_TITLE");
    // The fishing bag swaps the plain start button for the group that also holds the mode toggles.
    const bool fishing = name == FISHING_BAG;
    auto* start = get_node_as<Button>("Center/Panel/Column/Footer/StartButton");
    if (start) {
        start->set_visible(!fishing);
        start->set_text(name == GIFT_BAG ? GIFT_START_TEXT : "LOADOUT_START");
    }
    if (auto* controls = get_node_as<Control>("Center/Panel/Column/Footer/FishingControls")) {
        controls->set_visible(fishing);
        GameSystem* gs = GameSystem::get();
        // Manual fishing plays in the fishing scene; without it the catch is automatic.
        auto* manual = controls->get_node_as<BaseButton>("Manual");
        if (fishing && !TargetGate::apply(manual, FishingManager::find(get_tree()) != nullptr) && gs)
            gs->fishing_mode = FISHING_AUTO;
        // Read after the gate above, which may just have changed the mode. Without a GameSystem
        // the toggles show manual.
        const int64_t mode = gs ? gs->fishing_mode : FISHING_MANUAL;
        // Set without a signal, because this only displays the stored mode and must not run
        // _on_fishing_mode_toggled.
        if (manual) manual->set_pressed_no_signal(mode == FISHING_MANUAL);
        if (auto* automatic = controls->get_node_as<BaseButton>("Auto"))
            automatic->set_pressed_no_signal(mode == FISHING_AUTO);
    }
    // The bag comes first: restoring a loadout raises the deductions that refresh_offer then
    // subtracts.
    make_bag();
    refresh_offer();
}

void LoadoutUI::make_bag() {
    // The old bag leaves its parent at once, since queue_free deletes it later and it would
    // otherwise share the space with the new one for a while.
    if (LoadoutBag* old = bag_.get()) {
        if (Node* parent = old->get_parent()) parent->remove_child(old);
        old->queue_free();
    }
    // Cleared before the early returns below, so a failed build leaves no link to the old bag. The
    // other methods take an empty reference to mean that there is no bag.
    bag_ = WeakRef<LoadoutBag>();
    const BagKind* kind = find_bag_kind(bag_name);
    if (!kind) {
        Logger::error("未知的背包类型: %s", bag_name);
        return;
    }
    auto* bag = dynamic_cast<LoadoutBag*>(SceneRegistry::instantiate(kind->layout));
    if (!bag) return;
    if (Node* parent = get_node_or_null(NodePath("Center/Panel/Column/Body/BagColumn/BagParent")))
        parent->add_child(bag);
    else
        add_child(bag);
    bag_ = WeakRef<LoadoutBag>(bag);
    bag->connect("slot_selected", Callable(this, "_on_slot_selected"));
    bag->connect("drop_received", Callable(this, "_on_drop_received"));
    restore_last_loadout();
}

void LoadoutUI::restore_last_loadout() {
    // Remembered ids go back to the slots they came from: the ids "a", "" and "b" fill slots 0 and
    // 2 and leave slot 1 empty. Ids beyond the bag's last slot are ignored.
    LoadoutBag* bag = bag_.get();
    ItemManager* items = ItemManager::get();
    if (!bag || !items || !is_remembered(bag_name) || !last_loadout().has(bag_name)) return;
    std::map<String, int64_t> held;
    // An item can be spread over several stacks, so the quantities are summed by id: stacks of 2
    // and 3 count as 5.
    for (const Ref<ItemSlot>& slot : items->get_item_slots_by_tag(bag_name)) held[slot->item_id] += slot->quantity;
    const Array ids = last_loadout().get(bag_name, Array()).as_array();
    for (int64_t i = 0; i < int64_t(ids.size()) && i < bag->get_slot_count(); ++i) {
        const String id = ids[size_t(i)].to_string();
        // Skips an empty entry, an item already in the bag and one with nothing left. With 1 held
        // and 1 already deducted, 1 - 1 = 0 and the item is not put back.
        if (id.empty() || bag->holds_item(id) || held[id] - deduction(id) <= 0) continue;
        // The deduction is booked only once the bag has accepted the item, so a refused item stays
        // fully on offer.
        if (bag->assign_item_slot(Ref<ItemSlot>(new ItemSlot(id, 1)), i)) add_deduction(id, 1);
    }
    emit("loadout_changed", category_id, carried_slots());
}

void LoadoutUI::register_target(Object* obj, const String& action, const String& c_action) {
    // The target is held weakly and may vanish while the panel is open, so each later use tests it
    // for null. The hints depend on the target and are therefore rebuilt here.
    target_obj = WeakRef<Object>(obj);
    target_action = action;
    cancel_action = c_action;
    show_hints();
}

void LoadoutUI::show_hints() {
    auto* pool = get_node_as<Control>("Center/Panel/Column/Body/BagColumn/HintPool");
    Node* icons = pool ? pool->get_node_or_null(NodePath("HintIcons")) : nullptr;
    if (!icons) return;
    for (Node* child : std::vector<Node*>(icons->get_children())) child->queue_free();
    const Array items = get_hint_items();
    for (const Variant& v : items) {
        Ref<Item> item(v);
        auto* icon = new TextureRect();
        icon->set_texture(item->icon.is_valid() ? item->icon->load_texture() : Ref<Texture>());
        icon->set_expand_mode(TextureRect::EXPAND_IGNORE_SIZE);
        icon->stretch_mode = TextureRect::STRETCH_KEEP_ASPECT_CENTERED;
        icon->set_custom_minimum_size({64, 64});
        icon->set_tooltip_text(item->display_name());
        icons->add_child(icon);
    }
    // With no items the whole pool is hidden, including its title.
    pool->set_visible(!items.empty());
}

// Follows the target's ci_data to its iid, then incident_hints to buff ids and on to the items. If
// a link in this chain is missing, the list stays empty.
Array LoadoutUI::get_hint_items() const {
    Array out;
    Object* target = target_obj.get();
    ItemManager* items = ItemManager::get();
    if (!target || !items || !target->has_property("ci_data")) return out;
    Object* incident = target->get("ci_data").as_object();
    if (!incident || !incident->has_property("iid")) return out;
    auto it = incident_hints().find(incident->get("iid").to_int());
    if (it == incident_hints().end()) return out;
    // One item can be found through several of the buffs; the ids seen so far keep it from being
    // listed twice.
    std::vector<String> seen;
    for (const char* buff_id : it->second)
        for (const Ref<Item>& item : items->get_items_by_buff_id(buff_id)) {
            if (std::find(seen.begin(), seen.end(), item->id) != seen.end()) continue;
            seen.push_back(item->id);
            out.push_back(Variant(item));
        }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The offer

int64_t LoadoutUI::deduction(const String& item_id) const {
    // An id without an entry counts as 0.
    return pending_deductions.get(item_id, int64_t(0)).to_int();
}

// The count never falls below 0, so giving back an item that was not booked changes nothing: 0 - 1
// is stored as 0, and the offer cannot rise above the stock.
void LoadoutUI::add_deduction(const String& item_id, int64_t delta) {
    pending_deductions[item_id] = std::max<int64_t>(0, deduction(item_id) + delta);
}

void LoadoutUI::refresh_offer() {
    // Numbers this rebuild. If another one follows before the scroll position is restored, the
    // older number no longer matches and its restore is dropped.
    const int64_t refresh = ++refresh_counter;
    auto* scroll = get_node_as<ScrollContainer>("Center/Panel/Column/Body/OfferColumn/OfferScroll");
    Node* grid = scroll ? scroll->get_node_or_null(NodePath("OfferGrid")) : nullptr;
    ItemManager* items = ItemManager::get();
    if (!grid) return;
    // Read before the cards are removed, because an emptied list has a different scroll range.
    const double position = scroll->get_v_scroll();
    // The loop runs over a copy, as remove_child changes the grid's own list. Removing each card
    // before queue_free keeps old cards from standing beside the new ones until they are deleted.
    for (Node* child : std::vector<Node*>(grid->get_children())) {
        grid->remove_child(child);
        child->queue_free();
    }
    if (!items) return;
    // The gift bag is not tied to a tag and filters by an exclusion list; the other bags use their
    // own name as the tag.
    std::vector<Ref<ItemSlot>> source = bag_name == GIFT_BAG
                                            ? items->get_item_slots_without_special(Array{"PF50", "PF51"})
                                            : items->get_item_slots_by_tag(bag_name);
    int cards = 0;
    for (const Ref<ItemSlot>& slot : source) {
        // A quantity of 3 with 1 deducted shows 2; a quantity of 1 with 1 deducted leaves 0 and
        // gets no card.
        const int64_t left = std::max<int64_t>(0, slot->quantity - deduction(slot->item_id));
        if (left <= 0) continue;
        auto* card = dynamic_cast<LoadoutItemCard*>(SceneRegistry::instantiate(item_card_scene));
        if (!card) continue;
        grid->add_child(card);
        // A new slot object carries the reduced quantity, so the source slot keeps its own.
        card->set_item_slot(
            Ref<ItemSlot>(new ItemSlot(slot->item_id, left, slot->slot_index, slot->custom_properties)));
        card->connect("card_chosen", Callable(this, "_on_card_chosen"));
        ++cards;
    }
    scroll->set_vertical_scroll_mode(cards > OFFER_PAGE ? ScrollContainer::SCROLL_MODE_AUTO
                                                        : ScrollContainer::SCROLL_MODE_SHOW_NEVER);
    start_task(this, restore_scroll_later(refresh, position));
}

// At the end of the frame, when the new cards have their sizes.
Task LoadoutUI::restore_scroll_later(int64_t refresh, double position) {
    co_await next_frame();
    restore_scroll(refresh, position);
}

void LoadoutUI::restore_scroll(int64_t refresh, double position) {
    if (refresh != refresh_counter) return;
    auto* scroll = get_node_as<ScrollContainer>("Center/Panel/Column/Body/OfferColumn/OfferScroll");
    if (!scroll) return;
    ScrollBar* bar = scroll->get_v_scroll_bar();
    // The new list may be shorter than the old one. With a maximum of 600 and a page of 300 the
    // furthest position is 300, so a saved 450 becomes 300.
    const double top = bar ? std::max(0.0, bar->get_max() - bar->get_page()) : 0.0;
    scroll->set_v_scroll(std::clamp(position, 0.0, top));
}

// Reads the offer back from the cards, so it shows the state of the last refresh_offer. Cards
// already queued for deletion are left out.
std::vector<Ref<ItemSlot>> LoadoutUI::get_offer() const {
    std::vector<Ref<ItemSlot>> out;
    Node* grid = get_node_or_null(NodePath("Center/Panel/Column/Body/OfferColumn/OfferScroll/OfferGrid"));
    if (!grid) return out;
    for (Node* child : grid->get_children())
        if (auto* card = dynamic_cast<LoadoutItemCard*>(child); card && !card->is_queued_for_deletion())
            out.push_back(card->get_item_slot());
    return out;
}

// Packs the carried slots into one value for the loadout_changed signal.
Variant LoadoutUI::carried_slots() const {
    Array out;
    for (const Ref<ItemSlot>& slot : get_loadout_items()) out.push_back(Variant(slot));
    return out;
}

// Keeps the bag's order but leaves out empty slots, so a position in the result is not a slot
// index. The entries are the bag's own slot objects, not copies.
std::vector<Ref<ItemSlot>> LoadoutUI::get_loadout_items() const {
    std::vector<Ref<ItemSlot>> out;
    if (LoadoutBag* bag = bag_.get())
        for (const Ref<ItemSlot>& slot : bag->item_slots)
            if (slot.is_valid()) out.push_back(slot);
    return out;
}

void LoadoutUI::_on_card_chosen(const Ref<ItemSlot>& slot) {
    // Tested first, so a press without a registered pop-up scene is logged and has no other
    // effect.
    if (!SceneRegistry::exists(ITEM_POP_SCENE)) {
        Logger::info("[LoadoutUI] no item pop-up yet for %s", slot.is_valid() ? slot->item_id : String());
        return;
    }
    Node* pop = SceneRegistry::instantiate(ITEM_POP_SCENE);
    if (!pop) return;
    add_child(pop);
    // The card holds a copy of the inventory slot: the pop-up shows it without its actions.
    pop->call("_show_details", Array{Variant(slot)});
}

// ---------------------------------------------------------------------------------------------
// Drops and slot presses

void LoadoutUI::play_drop_sound() {
    SoundManager* sounds = SoundManager::get();
    if (!sounds) return;
    // Picks one of the two sounds with equal chance. A sound that fails to load is skipped and the
    // drop goes on.
    const String& path = Random::randf() < 0.5 ? drag_01_sfx : drap_02_sfx;
    if (Ref<AudioStream> stream = ResourceLoader::load_as<AudioStream>(path); stream.is_valid())
        sounds->play_sfx(stream);
}

void LoadoutUI::_on_drop_received(Object*, int64_t slot_index, const Variant& data) {
    // The payload comes from outside this class, so the dictionary, its slot and the index are
    // checked before anything changes.
    LoadoutBag* bag = bag_.get();
    if (!bag || !data.is_dict()) return;
    Ref<ItemSlot> dropped(data.as_dict().get("item_slot", Variant()));
    if (dropped.is_null() || slot_index < 0 || slot_index >= bag->get_slot_count()) return;
    // An item may sit in one slot at a time; dropping it again is ignored, even on the slot that
    // already holds it.
    if (bag->holds_item(dropped->item_id)) return;
    play_drop_sound();
    add_deduction(dropped->item_id, 1);
    // The previous item has to be read before assign_item_slot replaces it. When A replaces B, the
    // deduction of A goes from 0 to 1 and that of B from 1 to 0; if the bag refuses, both steps
    // are undone.
    Ref<ItemSlot> previous = bag->get_item_slot(slot_index);
    if (previous.is_valid()) add_deduction(previous->item_id, -1);
    if (!bag->assign_item_slot(Ref<ItemSlot>(new ItemSlot(dropped->item_id, dropped->quantity)), slot_index)) {
        add_deduction(dropped->item_id, -1);
        if (previous.is_valid()) add_deduction(previous->item_id, 1);
    }
    refresh_offer();
    emit("loadout_changed", category_id, carried_slots());
}

void LoadoutUI::_on_slot_selected(Object*, int64_t slot_index, bool has_item, bool) {
    LoadoutBag* bag = bag_.get();
    if (!bag) return;
    // A press selects the slot even when it is empty. On a filled slot it also takes the item out
    // and returns it to the offer.
    bag->set_active_slot(slot_index);
    if (!has_item) return;
    // Fetched before clear_slot, which drops the item whose id is needed for the deduction.
    Ref<ItemSlot> slot = bag->get_item_slot(slot_index);
    if (slot.is_valid()) add_deduction(slot->item_id, -1);
    refresh_offer();
    bag->clear_slot(slot_index);
    // Sent after the slot is cleared, so listeners receive the list without the removed item.
    emit("loadout_changed", category_id, carried_slots());
}

void LoadoutUI::_on_fishing_mode_toggled(bool pressed, int64_t mode) {
    // Switching modes also reports the toggle that was released. Ignoring that call leaves the
    // newly pressed toggle to set the mode.
    if (!pressed) return;
    if (GameSystem* gs = GameSystem::get()) gs->fishing_mode = mode;
    Logger::info("钓鱼模式切换为 %s", mode == FISHING_AUTO ? "AUTO" : "MANUAL");
}

// ---------------------------------------------------------------------------------------------
// Start, back, close

void LoadoutUI::remember_loadout() {
    LoadoutBag* bag = bag_.get();
    if (!bag || !is_remembered(bag_name)) return;
    // Empty slots are stored as empty strings, because restore_last_loadout uses the position in
    // this array as the slot index.
    Array ids;
    for (const Ref<ItemSlot>& slot : bag->item_slots) ids.push_back(slot.is_valid() ? slot->item_id : String());
    last_loadout()[bag_name] = ids;
}

void LoadoutUI::start_carried_buffs() {
    Logger::info("LoadoutUI: %s", bag_name);
    ItemManager* items = ItemManager::get();
    BuffHandler* buffs = BuffHandler::get();
    Object* player = Player::current();
    if (!items) return;
    // IncidentBag and MakeBag start only buffs tagged with their own name, while other bags start
    // only buffs with neither tag. A buff tagged MakeBag thus starts from MakeBag but not from
    // WorkBag or IncidentBag.
    const bool own_tag_only = bag_name == INCIDENT_BAG || bag_name == MAKE_BAG;
    // One unit of each carried item is removed, whether or not it started a buff. A slot whose id
    // yields no item is passed over, and nothing is removed for it.
    for (const Ref<ItemSlot>& slot : get_loadout_items()) {
        Ref<Item> item = items->get_item_ref(slot->item_id);
        if (item.is_null()) continue;
        if (buffs && item->properties.is_valid())
            for (const Variant& v : item->properties->buffs) {
                Ref<BuffData> data(v);
                if (data.is_null()) continue;
                const bool allowed = own_tag_only ? data->tags.has(bag_name)
                                                  : !data->tags.has(INCIDENT_BAG) && !data->tags.has(MAKE_BAG);
                if (!allowed) continue;
                buffs->add_buff(BuffInfo::make(data, Variant(item), player));
                Logger::info("LoadoutUI-%s: 物品 [%s] 添加Buff [%s]", bag_name, item->display_name(), data->id);
            }
        (void)items->remove_item(slot->item_id, 1);
    }
}

void LoadoutUI::_on_start_button_pressed() {
    // There are three routes: a gift, a registered target action, or the current event. A route
    // that cannot go ahead returns before queue_free, so the panel stays open with its bag.
    LoadoutBag* bag = bag_.get();
    Object* target = target_obj.get();
    if (bag_name == GIFT_BAG) {
        // A gift cannot start without a living target and an action. An empty first slot does not
        // stop it: the action then receives nil.
        if (!bag || bag->get_slot_count() == 0 || !target || target_action.empty()) return;
        Ref<ItemSlot> first = bag->get_item_slot(0);
        target->call(target_action, Array{first.is_valid() ? Variant(first) : Variant()});
        // The gift route neither starts buffs nor removes the item here; the slot is just handed
        // to the target.
        queue_free();
        return;
    }
    if (target && !target_action.empty()) {
        // A target that answers false opened nothing: the bag takes nothing either.
        const Variant opened = target->call(target_action);
        // Only a boolean false stops the start. An action that returns nothing, or a value of
        // another type, counts as having opened.
        if (opened.get_type() == Variant::BOOL && !opened.to_bool()) {
            Logger::warn("[LoadoutUI] %s: %s opened nothing; no item taken", bag_name, target_action);
            if (ToastManager* toasts = ToastManager::get()) toasts->show_warning(TargetGate::NOT_READY_TOOLTIP);
            return;
        }
        // Reached only after the target has gone ahead, so a refused start neither replaces the
        // remembered loadout nor uses up items.
        remember_loadout();
        start_carried_buffs();
        queue_free();
        return;
    }
    GameSystem* gs = GameSystem::get();
    if (!gs) return;
    // A result other than 0 ends the attempt before the loadout is remembered or an item is taken.
    if (gs->execute_current_event_context() != 0) return;
    remember_loadout();
    // The signal carries the bag itself, so it is sent before queue_free is called on the panel
    // that owns the bag.
    if (bag_name == FISHING_BAG)
        if (SignalManager* signals = SignalManager::get())
            signals->emit(SignalManager::FISHING_START, Variant(static_cast<Object*>(bag)));
    start_carried_buffs();
    if (MenuManager* menus = MenuManager::get()) menus->hide_all_nodes();
    queue_free();
}

void LoadoutUI::close_panel(bool hide_menus) {
    // Tells a target that still exists that the player backed out. No items need to be returned,
    // since the deductions were only counted in this panel. Back leaves the other menus as they
    // are; close hides them too.
    if (Object* target = target_obj.get(); target && !cancel_action.empty()) target->call(cancel_action);
    if (hide_menus)
        if (MenuManager* menus = MenuManager::get()) menus->hide_all_nodes();
    queue_free();
}

void LoadoutUI::_on_back_button_pressed() { close_panel(false); }
void LoadoutUI::_on_close_button_pressed() { close_panel(true); }

// Callables refer to methods by these names, so a handler connected by name in _ready, make_bag or
// refresh_offer needs its entry here.
void LoadoutUI::bind_members(ClassBinder& b) {
    b.property("category_id", &LoadoutUI::category_id);
    b.property("item_card_scene", &LoadoutUI::item_card_scene);
    b.property("drag_01_sfx", &LoadoutUI::drag_01_sfx);
    b.property("drap_02_sfx", &LoadoutUI::drap_02_sfx);
    b.property("pending_deductions", &LoadoutUI::pending_deductions, PROPERTY_NONE);
    b.property("bag_name", &LoadoutUI::bag_name, PROPERTY_NONE);
    b.method("set_bag_name", &LoadoutUI::set_bag_name);
    b.method("register_target", &LoadoutUI::register_target);
    b.method("get_loadout_items", &LoadoutUI::get_loadout_items);
    b.method("refresh_offer", &LoadoutUI::refresh_offer);
    b.method("_on_start_button_pressed", &LoadoutUI::_on_start_button_pressed);
    b.method("_on_back_button_pressed", &LoadoutUI::_on_back_button_pressed);
    b.method("_on_close_button_pressed", &LoadoutUI::_on_close_button_pressed);
    b.method("_on_card_chosen", &LoadoutUI::_on_card_chosen);
    b.method("_on_drop_received", &LoadoutUI::_on_drop_received);
    b.method("_on_slot_selected", &LoadoutUI::_on_slot_selected);
    b.method("_on_fishing_mode_toggled", &LoadoutUI::_on_fishing_mode_toggled);
    b.signal("loadout_changed");
}

namespace {
// Runs during static initialisation, so the panel can be created through SceneRegistry by its
// scene name.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(LoadoutUI::SCENE, [] { return static_cast<Node*>(new LoadoutUI()); });
    return true;
}();
}  // namespace
