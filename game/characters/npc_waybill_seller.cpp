#include "game/characters/npc_waybill_seller.h"

#include "engine/core/translation.h"
#include "game/characters/npc_state_machine1.h"
#include "game/characters/player.h"
#include "game/interface/menu_manager.h"
#include "game/interface/warning_text.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(NPCWaybillSeller);

void NPCWaybillSeller::npc_interact() {
    if (MenuManager* menu = MenuManager::get())
        menu->show_onetime_confirm_panel(format(tr(WarningText::confirm_purchase_waybill), waybill_ticket_cost), this,
                                         "confirm_purchase_waybill", "deny_purchase_waybill");
    if (NPCStateMachine1* machine = npc_state_machine_1()) machine->change_state("npc_greeting");
}

void NPCWaybillSeller::confirm_purchase_waybill() {
    Player* player = Player::current();
    if (!player) return;
    if (player->current_gold() < waybill_ticket_cost) {
        if (MenuManager* menu = MenuManager::get())
            menu->show_onetime_confirm_panel(WarningText::not_enough_money_text, nullptr, "", "");
        return;
    }
    Object* items = GameSystem::find_singleton("ItemManager");
    if (items && items->call("add_item", Array{waybill_ticket_id, int64_t(1)}).to_bool())
        player->add_gold(-waybill_ticket_cost);
}

void NPCWaybillSeller::bind_members(ClassBinder& b) {
    b.property("waybill_ticket_cost", &NPCWaybillSeller::waybill_ticket_cost);
    b.property("waybill_ticket_id", &NPCWaybillSeller::waybill_ticket_id);
    b.method("confirm_purchase_waybill", &NPCWaybillSeller::confirm_purchase_waybill);
    b.method("deny_purchase_waybill", &NPCWaybillSeller::deny_purchase_waybill);
}
