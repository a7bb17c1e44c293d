// A buff's definition: its identity, stacking and timing rules, and one effect module per hook
// slot. Definitions are shared records: active buffs hold them, never copies, unless a caller
// gives a copy on purpose.
#pragma once

#include "engine/scene/resource.h"
#include "game/items/base_buff_module.h"
#include "game/items/buff_design.h"
#include "game/items/buff_slot.h"

class BuffData : public Resource {
    OBJ_CLASS(BuffData, Resource)

public:
    String id;
    String buff_name;
    String description;
    Variant icon;
    int64_t priority = 0;
    // 0 and 1 both mean the buff never stacks.
    int64_t max_stack = 0;
    Array tags;
    bool is_forever = false;
    double duration = 0.0;   // seconds of scaled frame time
    double tick_time = 0.0;  // seconds between two on_tick applications
    int64_t buff_update_time = BuffDesign::Add;
    int64_t buff_remove_stack_update = BuffDesign::Clear;

#define BUFF_DECLARE_SLOT(slot) Ref<BaseBuffModule> slot;
    BUFF_HOOK_SLOTS(BUFF_DECLARE_SLOT)
#undef BUFF_DECLARE_SLOT

    // The module in a hook slot, or null.
    const Ref<BaseBuffModule>& module(BuffSlot slot) const;
    // The module in the slot of that name, or null (also for an unknown name).
    Ref<BaseBuffModule> get_module(const String& slot) const;

    static void bind_members(ClassBinder& b);
};
