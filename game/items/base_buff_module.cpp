/*
 * Binds both effect calls by name; the time modifier calls are not bound.
 */
#include "game/items/base_buff_module.h"

#include "game/items/buff_info.h"

void BaseBuffModule::bind_members(ClassBinder& b) {
    b.method("apply", &BaseBuffModule::apply);
    b.method("apply_event", &BaseBuffModule::apply_event);
}

REGISTER_CLASS(BaseBuffModule);
