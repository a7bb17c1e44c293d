/*
 * Lets the player pick an NPC from the cards and ask that NPC for something. The cards are built
 * from the player's NPCProgress once it exists, and its update_ui signal keeps them current. A
 * pick sets current_picked_npc, which the action handlers work on. Conversation, tourism, date and
 * invitation first pass a chance roll; a refusal goes into tried_actions, which disables the
 * button until a timer removes the entry. Accepted requests queue an event or open another menu
 * with the companion set. Confession instead tests a relationship threshold and a condition
 * expression from the NPC's record.
 */
#include "game/characters/relationship/relationship_panel.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/scene/animation_player.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/scroll_container.h"
#include "game/careers/travel/travel_choice_panel.h"
#include "game/characters/course_progress.h"
#include "game/characters/infidelity_system.h"
#include "game/characters/npc_data.h"
#include "game/characters/npc_progress.h"
#include "game/characters/player.h"
#include "game/characters/relationship/companion_travel_button.h"
#include "game/characters/relationship/ds_map.h"
#include "game/characters/relationship/npc_relationship_info_ui.h"
#include "game/houses/house_manager.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/interface/widget_layout.h"
#include "game/items/item_slot.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;
using widget_layout::unique;

namespace {

// Each name serves three times: as the button's node name, as the key in available_actions, and as
// the entry looked up in the NPC's available_action. A new action needs a row in ACTION_ROWS as
// well.
constexpr const char* ACTIONS[] = {RelationshipPanel::CONVERSATION, RelationshipPanel::TOURISM,
                                   RelationshipPanel::DATE,         RelationshipPanel::INVITATION,
                                   RelationshipPanel::GIFT,         RelationshipPanel::CONFESSION,
                                   RelationshipPanel::BREAK_UP};

// Fetched anew at each use instead of being stored, so a changed or missing player is noticed;
// callers must handle null.
NPCProgress* ledger() {
    Player* player = Player::current();
    return player ? player->npc_progress() : nullptr;
}

}  // namespace

RelationshipPanel::RelationshipPanel() { set_name("relationship_panel"); }

// ---- start ----------------------------------------------------------------------------------

void RelationshipPanel::_ready() {
    if (MenuManager* menu = MenuManager::get()) menu->relationship_panel = WeakRef<Node>(this);
    // Clears whatever cards the layout put in the grid as samples. The layout built below leaves
    // the grid empty, so there the loop does nothing.
    if (Node* grid = unique<Node>(this, "npc_grid"))
        for (Node* placeholder : grid->get_children()) placeholder->queue_free();
    // An action whose button is not found gets no entry. action_button then returns null, which
    // its callers test for.
    for (const char* action : ACTIONS)
        if (auto* button = dynamic_cast<BaseButton*>(find_child(action)))
            available_actions[action] = Variant(static_cast<Object*>(button));
    connect("visibility_changed", Callable(this, "_on_visibility_changed"));
    start_task(this, build_cards_later());
}

// The panel can be ready before the player exists, so this task looks for the ledger once a frame
// and builds the cards only when it is there.
Task RelationshipPanel::build_cards_later() {
    co_await next_frame();
    while (!ledger()) co_await next_frame();
    NPCProgress* npcs = ledger();
    // The first cards come from the ledger's present keys and the signal is connected right after.
    // No co_await lies between the two, so no frame passes in which a change could be missed.
    for (const Variant& npc : npcs->npc_progress().keys()) add_card(npc.to_string());
    npcs->connect("update_ui", Callable(this, "update_relationship_progress"));
    // The index is bound to the button: travel_button_1 sends 0 for near, travel_button_2 sends 1
    // for far.
    for (int64_t i : {int64_t(0), int64_t(1)})
        if (auto* button = unique<BaseButton>(this, "travel_button_" + std::to_string(i + 1)))
            button->connect("pressed", Callable(this, "on_choose_travel").bind(Array{i}));
    if (Node* map = MenuManager::get() ? MenuManager::get()->ds_map.get() : nullptr) map->call("hide");
}

// The card joins the grid before it is filled, and enters the tracker last. The tracker is what
// tells update_relationship_progress that an NPC already has a card, so a card left out of it
// would be built twice.
void RelationshipPanel::add_card(const String& npc_path) {
    Node* grid = unique<Node>(this, "npc_grid");
    auto* card = dynamic_cast<NPCRelationshipInfoUI*>(SceneRegistry::instantiate(NPCRelationshipInfoUI::SCENE));
    if (!grid || !card) return;
    grid->add_child(card);
    card->register_ui(npc_path);
    card->connect("on_choose_npc", Callable(this, "on_choose_npc"));
    relationship_ui_tracker[npc_path] = Variant(static_cast<Object*>(card));
    update_empty_hint();
}

