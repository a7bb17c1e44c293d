/*
 * Holds one constant row per buff slot and answers lookups by slot or by name. BuffHandler's fire
 * methods ask fired_with whether a slot allows the operation and refuse the call if not, while the
 * by-name calls first turn a string into a row through find. The time, extra-reward, status-rate
 * and incident hooks go straight to the module, so changing ops here does not switch those off.
 * The text columns describe the callers and take no part in dispatch, so they must be kept in step
 * with the features by hand.
 */
#include "game/items/buff_hook_table.h"

#include <unordered_map>

namespace {

// Builds the first three columns from one word: S(on_tick) gives BuffSlot::on_tick, "on_tick" and
// &BuffData::on_tick, so a slot needs the same name in the enum and in BuffData. Rows must follow
// the enum's order, since row() uses the slot's value as index. ops is a bit mask: before_travel
// has HOOK_TIME | HOOK_EVENT, 4 | 2 = 6, so fired_with accepts HOOK_EVENT (6 & 2) and rejects
// HOOK_APPLY (6 & 1 = 0).
#define S(slot) BuffSlot::slot, #slot, &BuffData::slot

// clang-format off
const BuffHookSlot ROWS[BUFF_SLOT_COUNT] = {
    {S(on_create), HOOK_APPLY, true,
     "BuffHandler.add_buff: new buff, stacking re-add, refresh at the maximum", "", ""},
    {S(on_remove), HOOK_APPLY, true,
     "BuffHandler.remove_buff (each stack taken) and clear_all_buffs", "", ""},
    {S(on_tick), HOOK_APPLY, true, "the handler's frame step, every tick_time seconds", "", ""},
    {S(before_crafting), HOOK_EVENT, false,
     "item-crafting screen before a craft; crafting manager's success check; screen after the craft",
     "crafting_timeline, duration | recipe_id, base_success_rate, success_rate_modifier, "
     "material_consume_on_fail_rate",
     "duration | base_success_rate, success_rate_modifier, material_consume_on_fail_rate"},
    {S(on_crafting_validate), HOOK_EVENT, true, "crafting manager, before the material check",
     "crafting_timeline, recipe_id, ingredients, quantity, validation_result", "ingredients"},
    {S(on_crafting_success_check), HOOK_NEVER, true, "never fired", "", ""},
    {S(on_crafting_quality), HOOK_EVENT, true, "crafting manager, after a successful food craft",
     "crafting_timeline, recipe_id, base_quality, quality_modifier, force_quality",
     "force_quality, base_quality, quality_modifier"},
    {S(on_crafting_complete), HOOK_EVENT, true, "crafting manager, after the output was added",
     "crafting_timeline, recipe_id, output_item_id, quantity, quality, properties, bonus_items",
     "bonus_items"},
    {S(on_crafting_failed), HOOK_EVENT, true, "crafting manager, after a failed roll",
     "crafting_timeline, recipe_id, recipe_name, quantity, material_consumed, material_consume_rate",
     ""},
    {S(before_study), HOOK_TIME, false, "event-time step of a course event",
     "course, course record path, hours", "hours"},
    {S(on_study), HOOK_APPLY, false,
     "GameSystem.execute_current_event_context, before the event is queued", "", ""},
    {S(on_answer_incorrect), HOOK_APPLY, true, "GameSystem.wrong_answer_reward", "", ""},
    {S(before_work), HOOK_TIME, false, "event-time step of a job event",
     "job, job record path, hours", "hours"},
    {S(on_work), HOOK_NEVER, false, "never fired", "", ""},
    {S(before_travel), HOOK_TIME | HOOK_EVENT, false,
     "event-time step of a travel event; context step of every queued event",
     "travel, travel record path, hours | one empty dictionary", "hours | every key, merged"},
    {S(on_travel), HOOK_NEVER, false, "never fired", "", ""},
    {S(end_travel), HOOK_EVENT, false, "GameSystem for the reward key context_waybill",
     "the executed event's context", ""},
    {S(before_exercise), HOOK_NEVER, false, "never fired", "", ""},
    {S(on_exercise), HOOK_NEVER, false, "never fired", "", ""},
    {S(on_fishing_bite), HOOK_NEVER, true, "never fired; ends with the fishing session", "", ""},
    {S(on_fishing_bite_check), HOOK_NEVER, false, "never fired", "", ""},
    {S(on_fishing_attempts), HOOK_EVENT, false, "the fishing attempt calculation",
     "fishing_timeline, bait_tier, bonus_attempts, weight_shift, bite_chance_increase, "
     "min_attempts, max_attempts",
     "all seven"},
    {S(on_fishing_qte_setup), HOOK_EVENT, true, "the fishing quick-time bar's difficulty",
     "fishing_timeline, success_progress_increase_value, end_progress_increase_value",
     "both values"},
    {S(on_fishing_complete), HOOK_NEVER, true, "never fired", "", ""},
    {S(on_shop_sell), HOOK_NEVER, true, "never fired", "", ""},
    {S(on_shop_buy), HOOK_NEVER, true, "never fired", "", ""},
    {S(on_drink_consume), HOOK_NEVER, true, "never fired", "", ""},
    {S(before_event), HOOK_EVENT, false,
     "status-rate step when an executed event enters an end state",
     "{context, modified_status_rate} (a StateGainModule gets the rates themselves)",
     "the rates, merged into the end-state context"},
    {S(on_event_time), HOOK_TIME, false, "event-time step, after the kind's own slot",
     "kind, record path, hours", "hours"},
    {S(on_event_reward), HOOK_EXTRA_REWARD, false, "extra-reward step of every queued event",
     "kind, record path, extra reward so far, event context", "extra_reward"},
    {S(on_incident_chance), HOOK_EVENT, false,
     "the incident success chance, on the definitions of the chosen items",
     "success_chance, incident_type, incident_id", "success_chance"},
    {S(on_multi_event_trigger), HOOK_EVENT, false,
     "execution of a repeatable event after a child was picked",
     "event_type, event_name, extra_event_count", "extra_event_count"},
    {S(on_event_chance_boost), HOOK_EVENT, false, "child-event choice, once per valid child",
     "event_name, event_type, event_tags, event_chance, event_context", "event_chance"},
};
// clang-format on

#undef S

}  // namespace

// Points at the first of BUFF_SLOT_COUNT rows; the table has no end marker, so a caller must bound
// its loop by that count.
const BuffHookSlot* BuffHookTable::rows() { return ROWS; }

// Plain indexing without a range check: the slot must be a real BuffSlot value below
// BUFF_SLOT_COUNT.
const BuffHookSlot& BuffHookTable::row(BuffSlot slot) { return ROWS[size_t(slot)]; }

// The name must match the slot's identifier exactly, as in "on_tick".
const BuffHookSlot* BuffHookTable::find(const String& name) {
    // Built once, on the first call, and reused afterwards. The stored pointers stay good because
    // ROWS is constant and lives as long as the program.
    static const std::unordered_map<String, const BuffHookSlot*> by_name = [] {
        std::unordered_map<String, const BuffHookSlot*> m;
        for (const BuffHookSlot& r : ROWS) m.emplace(r.name, &r);
        return m;
    }();
    auto it = by_name.find(name);
    return it == by_name.end() ? nullptr : it->second;
}
