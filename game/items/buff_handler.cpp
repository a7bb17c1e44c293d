/*
 * Keeps one sorted list of running buffs and drives the changes to it. Candidates handed to
 * add_buff become new entries or merge into the entry with the same id; step then ticks them and
 * counts them down until remove_buff takes a stack or the whole buff. The effects sit in modules
 * that a definition holds per slot, and the fire methods and event hooks run them in list order. A
 * hook that takes a context hands the same dictionary to each module in turn, so a later buff
 * works on the values an earlier one left.
 */
#include "game/items/buff_handler.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/scene_tree.h"
#include "game/careers/job_data.h"
#include "game/characters/current_job.h"
#include "game/characters/player.h"
#include "game/items/buff_hook_table.h"
#include "game/items/buff_modules/event_effect_module.h"
#include "game/items/buff_modules/state_gain_module.h"
#include "game/items/buff_persistence.h"
#include "game/items/item.h"
#include "game/simulation/services/logger.h"

namespace {

// Does nothing when the definition or the slot's module is missing. Used for on_create and
// on_remove, without consulting the hook table.
void run_apply(const Ref<BuffData>& data, BuffSlot slot, BuffInfo* info) {
    if (data.is_null()) return;
    Ref<BaseBuffModule> m = data->module(slot);  // held: the module may replace the definition
    if (m.is_valid()) m->apply(info);
}

// A null entry or one without a definition ranks as 0, so sorting copes with incomplete entries.
int64_t priority_of(const Ref<BuffInfo>& b) {
    return b.is_valid() && b->buff_data.is_valid() ? b->buff_data->priority : 0;
}

// Read known before the result: an unknown kind yields on_event_time, which modify_event_time
// visits anyway, so using it would run that slot twice per buff.
BuffSlot own_time_slot(const String& kind, bool& known) {
    known = true;
    if (kind == "job") return BuffSlot::before_work;
    if (kind == "course") return BuffSlot::before_study;
    if (kind == "travel") return BuffSlot::before_travel;
    known = false;
    return BuffSlot::on_event_time;
}

}  // namespace

BuffHandler::BuffHandler() : GlobalSingleton(this) { set_name("BuffHandler"); }

// Creating the database on demand lets load_save_data work even before _ready has run.
const Ref<BuffDB>& BuffHandler::get_buff_db() {
    if (buff_db.is_null()) buff_db = Ref<BuffDB>::make();
    return buff_db;
}

void BuffHandler::_ready() { get_buff_db(); }

// False without a current player, a job or job data. Only the presence of the key in the job
// context counts, not its value.
bool BuffHandler::inspire_buff_allowed() const {
    Player* p = Player::current();
    CurrentJob* job = p ? p->current_job() : nullptr;
    return job && job->current_job_data.is_valid() &&
           job->current_job_data->job_context.has(DRINK_INSPIRE_JOB_CONTEXT_KEY);
}