// A card can exist yet be hidden, because its NPC was never met. The hint therefore depends on
// visible cards and not on the size of the tracker.
void RelationshipPanel::update_empty_hint() {
    bool any_met = false;
    for (const auto& [npc, card] : relationship_ui_tracker)
        if (auto* c = variant_as<Control>(card); c && c->is_visible()) any_met = true;
    if (auto* hint = unique<Label>(this, "empty_hint")) hint->set_visible(!any_met);
}

void RelationshipPanel::update_relationship_progress(const Dictionary& changes) {
    // Only the keys of changes are used. The cards read the new totals from the ledger, so the
    // values here may be totals or differences without effect. An NPC seen for the first time gets
    // a new card.
    for (const auto& [npc, change] : changes) {
        if (Object* card = relationship_ui_tracker.get(npc, Variant()).as_object())
            card->call("update_progress_ui");
        else
            add_card(npc.to_string());
    }
    // Needed after the loop because a card update can turn a hidden card visible.
    update_empty_hint();
    // A changed relationship can make the picked NPC a lover or end that, which decides on the
    // confession and break-up buttons. Changes to other NPCs leave the buttons alone.
    if (current_picked_npc.is_valid() && changes.has(picked_path())) show_current_available_action();
}

// ---- picking and buttons ---------------------------------------------------------------------

String RelationshipPanel::picked_path() const {
    // This path is the key used in the ledger, in tried_actions and in the event contexts. Empty
    // text means nobody is picked.
    return current_picked_npc.is_valid() ? current_picked_npc->get_path() : String();
}

BaseButton* RelationshipPanel::action_button(const String& action) const {
    return variant_as<BaseButton>(available_actions.get(action, Variant()));
}

void RelationshipPanel::on_choose_npc(const Ref<NPCData>& npc) {
    if (npc.is_null()) return;
    // Read before the assignment below, as it selects the animation: the first pick fades the
    // column in from 0, later picks only from 0.4.
    const bool first = current_picked_npc.is_null();
    current_picked_npc = npc;
    if (auto* name = unique<Label>(this, "picked_name")) name->set_text(npc->npc_name);
    if (auto* hint = unique<Label>(this, "pick_hint")) hint->hide();
    if (auto* column = unique<Control>(this, "ActionColumn")) column->show();
    play(first ? "unselected_show_action" : "selected_show_action");
    show_current_available_action();
}

// Works out the buttons from the record, the open refusals and the relationship, so it can be
// called at any time. The order counts: the loop applies the general rules, and the lover rules
// after it override them.
void RelationshipPanel::show_current_available_action() {
    if (current_picked_npc.is_null()) return;
    const String path = picked_path();
    // Clears a disabled state left by the previous pick. The loop sets it only for offered
    // actions, so an NPC without confession would otherwise inherit it.
    if (BaseButton* confession = action_button(CONFESSION)) confession->set_disabled(false);
    for (const auto& [name, value] : available_actions) {
        BaseButton* button = variant_as<BaseButton>(value);
        if (!button) continue;
        const bool offered = current_picked_npc->available_action.has(name);
        button->set_visible(offered);
        // The disabled state follows the refusals of this NPC, so one NPC's refusal does not block
        // the same action with another.
        if (offered) button->set_disabled(is_tried(path, name.to_string()));
    }
    NPCProgress* npcs = ledger();
    // Being a lover is judged by the number alone: it must be above FRIEND_CAP, and a relationship
    // exactly at the cap still counts as a friend.
    const bool lover = npcs && npcs->get_relationship(path) > NPCProgress::FRIEND_CAP;
    if (BaseButton* confession = action_button(CONFESSION); confession && lover) confession->set_disabled(true);
    // Replaces what the loop decided: a lover gets the break-up button even if the record does not
    // list it, and a friend does not get it even if it does.
    if (BaseButton* break_up = action_button(BREAK_UP)) break_up->set_visible(lover);
}

void RelationshipPanel::_on_visibility_changed() {
    // Covers what changed while the panel was hidden, such as a refusal whose time ran out.
    if (is_visible()) show_current_available_action();
}

// A missing player or an unknown name is passed over, so a misspelt animation gives no error.
void RelationshipPanel::play(const String& animation) {
    auto* player = dynamic_cast<AnimationPlayer*>(find_child("AnimationPlayer", false));
    if (player && player->has_animation(animation)) player->play(animation);
}

