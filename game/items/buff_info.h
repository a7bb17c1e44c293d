// One active (or candidate) buff: the definition it follows, what caused it, what it acts on,
// its timers and its stack count. Shared by reference; dropped when nobody holds it.
#pragma once

#include "engine/core/weak_ref.h"
#include "game/items/buff_data.h"

class BuffInfo : public RefCounted {
    OBJ_CLASS(BuffInfo, RefCounted)

public:
    // Kept as given, never copied by the handler.
    Ref<BuffData> buff_data;
    // The item or other record that caused the buff, or nil.
    Variant creator;
    // The scene object the buff acts on; reads as null once it is freed.
    WeakRef<Object> target;
    double duration_timer = 0.0;  // seconds left; ignored while the definition is forever
    double tick_timer = 0.0;      // seconds to the next on_tick; -1 on a new buff
    int64_t cur_stack = 1;

    // A candidate for the handler: the definition, its creator and target.
    static Ref<BuffInfo> make(const Ref<BuffData>& data, const Variant& creator = Variant(), Object* target = nullptr);
    // The definition's id, "" without one.
    String get_id() const;

    static void bind_members(ClassBinder& b);
};