void BuffHandler::add_buff(const Ref<BuffInfo>& info) {
    if (info.is_null() || info->buff_data.is_null()) {
        Logger::error("BuffHandler: buff_info 或 buff_data 为空，无法添加");
        return;
    }
    const String id = info->buff_data->id;
    // Tested before the lookup, so outside such a job a running buff of this id is neither stacked
    // nor refreshed.
    if (id == INSPIRE_CHANCE_MODIFIER_BUFF_ID && !inspire_buff_allowed()) {
        Logger::info("BuffHandler: 当前非可触发饮酒灵感的工作状态，跳过添加 Buff [%s]", id);
        return;
    }
    Ref<BuffInfo> kept = find_buff(id);
    if (kept.is_null()) {
        // Overwrites the timers BuffInfo::make filled in; the negative tick_timer makes the first
        // on_tick come with the next step instead of after a full tick_time.
        info->duration_timer = info->buff_data->duration;
        info->tick_timer = -1.0;
        // The buff is not listed yet, so while its on_create runs is_active is false for it and
        // remove_buff leaves it alone.
        run_apply(info->buff_data, BuffSlot::on_create, info.ptr());
        buff_list.push_back(info);
        insertion_sort(buff_list);
        emit("buff_added", info);
        return;
    }
    // From here on the listed object stays the active one and the incoming info only lends its
    // fields. kd holds the old definition while kept->buff_data may be replaced.
    const Ref<BuffData> kd = kept->buff_data;
    // Below the maximum the buff keeps its definition, creator and target. With duration 10 and 4
    // seconds left, Add gives 14, Replace gives 10 and Keep leaves 4.
    if (kept->cur_stack < kd->max_stack) {
        kept->cur_stack += 1;
        if (kd->buff_update_time == BuffDesign::Add)
            kept->duration_timer += kd->duration;
        else if (kd->buff_update_time == BuffDesign::Replace)
            kept->duration_timer = kd->duration;
    } else {
        // At the maximum the stack stays, the newcomer's definition, creator and target take over,
        // and both timers restart whatever buff_update_time says.
        const int64_t old_priority = kd->priority;
        kept->buff_data = info->buff_data;
        kept->creator = info->creator;
        kept->target = info->target;
        kept->duration_timer = kept->buff_data->duration;
        // Unlike a new buff, a refreshed one waits a full tick_time for its next tick.
        kept->tick_timer = kept->buff_data->tick_time;
        // A new definition may rank the buff elsewhere.
        if (kept->buff_data->priority != old_priority) insertion_sort(buff_list);
    }
    // Comes after the stack and timers are settled, so the module sees the new values.
    run_apply(kept->buff_data, BuffSlot::on_create, kept.ptr());
    emit("buff_updated", kept);
}

void BuffHandler::remove_buff(const Ref<BuffInfo>& info) {
    if (info.is_null() || info->buff_data.is_null() || !is_active(info.ptr())) return;
    // Searches the list at the moment of the call, because an on_remove module may have changed it
    // since the check above. Listeners hear of the removal once the entry is gone.
    auto drop = [this, &info]() {
        auto it = std::find(buff_list.begin(), buff_list.end(), info);
        if (it != buff_list.end()) buff_list.erase(it);
        emit("buff_removed", info);
    };
    if (info->buff_data->buff_remove_stack_update == BuffDesign::Reduce) {
        // The stack drops before on_remove, so the module sees what is left: from 3 it runs with 2
        // and the buff goes on; from 1 it runs with 0 and the buff is dropped.
        info->cur_stack -= 1;
        run_apply(info->buff_data, BuffSlot::on_remove, info.ptr());
        if (info->cur_stack <= 0) {
            drop();
        } else {
            // Only the lifetime restarts; tick_timer runs on, so taking a stack does not shift the
            // ticks.
            info->duration_timer = info->buff_data->duration;
            emit("buff_updated", info);
        }
        return;
    }
    // Here cur_stack is untouched, so on_remove runs once for the whole stack and can still read
    // its size.
    run_apply(info->buff_data, BuffSlot::on_remove, info.ptr());
    drop();
}

Ref<BuffInfo> BuffHandler::find_buff(const String& id) const {
    for (const auto& b : buff_list)
        if (b->buff_data.is_valid() && b->buff_data->id == id) return b;
    return Ref<BuffInfo>();
}

// Goes past remove_buff because that would leave a Reduce buff running with one stack less. The
// list is emptied only after the pass over the snapshot.
void BuffHandler::clear_all_buffs() {
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        run_apply(b->buff_data, BuffSlot::on_remove, b.ptr());
        emit("buff_removed", b);
    }
    buff_list.clear();
    Logger::info("BuffHandler: 已清除所有Buff");
}

// The strict comparison keeps equal priorities in order of arrival: a 5 appended to 5, 3, 3 moves
// past both 3s and stops behind the first 5.
void BuffHandler::insertion_sort(std::vector<Ref<BuffInfo>>& list) {
    for (size_t i = 1; i < list.size(); ++i) {
        Ref<BuffInfo> cur = list[i];
        const int64_t p = priority_of(cur);
        size_t j = i;
        while (j > 0 && priority_of(list[j - 1]) < p) {
            list[j] = list[j - 1];
            --j;
        }
        list[j] = cur;
    }
}