// ---- asking ---------------------------------------------------------------------------------

int64_t RelationshipPanel::action_chance(int64_t relationship) {
    // A percentage in steps whose upper bounds are inclusive: 30 gives 35 and 31 gives 40.
    // Negative relationships fall into the first step too.
    if (relationship <= 30) return 35;
    if (relationship <= 50) return 40;
    if (relationship <= 70) return 60;
    if (relationship <= 90) return 80;
    return 90;
}

// The presence of the key is what counts; the stored 1 is never read.
bool RelationshipPanel::is_tried(const String& npc_path, const String& action) const {
    const Variant* tried = tried_actions.getptr(npc_path);
    return tried && tried->is_dict() && tried->as_dict().has(action);
}

void RelationshipPanel::record_refusal(const String& npc_path, const String& action) {
    // The inner dictionary has to exist before as_dict is used on it, so the NPC's first refusal
    // creates it.
    if (!tried_actions.has(npc_path)) tried_actions[npc_path] = Dictionary();
    tried_actions[npc_path].as_dict()[action] = 1;
    SceneTree* tree = get_tree();
    if (!tree) return;
    Ref<SceneTreeTimer> timer = tree->create_timer(refuse_cooldown, false, false, false);
    // The timer carries the NPC and the action with it, so cooldowns run independently and end
    // correctly after another NPC is picked. Without a tree no timer starts and the entry stays.
    timer->connect("timeout", Callable(this, "remove_npc_action").bind(Array{npc_path, action}));
}

// Three outcomes: an action still cooling down fails quietly, a lost roll records the refusal and
// shows an excuse, and a won roll records nothing, so the same request can be made again at once.
// Call it once per request, as each call rolls anew.
bool RelationshipPanel::check_action_successful(const Ref<NPCData>& npc, const String& action) {
    if (npc.is_null()) return false;
    const String path = npc->get_path();
    if (is_tried(path, action)) return false;
    NPCProgress* npcs = ledger();
    const int64_t relationship = npcs ? npcs->get_relationship(path) : NPCProgress::NEVER_MET;
    // random_percent, when set, replaces the random draw, which makes the outcome predictable. It
    // should give numbers from 0 to 99 like the default.
    const int64_t draw = random_percent ? random_percent() : Random::randi_range(0, 99);
    // Strictly less gives exactly the stated percentage. A relationship of 60 has a chance of 60,
    // so the draws 0 to 59 succeed and 60 to 99 fail.
    if (draw < action_chance(relationship)) return true;
    record_refusal(path, action);
    refuse_action(action);
    return false;
}

void RelationshipPanel::refuse_action(const String& action) {
    // The range includes both ends, hence the minus one. An empty list is tested first because it
    // would ask for a number from 0 to -1; the refusal then comes without a box.
    if (!refuse_excuse.empty())
        show_box(refuse_excuse[size_t(Random::randi_range(0, int64_t(refuse_excuse.size()) - 1))].to_string());
    if (BaseButton* button = action_button(action)) button->set_disabled(true);
}

void RelationshipPanel::remove_npc_action(const String& npc_path, const String& action) {
    Logger::info("removing: %s %s", npc_path, action);
    // The NPC's entry goes once its last refusal is gone, so tried_actions holds only NPCs with a
    // cooldown running. An entry already removed does no harm.
    if (Variant* tried = tried_actions.getptr(npc_path); tried && tried->is_dict()) {
        tried->as_dict().erase(action);
        if (tried->as_dict().empty()) tried_actions.erase(npc_path);
    }
    // The button belongs to whoever is picked now. If that is another NPC it is left alone, and
    // show_current_available_action sets it on the next pick.
    if (picked_path() == npc_path)
        if (BaseButton* button = action_button(action)) button->set_disabled(false);
}

void RelationshipPanel::show_box(const String& text) const {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(text, nullptr, "", "");
}

// The caller learns nothing of the outcome, so whatever it set beforehand, such as the companion,
// stays set when the event does not start.
void RelationshipPanel::add_event(const String& event_path, const Dictionary& context) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Ref<EventData> event = cached_record<EventData>(event_path);
    if (!logic || event.is_null()) {
        Logger::warn("[RelationshipPanel] event %s not started", event_path);
        return;
    }
    const int64_t result = logic->button_add_event(event, context);
    // Menus close only for a queued event. A failed prerequisite shows a message over the open
    // panel, and other results pass without one.
    if (result == GameLogic::EVENT_QUEUED) {
        if (MenuManager* menu = MenuManager::get()) menu->hide_all_nodes();
    } else if (result == GameLogic::EVENT_PREREQUISITE_FAILED) {
        show_box(WarningText::general_req_not_statisfied);
    }
}

