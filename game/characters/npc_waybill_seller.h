// The waybill seller on the street: a tap offers one travel ticket for gold.
#pragma once

#include "game/characters/non_player_character.h"

class NPCWaybillSeller : public NonPlayerCharacter {
    OBJ_CLASS(NPCWaybillSeller, NonPlayerCharacter)

public:
    static constexpr const char* SCENE = "scene/NPC/npc_fa";

    int64_t waybill_ticket_cost = 100;
    String waybill_ticket_id = "WP329";

    // Asks whether to buy a ticket and greets.
    void npc_interact() override;
    // Too little gold is told; otherwise one ticket, paid only when the inventory took it.
    void confirm_purchase_waybill();
    void deny_purchase_waybill() {}

    static void bind_members(ClassBinder& b);
};
