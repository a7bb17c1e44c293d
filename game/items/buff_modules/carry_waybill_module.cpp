/*
 * When a travel context arrives, draws two goods from the trip's reward pool and hands them to a
 * new panel under the menu's confirm-panel parent. The draw comes first, so a trip without goods
 * opens nothing, and a missing parent or scene ends in a warning.
 */
#include "game/items/buff_modules/carry_waybill_module.h"

#include "engine/scene/scene_registry.h"
#include "game/careers/travel_data.h"
#include "game/interface/menu_manager.h"
#include "game/simulation/services/cached_record.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/random_utils.h"

Array CarryWaybillModule::pick_waybill_items(const String& travel_path) {
    Ref<TravelData> travel = cached_record<TravelData>(travel_path);
    if (!travel || !travel->reward.get("group1").is_dict()) return Array();
    // The entries are erased from a deep copy because the record comes from a cache, and its own
    // reward table must stay whole for later trips.
    Dictionary group = travel->reward.get("group1").as_dict().duplicate(true);
    group.erase("nothing");
    const Variant first = RandomUtils::random_pick1_fromdict2(group, Dictionary());
    if (first.is_nil()) return Array();
    // Taking the first good out before the second draw is what keeps the two offers different.
    group.erase(first);
    // A pool of one good offers it alone; the second offer stays empty ("").
    const Variant second = RandomUtils::random_pick1_fromdict2(group, Dictionary());
    return Array{first, second.is_nil() ? Variant(String()) : second};
}

void CarryWaybillModule::apply_event(BuffInfo*, Dictionary ctx) {
    if (!ctx.has("travel")) return;
    const Array picked = pick_waybill_items(ctx.get("travel").to_string());
    if (picked.empty()) return;
    MenuManager* menu = MenuManager::get();
    Node* parent = menu ? menu->onetime_confirm_panel_parent.get() : nullptr;
    if (!parent || !SceneRegistry::exists(WAYBILL_PANEL_SCENE)) {
        Logger::warn("CarryWaybillModule: 无法打开运货单面板 %s", WAYBILL_PANEL_SCENE);
        return;
    }
    Node* panel = SceneRegistry::instantiate(WAYBILL_PANEL_SCENE);
    if (!panel) return;
    parent->add_child(panel);
    // Runs after add_child, so the panel is already under its parent when it gets the goods.
    if (panel->has_method("update_ui1")) panel->call("update_ui1", picked);
}

REGISTER_CLASS(CarryWaybillModule);