// ---- actions --------------------------------------------------------------------------------

void RelationshipPanel::_on_conversation_pressed() {
    // The roll comes first, so a refused chat never reaches the event queue.
    if (check_action_successful(current_picked_npc, CONVERSATION))
        add_event(npc_chat_event_res, Dictionary{{"npc_data", picked_path()}});
}

void RelationshipPanel::_on_tourism_pressed() {
    // Acceptance only opens the distance choice. The companion is set in on_choose_travel, so
    // going back from here leaves the current one unchanged.
    if (check_action_successful(current_picked_npc, TOURISM)) play("show_travel_action");
}

void RelationshipPanel::on_choose_travel(int64_t index) {
    GameSystem* gs = GameSystem::get();
    if (!gs || current_picked_npc.is_null()) return;
    // Set before the travel menus are refreshed and searched, so it remains set even if no travel
    // menu is found below.
    gs->current_companion = picked_path();
    CompanionTravelButton::refresh_travel_menus();
    play("hide_travel_action");
    // The travel menu opens in the panel's place at its cheapest (near) or dearest (far) level.
    MenuManager* menu = MenuManager::get();
    const Array menus = menu ? menu->travel_menus.values() : Array();
    // Only the first registered travel menu is used; with none the method ends here, the choice
    // already fading out.
    auto* travel = menus.empty() ? nullptr : variant_as<TravelChoicePanel>(menus[0]);
    if (!travel) return;
    const Array levels = travel->price_buttons.keys();
    // Relies on the keys running from cheapest to dearest. Index 0 takes the first and any other
    // index the last: with three levels, index 1 opens the third. With a single level both buttons
    // open the same one.
    if (!levels.empty()) travel->show_level(levels[index == 0 ? 0 : levels.size() - 1].to_string());
    // The panel's own groups are handed over so that the travel menu opens within them.
    Array groups;
    for (const String& group : get_groups()) groups.push_back(group);
    menu->open_submenu_ingroup(travel, groups);
}

// Backing out records no refusal, so tourism can be asked again at once, with a new roll.
void RelationshipPanel::_on_texture_button_pressed() { play("hide_travel_action"); }

void RelationshipPanel::_on_date_pressed() {
    if (!check_action_successful(current_picked_npc, DATE)) return;
    // The companion must be set before the map is shown: showing it makes the date buttons check
    // for one, and they would stay disabled otherwise. The event itself is started later by the
    // button chosen on the map.
    if (GameSystem* gs = GameSystem::get()) gs->current_companion = picked_path();
    if (Node* map = MenuManager::get() ? MenuManager::get()->ds_map.get() : nullptr) map->call("show");
}

void RelationshipPanel::_on_invitaion_pressed() {
    if (!check_action_successful(current_picked_npc, INVITATION)) return;
    // Set before the event is added and not taken back if the event fails to start.
    if (GameSystem* gs = GameSystem::get()) gs->current_companion = picked_path();
    HouseManager* houses = HouseManager::get();
    String house = houses ? houses->get_current_house_id() : String();
    // Until the first move the world's own house stands, which is the default house.
    if (house.empty()) house = HouseManager::DEFAULT_HOUSE_ID;
    add_event(npc_invite_event_res, Dictionary{{"npc_data", picked_path()}, {"house", house}});
}

void RelationshipPanel::_on_gift_giving_pressed() {
    // Giving has no chance roll and no cooldown. The bag is handed the name send_gift to call with
    // the chosen slot, and whether the gift is accepted is decided there.
    if (current_picked_npc.is_null()) return;
    if (MenuManager* menu = MenuManager::get()) menu->open_bag_with_callback(GIFT_BAG, this, "send_gift");
}

void RelationshipPanel::send_gift(const Variant& item_slot) {
    auto* slot = variant_as<ItemSlot>(item_slot);
    if (!slot || current_picked_npc.is_null()) return;
    Logger::info("sending item %s", slot->item_id);
    // The table holds the relationship gain by item id, and being listed is what makes a gift
    // acceptable. An unlisted item is refused and stays in the inventory.
    const Variant* value = current_picked_npc->npc_prefer_item.getptr(slot->item_id);
    if (!value) {
        show_box("REFUSE_GIFT_TEXT");
        return;
    }
    Object* items = GameSystem::find_singleton("ItemManager");
    // One piece is taken before the relationship changes. In the other order a failed removal
    // would still have earned the points.
    if (!items || !items->call("force_remove_item_slot", Array{item_slot, 1}).to_bool()) {
        Logger::warn("[RelationshipPanel] gift %s could not be taken from the inventory; nothing given", slot->item_id);
        return;
    }
    // The ledger takes a dictionary of path to change: a listed value of 5 adds 5 for this NPC
    // alone.
    if (NPCProgress* npcs = ledger()) npcs->add_relationship_progress(Dictionary{{picked_path(), value->to_int()}});
    show_box("ACCEPT_GIFT_TEXT");
}

