#include "game/items/buff_info.h"

void BuffInfo::bind_members(ClassBinder& b) {
    b.property("buff_data", &BuffInfo::buff_data);
    b.property("creator", &BuffInfo::creator);
    b.property("duration_timer", &BuffInfo::duration_timer);
    b.property("tick_timer", &BuffInfo::tick_timer);
    b.property("cur_stack", &BuffInfo::cur_stack);
}

REGISTER_CLASS(BuffInfo);
