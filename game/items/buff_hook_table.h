// The one table of hook slots: for each slot of a buff definition, the module operations its
// features call, whether its module's values travel with a saved buff, who fires it, the
// context handed in and what the feature reads back. Every dispatch goes through BuffHandler,
// which checks a call against this table; the developer tools show it.
#pragma once

#include "game/items/buff_data.h"

// The module operations a slot is fired with; 0 for a slot that nothing fires.
enum BuffHookOp : uint8_t {
    HOOK_NEVER = 0,
    HOOK_APPLY = 1u << 0,         // apply(buff_info)
    HOOK_EVENT = 1u << 1,         // apply_event(buff_info, ctx)
    HOOK_TIME = 1u << 2,          // apply_time_modifier(...) on modules that offer it
    HOOK_EXTRA_REWARD = 1u << 3,  // apply_extra_reward(...) on event effect modules only
};

struct BuffHookSlot {
    BuffSlot slot;
    const char* name;
    Ref<BaseBuffModule> BuffData::*member;
    uint8_t ops;
    bool saved;  // the module's configured values are saved with the buff
    const char* fired_by;
    const char* context_in;
    const char* read_back;
};

class BuffHookTable {
public:
    // Every slot in declaration order.
    static const BuffHookSlot* rows();
    static const BuffHookSlot& row(BuffSlot slot);
    // The slot of that name, or null.
    static const BuffHookSlot* find(const String& name);
    static bool fired_with(BuffSlot slot, BuffHookOp op) { return row(slot).ops & op; }
};