// The result is worked out before has_confession is set, because a condition may call
// has_no_confessed; set earlier, the flag would make the first confession fail its own test. It is
// set on success and failure alike.
void RelationshipPanel::_on_confession_pressed() {
    if (current_picked_npc.is_null()) return;
    const int64_t result = check_confession_successful(current_picked_npc);
    if (result == CONFESS_OK)
        confession_successful();
    else
        confession_failed(result);
    // Comes after the relationship change, so a refresh of the buttons set off by that change
    // cannot undo it.
    if (BaseButton* confession = action_button(CONFESSION)) confession->set_disabled(true);
    if (Player* player = Player::current()) player->has_confession = true;
}

// Tests the relationship first and the NPC's own condition second, and the result names the first
// that failed. Both failures start the cooldown, but the points are changed by the caller. A
// relationship exactly at the threshold passes.
int64_t RelationshipPanel::check_confession_successful(const Ref<NPCData>& npc) {
    if (npc.is_null()) return CONFESS_TOO_LOW;
    const String path = npc->get_path();
    NPCProgress* npcs = ledger();
    if (!npcs || npcs->get_relationship(path) < CONFESSION_THRESHOLD) {
        record_refusal(path, CONFESSION);
        return CONFESS_TOO_LOW;
    }
    Player* player = Player::current();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    const double clock = logic ? logic->get_last_update_time() : 0.0;
    // These are the names a condition can use, with zeros standing in when there is no player or
    // clock. Days are rounded up from units of 360: a clock of 0 gives 0, 1 to 360 give 1, and 361
    // gives 2.
    const Dictionary variables{{"reputation", player ? player->current_reputation() : 0.0},
                               {"current_gold", player ? player->current_gold() : int64_t(0)},
                               {"days", int64_t(std::ceil(clock / 360.0))}};
    if (!execute_confess_expression(npc->npc_confession_condition, variables)) {
        record_refusal(path, CONFESSION);
        return CONFESS_CONDITION_FALSE;
    }
    return CONFESS_OK;
}

void RelationshipPanel::confession_successful() {
    NPCProgress* npcs = ledger();
    if (!npcs || current_picked_npc.is_null()) return;
    // The lover mark is set before the points are added, so whatever reacts to the change already
    // finds it.
    npcs->set_lover(picked_path(), true);
    npcs->add_relationship_progress(Dictionary{{picked_path(), CONFESSION_CHANGE}});
    show_box("CONFESS_SUCC_TEXT");
    if (BaseButton* break_up = action_button(BREAK_UP)) break_up->show();
}

// Both reasons change the relationship by the same amount and differ only in the text shown. Any
// reason other than CONFESS_TOO_LOW gets the second text.
void RelationshipPanel::confession_failed(int64_t reason) {
    if (NPCProgress* npcs = ledger(); npcs && current_picked_npc.is_valid())
        npcs->add_relationship_progress(Dictionary{{picked_path(), CONFESSION_FAIL_CHANGE}});
    show_box(reason == CONFESS_TOO_LOW ? "CONFESS_FAIL_TEXT" : "CONFESS_FAIL_TEXT_2");
}

void RelationshipPanel::_on_break_up_pressed() {
    NPCProgress* npcs = ledger();
    if (!npcs || current_picked_npc.is_null()) return;
    npcs->add_relationship_progress(Dictionary{{picked_path(), BREAK_UP_CHANGE}});
    show_box("BREAKUP_RES_TEXT");
    // Hidden after the change is applied, so this outlasts a refresh made during it. The next
    // refresh decides again from the relationship.
    if (BaseButton* break_up = action_button(BREAK_UP)) break_up->hide();
}

// ---- the confession condition ------------------------------------------------------------------