// Compares objects, not ids: a second BuffInfo with the same id does not count as active.
bool BuffHandler::is_active(const BuffInfo* buff) const {
    for (const auto& b : buff_list)
        if (b.ptr() == buff) return true;
    return false;
}

// Counts offers, not starts, so a buff that add_buff merely stacks, refreshes or refuses is
// included. Null definitions are not.
int64_t BuffHandler::add_item_buffs(const Ref<Item>& item, Object* target) {
    if (item.is_null() || item->properties.is_null()) return 0;
    int64_t offered = 0;
    for (const Variant& v : item->properties->buffs) {
        Ref<BuffData> data(v);
        if (data.is_null()) continue;
        add_buff(BuffInfo::make(data, Variant(item), target));
        ++offered;
    }
    return offered;
}

// The module is looked up when the buff's turn comes, so a definition replaced earlier in the pass
// already applies. The local references keep buff and module alive if the visit ends the buff or
// swaps its definition. Buffs added during the pass wait for the next one.
template <typename F>
void BuffHandler::for_each_module(BuffSlot slot, F&& visit) {
    if (buff_list.empty()) return;
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        if (!is_active(b.ptr()) || b->buff_data.is_null()) continue;
        Ref<BaseBuffModule> m = b->buff_data->module(slot);
        if (m.is_valid()) visit(b.ptr(), m.ptr());
    }
}

void BuffHandler::step(double delta) {
    if (buff_list.empty()) return;
    std::vector<Ref<BuffInfo>> expired;
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        if (!is_active(b.ptr()) || b->buff_data.is_null()) continue;
        if (Ref<BaseBuffModule> tick = b->buff_data->module(BuffSlot::on_tick)) {
            // A tick resets the timer and the count starts with the following step; a tick_time of
            // 0 therefore ticks on every step.
            if (b->tick_timer <= 0.0) {
                tick->apply(b.ptr());
                // Tests the definition again because the tick module may have changed or cleared
                // it.
                if (b->buff_data.is_valid()) b->tick_timer = b->buff_data->tick_time;
            } else {
                b->tick_timer -= delta;
            }
        }
        if (b->buff_data.is_valid() && !b->buff_data->is_forever) {
            b->duration_timer -= delta;
            // Removal waits until the walk is over, so the on_remove of an expired buff cannot
            // disturb the ticks of those after it.
            if (b->duration_timer <= 0.0) expired.push_back(b);
        }
    }
    // An earlier removal may already have ended this one. A Reduce buff with stacks left loses one
    // here and starts a new lifetime.
    for (const auto& b : expired)
        if (is_active(b.ptr())) remove_buff(b);
}

void BuffHandler::_process(double delta) { step(delta); }

// A slot whose table row lacks HOOK_APPLY is logged and no module runs.
void BuffHandler::fire_apply(BuffSlot slot) {
    if (!BuffHookTable::fired_with(slot, HOOK_APPLY)) {
        Logger::error("BuffHandler: %s is not fired with apply", BuffHookTable::row(slot).name);
        return;
    }
    for_each_module(slot, [](BuffInfo* b, BaseBuffModule* m) { m->apply(b); });
}

// ctx arrives by value but shares its contents with the caller's dictionary; callers such as
// extra_event_count read their result from the dictionary they passed.
void BuffHandler::fire_event(BuffSlot slot, Dictionary ctx) {
    if (!BuffHookTable::fired_with(slot, HOOK_EVENT)) {
        Logger::error("BuffHandler: %s is not fired with apply_event", BuffHookTable::row(slot).name);
        return;
    }
    for_each_module(slot, [&ctx](BuffInfo* b, BaseBuffModule* m) { m->apply_event(b, ctx); });
}

