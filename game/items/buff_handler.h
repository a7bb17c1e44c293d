// The active buffs: starts, stacks, refreshes, ticks, expires and removes them on scaled frame
// time, saves them with the slot, and walks them in priority order whenever a feature fires a
// hook slot. A global singleton (autoload "BuffHandler").
//
// Every walk goes over a snapshot of the list taken when it starts; a buff that leaves the list
// before its turn is skipped, so modules may add or end buffs during any pass.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/global_singleton.h"
#include "engine/scene/node.h"
#include "game/items/buff_db.h"
#include "game/items/buff_info.h"

class Item;

class BuffHandler : public GlobalSingleton<BuffHandler, Node> {
    OBJ_CLASS(BuffHandler, Node)

public:
    static constexpr const char* INSPIRE_CHANCE_MODIFIER_BUFF_ID = "InspireChanceModifier";
    static constexpr const char* DRINK_INSPIRE_JOB_CONTEXT_KEY = "drink_inspire_buff";

    BuffHandler();

    // Highest priority first; equal priorities in order of arrival.
    std::vector<Ref<BuffInfo>> buff_list;
    // Made when the handler starts (or on first use).
    Ref<BuffDB> buff_db;
    const Ref<BuffDB>& get_buff_db();

    // Starts the buff, or stacks or refreshes the active buff of the same id.
    void add_buff(const Ref<BuffInfo>& buff_info);
    // Ends the buff or takes one stack, by its removal rule; a buff no longer active is left
    // alone.
    void remove_buff(const Ref<BuffInfo>& buff_info);
    // The first active buff whose definition has the id, or null.
    Ref<BuffInfo> find_buff(const String& id) const;
    // Ends every buff, whatever its stack: each on_remove once, each buff_removed.
    void clear_all_buffs();
    // Stable sort, higher priority first.
    static void insertion_sort(std::vector<Ref<BuffInfo>>& list);
    bool is_active(const BuffInfo* buff) const;
    bool has_active_buffs() const { return !buff_list.empty(); }
    // Offers each buff definition the item carries (its own, not a copy), with the item as
    // creator; the number offered. Eating, using, taking or carrying an item starts its buffs so.
    int64_t add_item_buffs(const Ref<Item>& item, Object* target = nullptr);

    // Advances every buff by scaled seconds: ticks, counts down, ends the expired.
    void step(double delta);

    // Hook slots fired with apply or apply_event, for any feature (the table says which).
    void fire_apply(BuffSlot slot);
    void fire_event(BuffSlot slot, Dictionary ctx);
    // The same by slot name, for callers that know only the name.
    void fire_apply_named(const String& slot);
    void fire_event_named(const String& slot, Dictionary ctx);

    // The hooks of the event pipeline.
    // Context flags of a queued event: what the before_travel modules put in one empty context.
    Dictionary event_context_flags();
    // The duration in game hours after every time modifier of the kind's own slot and
    // on_event_time; unchanged below 1 hour or for a kind other than "job", "course", "travel".
    double modify_event_time(const String& kind, const String& res_path, double hours);
    // The extra reward of a queued event, from the event effect modules of on_event_reward.
    Dictionary event_extra_reward(const String& kind, const String& res_path, const Dictionary& event_context);
    // The need-change rates of an end state, from the before_event modules.
    Dictionary event_status_rates(const Dictionary& event_context);
    // The weight of a candidate child after the on_event_chance_boost modules.
    double boost_event_chance(const String& name, const String& type, double chance, const Dictionary& event_context,
                              const Dictionary& tags);
    // Extra children of a repeatable event from the on_multi_event_trigger modules.
    int64_t extra_event_count(const String& type, const String& name);
    // The study hook, before a registered event is queued.
    void on_study() { fire_apply(BuffSlot::on_study); }
    // The wrong-answer hook of a quiz.
    void on_answer_incorrect() { fire_apply(BuffSlot::on_answer_incorrect); }
    // A crafting step: each module gets the context with "crafting_timeline" set again to the
    // step's value, so no module changes it for the next buff; after_each, when given, runs
    // after each module with its buff.
    void fire_crafting_event(BuffSlot slot, Dictionary ctx, int64_t timeline,
                             const std::function<void(const BuffInfo&)>& after_each = {});
    // The end of a travel carrying waybills; modules edit the context itself.
    void on_end_travel(Dictionary event_context) { fire_event(BuffSlot::end_travel, event_context); }
    // The incident chance after the on_incident_chance modules of the given definitions (the
    // buffs of the items chosen for the incident; they need not be active).
    static double incident_success_chance(const Array& buff_datas, double chance, const String& incident_type,
                                          const String& incident_id);

    // The save record: every active buff in list order.
    Dictionary get_save_data() const;
    void load_save_data(const Dictionary& data);

    void _ready() override;
    void _process(double delta) override;
    static void bind_members(ClassBinder& b);

private:
    // The active buffs whose definition holds a module in the slot, in list order over a
    // snapshot; visit(buff, module).
    template <typename F>
    void for_each_module(BuffSlot slot, F&& visit);
    bool inspire_buff_allowed() const;
};
