/*
 * Builds candidate buffs for the handler and exposes their fields to the class binder.
 */
#include "game/items/buff_info.h"

// Without a definition both timers stay 0, and add_buff turns such a candidate away. The timers
// set here are provisional: add_buff sets them again when it starts the buff.
Ref<BuffInfo> BuffInfo::make(const Ref<BuffData>& data, const Variant& creator, Object* target) {
    Ref<BuffInfo> info = Ref<BuffInfo>::make();
    info->buff_data = data;
    info->creator = creator;
    info->target = WeakRef<Object>(target);
    if (data.is_valid()) {
        info->duration_timer = data->duration;
        info->tick_timer = data->tick_time;
    }
    return info;
}

String BuffInfo::get_id() const { return buff_data.is_valid() ? buff_data->id : String(); }

void BuffInfo::bind_members(ClassBinder& b) {
    b.property("buff_data", &BuffInfo::buff_data);
    b.property("creator", &BuffInfo::creator);
    b.property("target", &BuffInfo::target, PROPERTY_NONE);
    b.property("duration_timer", &BuffInfo::duration_timer);
    b.property("tick_timer", &BuffInfo::tick_timer);
    b.property("cur_stack", &BuffInfo::cur_stack);
    b.method("get_id", &BuffInfo::get_id);
}

REGISTER_CLASS(BuffInfo);
