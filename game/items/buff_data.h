// A buff's definition: its identity, stacking and timing rules, and one effect module per hook
// slot.
#pragma once

#include "engine/scene/resource.h"
#include "game/items/base_buff_module.h"

// The hook slots, in declaration order.
#define BUFF_HOOK_SLOTS(X)                                                                       \
    X(on_create) X(on_remove) X(on_tick) X(before_crafting) X(on_crafting_validate)              \
    X(on_crafting_success_check) X(on_crafting_quality) X(on_crafting_complete)                  \
    X(on_crafting_failed) X(before_study) X(on_study) X(on_answer_incorrect) X(before_work)      \
    X(on_work) X(before_travel) X(on_travel) X(end_travel) X(before_exercise) X(on_exercise)     \
    X(on_fishing_bite) X(on_fishing_bite_check) X(on_fishing_attempts) X(on_fishing_qte_setup)   \
    X(on_fishing_complete) X(on_shop_sell) X(on_shop_buy) X(on_drink_consume) X(before_event)    \
    X(on_event_time) X(on_event_reward) X(on_incident_chance) X(on_multi_event_trigger)          \
    X(on_event_chance_boost)

class BuffData : public Resource {
    OBJ_CLASS(BuffData, Resource)

public:
    enum BuffUpdateTimeEnum { Add = 0, Replace = 1, Keep = 2 };
    enum BuffRemoveStackUpdateEnum { Clear = 0, Reduce = 1 };

    String id;
    String buff_name;
    String description;
    Variant icon;
    int64_t priority = 0;
    int64_t max_stack = 0;
    Array tags;
    bool is_forever = false;
    double duration = 0.0;
    double tick_time = 0.0;
    int64_t buff_update_time = Add;
    int64_t buff_remove_stack_update = Clear;

#define BUFF_DECLARE_SLOT(slot) Ref<BaseBuffModule> slot;
    BUFF_HOOK_SLOTS(BUFF_DECLARE_SLOT)
#undef BUFF_DECLARE_SLOT

    // The module in a hook slot by the slot's name, or null.
    Ref<BaseBuffModule> get_module(const String& slot) const;

    static void bind_members(ClassBinder& b);
};