void BuffHandler::fire_crafting_event(BuffSlot slot, Dictionary ctx, int64_t timeline,
                                      const std::function<void(const BuffInfo&)>& after_each) {
    if (!BuffHookTable::fired_with(slot, HOOK_EVENT)) {
        Logger::error("BuffHandler: %s is not fired with apply_event", BuffHookTable::row(slot).name);
        return;
    }
    // Only the timeline is reset; other edits to ctx carry over to the next buff. after_each also
    // runs when the module has just ended its own buff.
    for_each_module(slot, [&ctx, timeline, &after_each](BuffInfo* b, BaseBuffModule* m) {
        ctx["crafting_timeline"] = timeline;
        m->apply_event(b, ctx);
        if (after_each) after_each(*b);
    });
}

// An unknown name is logged; a known one still has to pass the operation check in fire_apply.
void BuffHandler::fire_apply_named(const String& slot) {
    if (const BuffHookSlot* row = BuffHookTable::find(slot))
        fire_apply(row->slot);
    else
        Logger::error("BuffHandler: unknown hook slot %s", slot);
}

void BuffHandler::fire_event_named(const String& slot, Dictionary ctx) {
    if (const BuffHookSlot* row = BuffHookTable::find(slot))
        fire_event(row->slot, ctx);
    else
        Logger::error("BuffHandler: unknown hook slot %s", slot);
}

Dictionary BuffHandler::event_context_flags() {
    Dictionary flags;
    fire_event(BuffSlot::before_travel, flags);
    return flags;
}

// Each module receives the hours the previous one returned: if the own slot turns 8 into 6,
// on_event_time starts from 6.
double BuffHandler::modify_event_time(const String& kind, const String& res_path, double hours) {
    bool known = false;
    const BuffSlot own = own_time_slot(kind, known);
    if (!known || hours < 1.0 || buff_list.empty()) return hours;
    const std::vector<Ref<BuffInfo>> snapshot = buff_list;
    for (const auto& b : snapshot) {
        // Both slots of one buff run before the next buff's, so priority decides first and the
        // slot second. for_each_module walks a single slot and cannot give this order.
        for (BuffSlot slot : {own, BuffSlot::on_event_time}) {
            // The own-slot module may have ended the buff or cleared its definition, so this is
            // tested before each slot.
            if (!is_active(b.ptr()) || b->buff_data.is_null()) break;
            Ref<BaseBuffModule> m = b->buff_data->module(slot);
            if (m.is_valid() && m->offers_time_modifier())
                hours = m->apply_time_modifier(b.ptr(), kind, res_path, hours);
        }
    }
    return hours;
}

Dictionary BuffHandler::event_extra_reward(const String& kind, const String& res_path,
                                           const Dictionary& event_context) {
    Dictionary extra;
    for_each_module(BuffSlot::on_event_reward, [&](BuffInfo* b, BaseBuffModule* m) {
        // Each effect gets the reward built so far and its return value replaces it; modules of
        // other types are passed over.
        if (auto* effect = dynamic_cast<EventEffectModule*>(m))
            extra = effect->apply_extra_reward(b, kind, res_path, extra, event_context);
    });
    return extra;
}

Dictionary BuffHandler::event_status_rates(const Dictionary& event_context) {
    Dictionary rates{{"health_increase_rate", 0.0},
                     {"emotion_increase_rate", 0.0},
                     {"hunger_increase_rate", 0.0},
                     {"sleep_increase_rate", 0.0}};
    // hook holds the same rates dictionary, not a copy, so modules given either form write to the
    // one that is returned.
    Dictionary hook{{"context", event_context}, {"modified_status_rate", rates}};
    for_each_module(BuffSlot::before_event, [&](BuffInfo* b, BaseBuffModule* m) {
        m->apply_event(b, dynamic_cast<StateGainModule*>(m) ? rates : hook);
    });
    return rates;
}

