// The hook slots of a buff definition, in declaration order: the moments at which features let
// the active buffs act (see BuffHookTable for who fires each and with what).
#pragma once

#include <cstdint>

#define BUFF_HOOK_SLOTS(X)                                                                                            \
    X(on_create)                                                                                                      \
    X(on_remove) X(on_tick) X(before_crafting) X(on_crafting_validate) X(on_crafting_success_check)                   \
        X(on_crafting_quality) X(on_crafting_complete) X(on_crafting_failed) X(before_study) X(on_study)              \
            X(on_answer_incorrect) X(before_work) X(on_work) X(before_travel) X(on_travel) X(end_travel)              \
                X(before_exercise) X(on_exercise) X(on_fishing_bite) X(on_fishing_bite_check) X(on_fishing_attempts)  \
                    X(on_fishing_qte_setup) X(on_fishing_complete) X(on_shop_sell) X(on_shop_buy) X(on_drink_consume) \
                        X(before_event) X(on_event_time) X(on_event_reward) X(on_incident_chance)                     \
                            X(on_multi_event_trigger) X(on_event_chance_boost)

enum class BuffSlot : uint8_t {
#define BUFF_SLOT_ENUM(slot) slot,
    BUFF_HOOK_SLOTS(BUFF_SLOT_ENUM)
#undef BUFF_SLOT_ENUM
};

constexpr int BUFF_SLOT_COUNT = 0
#define BUFF_SLOT_COUNT_ONE(slot) +1
    BUFF_HOOK_SLOTS(BUFF_SLOT_COUNT_ONE)
#undef BUFF_SLOT_COUNT_ONE
    ;
static_assert(BUFF_SLOT_COUNT == 33);
