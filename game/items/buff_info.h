// One active (or candidate) buff: the definition it follows, what caused it, what it acts on,
// its timers and stack count.
#pragma once

#include "engine/core/weak_ref.h"
#include "game/items/buff_data.h"

class BuffInfo : public RefCounted {
    OBJ_CLASS(BuffInfo, RefCounted)

public:
    Ref<BuffData> buff_data;
    Variant creator;          // the item or record that caused the buff, or nil
    WeakRef<Object> target;   // what the buff acts on
    double duration_timer = 0.0;
    double tick_timer = 0.0;
    int64_t cur_stack = 1;

    static void bind_members(ClassBinder& b);
};
