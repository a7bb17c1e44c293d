/*
 * Acts on a craft through the context it is handed, choosing by "crafting_timeline" what to
 * change: the duration before the start, the chances at the success check, and the buff itself at
 * the end. Values are written back into the context, and other moments pass through unchanged.
 */
#include "game/items/buff_modules/crafting_module.h"

#include <algorithm>

#include "game/items/buff_handler.h"

void CraftingModule::apply_event(BuffInfo* buff_info, Dictionary ctx) {
    if (!ctx.has("crafting_timeline")) return;
    switch (ctx.get("crafting_timeline").to_int()) {
        case BeforeCrafting:
            // A rate of 0.25 turns a duration of 8 into 6.
            if (ctx.has("duration")) ctx["duration"] = ctx.get("duration").to_float() * (1.0 - speed_improvement_rate);
            break;
        case OnCraftingSuccessCheck:
            ctx["success_rate_modifier"] = ctx.get("success_rate_modifier", 0.0).to_float() + success_rate_modifier;
            // Taking the minimum lets the lowest cap win when several modules act; a missing entry
            // counts as 1.0, so 0.4 then gives 0.4.
            ctx["material_consume_on_fail_rate"] =
                std::min(ctx.get("material_consume_on_fail_rate", 1.0).to_float(), material_consume_on_fail_rate);
            break;
        case CraftingComplete:
        case CraftingFailed:
            // Success and failure both use up the buff.
            if (BuffHandler* buffs = BuffHandler::get(); buffs && buff_info)
                buffs->remove_buff(Ref<BuffInfo>(buff_info));
            break;
        default:
            break;
    }
}

void CraftingModule::bind_members(ClassBinder& b) {
    b.property("speed_improvement_rate", &CraftingModule::speed_improvement_rate);
    b.property("success_rate_modifier", &CraftingModule::success_rate_modifier);
    b.property("material_consume_on_fail_rate", &CraftingModule::material_consume_on_fail_rate);
}

REGISTER_CLASS(CraftingModule);