bool RelationshipPanel::execute_confess_expression(const String& condition, const Dictionary& variables) const {
    // The parser must know the variable names in advance, while their values are supplied at
    // execution. Both come from the same dictionary, so they cannot drift apart.
    std::vector<String> names;
    for (const Variant& key : variables.keys()) names.push_back(key.to_string());
    Expression expression;
    // A condition that does not parse or run counts as not met. The player sees the ordinary
    // refusal, and the cause appears only in the log.
    if (!expression.parse(condition, names, condition_functions())) {
        Logger::warn("confess expression parse error: %s", expression.get_error_text());
        return false;
    }
    Variant result;
    String error;
    if (!expression.execute(ExpressionInputs(variables), result, &error)) {
        Logger::warn("confess expression failed: %s", error);
        return false;
    }
    return Expression::holds(result);
}

// Built once and shared by all evaluations. The functions capture nothing and look up the game
// state when called, so the kept table does not go stale. The keys are the names conditions use;
// renaming one breaks the conditions that call it.
std::shared_ptr<const Expression::FunctionTable> RelationshipPanel::condition_functions() {
    static const auto table = std::make_shared<const Expression::FunctionTable>(Expression::FunctionTable{
        {"has_item", [](const Array& a) { return Variant(has_item(a.get(0).to_string())); }},
        {"has_recipe", [](const Array& a) { return Variant(has_recipe(a.get(0).to_string())); }},
        {"no_lover", [](const Array&) { return Variant(no_lover()); }},
        {"is_prof", [](const Array&) { return Variant(is_prof()); }},
        {"course_progress", [](const Array& a) { return Variant(course_progress(a.get(0))); }},
        {"has_no_confessed", [](const Array&) { return Variant(has_no_confessed()); }},
    });
    return table;
}

// A missing manager or method counts as not having the item, so the condition fails instead of the
// call.
bool RelationshipPanel::has_item(const String& item_id) {
    Logger::info("testing item :%s", item_id);
    Object* items = GameSystem::find_singleton("ItemManager");
    return items && items->has_method("get_item_slot_without_properties") &&
           items->call("get_item_slot_without_properties", Array{item_id}).as_object() != nullptr;
}

bool RelationshipPanel::has_recipe(const String& recipe_id) {
    Logger::info("testing recipe :%s", recipe_id);
    Object* crafting = GameSystem::find_singleton("CraftingManager");
    return crafting && crafting->has_method("get_unlocked_recipe_by_id") &&
           crafting->call("get_unlocked_recipe_by_id", Array{recipe_id}).to_bool();
}

// Without the infidelity system the answer is true, unlike the other checks here, which answer
// false or 0 when their source is missing.
bool RelationshipPanel::no_lover() {
    GameSystem* gs = GameSystem::get();
    InfidelitySystem* watch = gs ? gs->infidelity_system.get() : nullptr;
    return !watch || watch->get_player_lover_count() == 0;
}

bool RelationshipPanel::is_prof() {
    CourseProgress* courses = CourseProgress::of_player();
    return courses && courses->check_any_prof_course_complete();
}

int64_t RelationshipPanel::course_progress(const Variant& course_number) {
    CourseProgress* courses = CourseProgress::of_player();
    if (!courses) return 0;
    // Accepts a number or text: 3 and "3" both lead to "resource/course/course3". Numbers go
    // through an integer first, so 3.0 does not end up in the path as a fraction. A course without
    // an entry counts as 0.
    const String number =
        course_number.is_num() ? std::to_string(course_number.to_int()) : course_number.to_string();
    return courses->course_progress().get(String("resource/course/course") + number, 0).to_int();
}

bool RelationshipPanel::has_no_confessed() {
    Player* player = Player::current();
    // Without a player the answer is false, so a condition that asks for it is not met.
    return player && !player->has_confession;
}

