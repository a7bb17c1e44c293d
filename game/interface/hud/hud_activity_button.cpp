/*
 * Runs a press on an activity through shared checks before its event reaches game logic.
 * offer_activity and open_activity_bag both go through need_met, which tests the cooldown and then
 * the rule's need, and shows its own message on a refusal. After that, one hands the event to
 * add_event and the other hands it to the menu manager with a bag. The only state kept here is the
 * button's timer name; game logic, managers and timers are looked up afresh on each call.
 */
#include "game/interface/hud/hud_activity_button.h"

#include "game/characters/pet_system.h"
#include "game/houses/furniture_requirement_service.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/event_data.h"
#include "game/simulation/game_logic.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/timers/update_time_data.h"

// The values are positional: event path, need, furniture, closes_menus, general_message, cooldown,
// bag. Those left out keep the defaults of the struct, so SLEEP has neither cooldown nor bag.
const ActivityRule ActivityRule::SLEEP{"resource/event/event151", BED, "", true, false};
const ActivityRule ActivityRule::TAKE_SHOWER{"resource/event/event221", FURNITURE, "bathe", false, true};
const ActivityRule ActivityRule::READING{"resource/event/event231", FURNITURE, "bookshelf", false, true};
const ActivityRule ActivityRule::PLAY_GAME{"resource/event/event201", FURNITURE, "game_play", false, true};
const ActivityRule ActivityRule::WALK_PET{"resource/event/event141", PET, "", true, true, "walkpet_cooldown_time1"};
// NONE skips only the need test; the cooldown named here still refuses the activity while it runs.
const ActivityRule ActivityRule::WORKOUT{"resource/event/event121", NONE, "", false, false, "workout_cooldown_time1",
                                         "FitnessBag"};
const ActivityRule ActivityRule::FISHING{"resource/event/event131", NONE, "", false, false, "", "FishingBag"};

// Matches the whole path against a fixed list. A rule left out of the list is never found, and
// start_menu_event would then offer its event without any need or cooldown test.
const ActivityRule* ActivityRule::for_event(const String& event_path) {
    for (const ActivityRule* rule : {&SLEEP, &TAKE_SHOWER, &READING, &PLAY_GAME, &WALK_PET, &WORKOUT, &FISHING})
        if (event_path == rule->event_path) return rule;
    return nullptr;
}

// Tests no rule: callers that want needs and cooldowns respected go through offer_activity.
int64_t HudActivityButton::add_event(const String& event_path, const Dictionary& context) {
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    Ref<EventData> event = cached_record<EventData>(event_path);
    if (!logic || event.is_null()) {
        // When both are missing, the log names the game logic.
        Logger::error("[HUD] cannot offer %s: %s", event_path, logic ? "no such event record" : "no game logic");
        return NOT_OFFERED;
    }
    return logic->button_add_event(event, context);
}

// Without a menu manager the text is dropped, but the caller still returns its refusal.
void HudActivityButton::message(const String& text) {
    if (MenuManager* menu = MenuManager::get()) menu->show_onetime_confirm_panel(text, nullptr, "", "");
}

bool HudActivityButton::furniture_allows(const String& activity) {
    Ref<FurnitureRequirementService::ValidationResult> result = FurnitureRequirementService::check(activity);
    // A null result counts as allowed; only an explicit refusal blocks, with the service's own
    // text.
    if (result.is_null() || result->is_allowed) return true;
    message(result->error_message);
    return false;
}

// An empty name, absent game logic or an unknown timer all count as not cooling down.
bool HudActivityButton::cooling_down(const String& timer_name) {
    if (timer_name.empty()) return false;
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(timer_name) : nullptr;
    return timer && timer->enabled;
}

