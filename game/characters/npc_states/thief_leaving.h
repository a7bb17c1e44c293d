// The thief getting away ("npc_leaving" of its machine): it takes a piece of furniture, the pets
// calm down, and the incident system drops the marquee line and closes the incident (which frees
// the thief).
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class ThiefLeaving : public NPCState1 {
    OBJ_CLASS(ThiefLeaving, NPCState1)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder&) {}
};