// Signals, timers and the bag reach these methods by name, so a handler used in a Callable has to
// be listed here under the same spelling.
void RelationshipPanel::bind_members(ClassBinder& b) {
    b.property("refuse_cooldown", &RelationshipPanel::refuse_cooldown);
    b.property("refuse_excuse", &RelationshipPanel::refuse_excuse);
    b.property("npc_chat_event_res", &RelationshipPanel::npc_chat_event_res);
    b.property("npc_date_event_res", &RelationshipPanel::npc_date_event_res);
    b.property("npc_invite_event_res", &RelationshipPanel::npc_invite_event_res);
    b.method("on_choose_npc", &RelationshipPanel::on_choose_npc);
    b.method("update_relationship_progress", &RelationshipPanel::update_relationship_progress);
    b.method("show_current_available_action", &RelationshipPanel::show_current_available_action);
    b.method("refuse_action", &RelationshipPanel::refuse_action);
    b.method("remove_npc_action", &RelationshipPanel::remove_npc_action);
    b.method("send_gift", &RelationshipPanel::send_gift);
    b.method("confession_successful", &RelationshipPanel::confession_successful);
    b.method("confession_failed", &RelationshipPanel::confession_failed);
    b.method("on_choose_travel", &RelationshipPanel::on_choose_travel);
    b.method("_on_conversation_pressed", &RelationshipPanel::_on_conversation_pressed);
    b.method("_on_tourism_pressed", &RelationshipPanel::_on_tourism_pressed);
    b.method("_on_date_pressed", &RelationshipPanel::_on_date_pressed);
    b.method("_on_gift_giving_pressed", &RelationshipPanel::_on_gift_giving_pressed);
    b.method("_on_invitaion_pressed", &RelationshipPanel::_on_invitaion_pressed);
    b.method("_on_confession_pressed", &RelationshipPanel::_on_confession_pressed);
    b.method("_on_break_up_pressed", &RelationshipPanel::_on_break_up_pressed);
    b.method("_on_texture_button_pressed", &RelationshipPanel::_on_texture_button_pressed);
    b.method("_on_visibility_changed", &RelationshipPanel::_on_visibility_changed);
}

REGISTER_CLASS(RelationshipPanel);

// ---- layout ---------------------------------------------------------------------------------

