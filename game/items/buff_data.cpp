/*
 * Reaches the hook slot modules by enum value or by name, both through the member pointers kept in
 * BuffHookTable, and binds the definition's fields as properties.
 */
#include "game/items/buff_data.h"

#include "game/items/buff_hook_table.h"

// Returns a reference to this definition's own field, so it must not outlive the definition.
const Ref<BaseBuffModule>& BuffData::module(BuffSlot slot) const { return this->*(BuffHookTable::row(slot).member); }

Ref<BaseBuffModule> BuffData::get_module(const String& slot) const {
    const BuffHookSlot* row = BuffHookTable::find(slot);
    return row ? this->*(row->member) : Ref<BaseBuffModule>();
}

void BuffData::bind_members(ClassBinder& b) {
    b.property("id", &BuffData::id);
    b.property("buff_name", &BuffData::buff_name);
    b.property("description", &BuffData::description);
    b.property("icon", &BuffData::icon);
    b.property("priority", &BuffData::priority);
    b.property("max_stack", &BuffData::max_stack);
    b.property("tags", &BuffData::tags);
    b.property("is_forever", &BuffData::is_forever);
    b.property("duration", &BuffData::duration);
    b.property("tick_time", &BuffData::tick_time);
    b.property("buff_update_time", &BuffData::buff_update_time);
    b.property("buff_remove_stack_update", &BuffData::buff_remove_stack_update);
// Binds one property per slot under the slot's own name. The header declares the fields from the
// same list, so a new slot gets both.
#define BUFF_BIND_SLOT(slot) b.property(#slot, &BuffData::slot);
    BUFF_HOOK_SLOTS(BUFF_BIND_SLOT)
#undef BUFF_BIND_SLOT
    b.method("get_module", &BuffData::get_module);
}

REGISTER_CLASS(BuffData);