// The cooldown comes first and returns at once, so a refusal shows one message: WALK_PET with its
// timer running and no pet reports only the cooldown.
bool HudActivityButton::need_met(const ActivityRule& rule, bool skip_furniture) {
    if (cooling_down(rule.cooldown)) {
        message(WarningText::activity_cooling_down);
        return false;
    }
    GameSystem* gs = GameSystem::get();
    switch (rule.need) {
        case ActivityRule::NONE:
            return true;
        case ActivityRule::BED: {
            Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
            // The manager is held as a plain Node, so the method is looked up by name. If either
            // is absent, the empty Variant counts as no bed. The bed found serves only as proof
            // and is not passed on.
            Variant bed =
                decorate && decorate->has_method("get_random_bed") ? decorate->call("get_random_bed") : Variant();
            if (variant_as<Object>(bed)) return true;
            message(WarningText::no_bed_text);
            return false;
        }
        case ActivityRule::PET: {
            PetSystem* pets = gs ? gs->pet_system.get() : nullptr;
            if (pets && !pets->pets.empty()) return true;
            message(WarningText::no_pet_to_walk);
            return false;
        }
        case ActivityRule::FURNITURE:
            // skip_furniture lifts this test alone; cooldown, bed and pet are still checked.
            return skip_furniture || furniture_allows(rule.furniture);
    }
    return true;
}

// Menus close before the checks, so a refused SLEEP or WALK_PET press closes them too.
int64_t HudActivityButton::offer_activity(const ActivityRule& rule, const String& event_path, bool skip_furniture) {
    if (rule.closes_menus)
        if (MenuManager* menu = MenuManager::get()) menu->_on_unfocus_button_pressed();
    if (!need_met(rule, skip_furniture)) return NOT_OFFERED;
    const int64_t result = add_event(event_path);
    // NOT_OFFERED never gets here, so the general message does not follow one from need_met. A
    // failed prerequisite shows it for READING, while for SLEEP only the code is returned.
    if (result == GameLogic::EVENT_PREREQUISITE_FAILED && rule.general_message)
        message(WarningText::general_req_not_statisfied);
    return result;
}

// The menus close whatever the result, even after a refusal.
int64_t HudActivityButton::start_menu_event(const String& event_path) {
    const ActivityRule* rule = ActivityRule::for_event(event_path);
    const int64_t result = rule ? offer_activity(*rule, event_path) : add_event(event_path);
    if (MenuManager* menu = MenuManager::get()) menu->_on_unfocus_button_pressed();
    return result;
}

// Nothing is offered to game logic here: true means the bag was requested, not that the event was
// queued. The bag comes from bag_name, not from the rule's own field.
bool HudActivityButton::open_activity_bag(const ActivityRule& rule, const String& event_path,
                                          const String& bag_name) {
    if (!need_met(rule)) return false;
    Ref<EventData> event = cached_record<EventData>(event_path);
    MenuManager* menu = MenuManager::get();
    if (event.is_null() || !menu) {
        Logger::error("[HUD] cannot open %s for %s", bag_name, event_path);
        return false;
    }
    menu->set_current_event_and_open_bag(event, Dictionary(), bag_name);
    return true;
}

namespace {

// Both parameters are taken by value because the coroutine outlives the call that started it. The
// weak reference lets it notice a button freed during the wait.
Task connect_cooldown(WeakRef<BaseButton> button, String timer_name) {
    co_await next_frame();
    GameSystem* gs = GameSystem::get();
    GameLogic* logic = gs ? gs->game_logic.get() : nullptr;
    UpdateTimeData* timer = logic ? logic->get_timer(timer_name) : nullptr;
    BaseButton* owner = button.get();
    if (!timer || !owner) co_return;
    // The first signal argument is the disabled state itself: true disables the button.
    timer->connect("on_load_time", Callable(
                                       [button](const Array& a) {
                                           if (BaseButton* b = button.get()) b->set_disabled(a.get(0).to_bool());
                                       },
                                       owner));
    timer->connect("update_event", Callable(
                                       [button](const Array&) {
                                           if (BaseButton* b = button.get()) b->set_disabled(false);
                                       },
                                       owner));
}

}  // namespace

// Takes any BaseButton, so buttons of other classes can follow a timer too.
void HudActivityButton::follow_cooldown(BaseButton* button, const String& timer_name) {
    if (button && !timer_name.empty()) start_task(button, connect_cooldown(WeakRef<BaseButton>(button), timer_name));
}

// The name is read once, here, so it must be set before the button is ready.
void HudActivityButton::_ready() { follow_cooldown(this, cooldown_timer_name); }

void HudActivityButton::bind_members(ClassBinder& b) {
    b.property("cooldown_timer_name", &HudActivityButton::cooldown_timer_name);
}

REGISTER_CLASS(HudActivityButton);