namespace {

// One button of the action column: name is the node name and action key, caption the text key, and
// handler the bound method called on a press. An accent row gets the highlighted button style.
struct ActionRow {
    const char* name;
    const char* caption;
    const char* handler;
    bool accent;
};
// The order of the rows is the order of the buttons from top to bottom.
constexpr ActionRow ACTION_ROWS[] = {
    {RelationshipPanel::CONVERSATION, "REL_ACTION_CONVERSATION", "_on_conversation_pressed", false},
    {RelationshipPanel::TOURISM, "REL_ACTION_TOURISM", "_on_tourism_pressed", false},
    {RelationshipPanel::DATE, "REL_ACTION_DATE", "_on_date_pressed", false},
    {RelationshipPanel::INVITATION, "REL_ACTION_INVITATION", "_on_invitaion_pressed", false},
    {RelationshipPanel::GIFT, "REL_ACTION_GIFT", "_on_gift_giving_pressed", false},
    {RelationshipPanel::CONFESSION, "REL_ACTION_CONFESSION", "_on_confession_pressed", true},
    {RelationshipPanel::BREAK_UP, "REL_ACTION_BREAK_UP", "_on_break_up_pressed", false},
};

// Animates only the alpha of the node at path, with one key at the start and one at the end. The
// node's visible flag is untouched, so a hidden node stays hidden.
Ref<Animation> fade(const char* path, double from, double to, double length) {
    Ref<Animation> anim = Ref<Animation>::make();
    anim->set_length(length);
    int track = anim->add_track(Animation::TYPE_VALUE, NodePath(String(path) + ":modulate:a"));
    anim->track_insert_key(track, 0.0, from);
    anim->track_insert_key(track, length, to);
    return anim;
}

// Adds a visibility key to the fade. Showing turns the node visible at 0.0, before the fade in;
// hiding turns it off only at 0.2, when the fade out is done. Setting it at the start would cut
// the fade off.
Ref<Animation> travel_choice(bool show) {
    Ref<Animation> anim = fade("TravelChoice", show ? 0.0 : 1.0, show ? 1.0 : 0.0, 0.2);
    int visible = anim->add_track(Animation::TYPE_VALUE, NodePath("TravelChoice:visible"));
    // Visible is either true or false, so it switches at its key instead of being blended.
    anim->track_set_interpolation_type(visible, Animation::INTERPOLATION_NEAREST);
    anim->track_insert_key(visible, show ? 0.0 : 0.2, show);
    return anim;
}

// The finished tree must hold the names the panel looks up: the unique ones such as npc_grid and
// picked_name, and the plain ones for the action buttons and the AnimationPlayer.
Node* make_relationship_panel() {
    auto* panel = new RelationshipPanel();
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // Takes the mouse over the whole screen, so clicks beside the frame do not reach what lies
    // behind the panel.
    panel->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* frame = widget_layout::modal_frame(panel, "Frame", panel);
    frame->set_custom_minimum_size({1100, 600});
    auto* column = part(frame, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 12);

    auto* header = part(column, new HBoxContainer(), "Header", panel);
    auto* title = part(header, new Label("RELATIONSHIP_TITLE"), "Title", panel);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* close = part(header, new Button("RELATIONSHIP_CLOSE"), "CloseButton", panel);
    close->connect("pressed", Callable(panel, "hide"));

    auto* body = part(column, new HBoxContainer(), "Body", panel);
    body->set_v_size_flags(Control::SIZE_EXPAND_FILL);
    body->add_theme_constant_override("separation", 16);
    auto* scroll = part(body, new ScrollContainer(), "CardScroll", panel);
    scroll->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* cards = part(scroll, new VBoxContainer(), "Cards", panel);
    cards->set_h_size_flags(Control::SIZE_EXPAND_FILL);
    auto* empty = part(cards, new Label("RELATIONSHIP_EMPTY_HINT"), "empty_hint", panel, true);
    empty->set_theme_type_variation(GameTheme::CAPTION);
    empty->set_autowrap_mode(Label::AUTOWRAP_WORD);
    // Wrapped text has no natural width, so a minimum is needed to keep the hint from collapsing
    // into a narrow column.
    empty->set_custom_minimum_size({760, 0});
    auto* grid = part(cards, new GridContainer(), "npc_grid", panel, true);
    grid->set_columns(2);
    grid->add_theme_constant_override("h_separation", 12);
    grid->add_theme_constant_override("v_separation", 12);

    auto* side = part(body, new VBoxContainer(), "Side", panel);
    side->set_custom_minimum_size({240, 0});
    auto* hint = part(side, new Label("RELATIONSHIP_PICK_HINT"), "pick_hint", panel, true);
    hint->set_theme_type_variation(GameTheme::CAPTION);
    auto* actions = part(side, new VBoxContainer(), "ActionColumn", panel, true);
    actions->add_theme_constant_override("separation", 8);
    // Hidden until the first pick, when on_choose_npc swaps it for pick_hint.
    actions->hide();
    auto* picked = part(actions, new Label(), "picked_name", panel, true);
    picked->set_theme_type_variation(GameTheme::ACCENT_TEXT);
    for (const ActionRow& row : ACTION_ROWS) {
        auto* button = part(actions, new Button(row.caption), row.name, panel);
        if (row.accent) button->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
        button->set_custom_minimum_size({220, 44});
        button->connect("pressed", Callable(panel, row.handler));
    }

    // The travel choice: who comes along is settled; how far is asked here.
    auto* travel = part(panel, new PanelContainer(), "TravelChoice", panel, true);
    travel->set_theme_type_variation(GameTheme::DIALOG);
    travel->set_position({440, 250});
    travel->set_custom_minimum_size({400, 200});
    // Becomes visible through the first key of show_travel_action.
    travel->hide();
    auto* travel_column = part(travel, new VBoxContainer(), "Column", panel);
    travel_column->add_theme_constant_override("separation", 10);
    part(travel_column, new Label("REL_TRAVEL_CHOICE_TITLE"), "Title", panel)->set_theme_type_variation(GameTheme::TITLE);
    // The two distance buttons are not connected here; build_cards_later finds them by name and
    // binds their index.
    part(travel_column, new Button("REL_TRAVEL_CHOICE_NEAR"), "travel_button_1", panel, true);
    part(travel_column, new Button("REL_TRAVEL_CHOICE_FAR"), "travel_button_2", panel, true);
    auto* back = part(travel_column, new Button("REL_TRAVEL_CHOICE_BACK"), "TextureButton", panel);
    back->set_theme_type_variation(GameTheme::FLAT_BUTTON);
    back->connect("pressed", Callable(panel, "_on_texture_button_pressed"));

    // The map comes along as a child and enters itself in MenuManager when ready, which is how
    // _on_date_pressed reaches it. If it cannot be built, the panel works without it.
    if (Node* map = SceneRegistry::instantiate(DSMap::SCENE)) part(panel, map, "ds_map", panel);

    auto* player = part(panel, new AnimationPlayer(), "AnimationPlayer", panel);
    // These paths spell out the nesting above, so renaming or moving a container between Center
    // and ActionColumn breaks both fades.
    player->add_animation("unselected_show_action", fade("Center/Frame/Column/Body/Side/ActionColumn", 0.0, 1.0, 0.25));
    player->add_animation("selected_show_action", fade("Center/Frame/Column/Body/Side/ActionColumn", 0.4, 1.0, 0.15));
    player->add_animation("show_travel_action", travel_choice(true));
    player->add_animation("hide_travel_action", travel_choice(false));
    panel->hide();
    return panel;
}

}  // namespace

REGISTER_SCENE(RelationshipPanel::SCENE, false, make_relationship_panel);