double BuffHandler::boost_event_chance(const String& name, const String& type, double chance,
                                       const Dictionary& event_context, const Dictionary& tags) {
    // Without buffs the chance comes back unchanged and no context is built.
    if (buff_list.empty()) return chance;
    Dictionary hook{{"event_name", name},
                    {"event_type", type},
                    {"event_chance", chance},
                    {"event_context", event_context},
                    {"event_tags", tags}};
    fire_event(BuffSlot::on_event_chance_boost, hook);
    return hook.get("event_chance", chance).to_float();
}

int64_t BuffHandler::extra_event_count(const String& type, const String& name) {
    if (buff_list.empty()) return 0;
    Dictionary hook{{"event_type", type}, {"event_name", name}, {"extra_event_count", 0}};
    fire_event(BuffSlot::on_multi_event_trigger, hook);
    return hook.get("extra_event_count", 0).to_int();
}

double BuffHandler::incident_success_chance(const Array& buff_datas, double chance, const String& incident_type,
                                            const String& incident_id) {
    Dictionary ctx{{"success_chance", chance}, {"incident_type", incident_type}, {"incident_id", incident_id}};
    for (const Variant& v : buff_datas) {
        Ref<BuffData> data(v);
        if (data.is_null()) continue;
        Ref<BaseBuffModule> m = data->module(BuffSlot::on_incident_chance);
        if (m.is_null()) continue;
        // The module gets a throwaway buff with only a definition: no creator or target, zero
        // timers and a stack of 1. Anything it writes there is lost; only success_chance in ctx
        // carries on to the next definition.
        Ref<BuffInfo> bare = Ref<BuffInfo>::make();
        bare->buff_data = data;
        m->apply_event(bare.ptr(), ctx);
    }
    return ctx.get("success_chance", chance).to_float();
}

Dictionary BuffHandler::get_save_data() const {
    Array buffs = BuffPersistence::serialize_buff_list(buff_list);
    return Dictionary{{"self", get_path().str()},
                      {"version", BuffPersistence::PERSISTENCE_VERSION},
                      {"timestamp", Clock::unix_time_f()},
                      {"buff_count", int64_t(buff_list.size())},
                      {"buffs", buffs}};
}

// Replaces the current buffs without running on_remove or sending buff_removed, and restored buffs
// do not run on_create. Without a "buffs" field the list ends up empty.
void BuffHandler::load_save_data(const Dictionary& data) {
    buff_list.clear();
    if (!data.has("buffs")) {
        Logger::warn("BuffHandler: 存档数据中没有buffs字段");
    } else {
        const Ref<BuffDB>& db = get_buff_db();
        for (const Variant& entry : data.get("buffs").as_array()) {
            if (!entry.is_dict()) continue;
            Ref<BuffInfo> info = BuffPersistence::deserialize_buff_info(entry.as_dict(), db);
            if (info.is_null()) continue;
            buff_list.push_back(info);
            // Sent before the final sort, so listeners see the list in saved order at this point.
            emit("buff_added", info);
        }
        insertion_sort(buff_list);
    }
    Logger::info("BuffHandler: 通过SavingManager加载了 %d 个Buff状态", int64_t(buff_list.size()));
}

void BuffHandler::bind_members(ClassBinder& b) {
    b.property("buff_list", &BuffHandler::buff_list, PROPERTY_READ_ONLY);
    b.property("buff_db", &BuffHandler::buff_db, PROPERTY_READ_ONLY);
    b.method("add_buff", &BuffHandler::add_buff);
    b.method("remove_buff", &BuffHandler::remove_buff);
    b.method("find_buff", &BuffHandler::find_buff);
    b.method("clear_all_buffs", &BuffHandler::clear_all_buffs);
    b.method("add_item_buffs", &BuffHandler::add_item_buffs);
    // Scripts get the by-name variants under the plain names fire_apply and fire_event.
    b.method("fire_apply", &BuffHandler::fire_apply_named);
    b.method("fire_event", &BuffHandler::fire_event_named);
    b.method("get_save_data", &BuffHandler::get_save_data);
    b.method("load_save_data", &BuffHandler::load_save_data);
    b.signal("buff_added");
    b.signal("buff_removed");
    b.signal("buff_updated");
}

REGISTER_CLASS(BuffHandler);
