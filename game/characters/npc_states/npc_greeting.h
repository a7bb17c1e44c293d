// An NPC answering a tap: plays its greeting sound, then goes back to what its layout names.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCGreeting : public NPCState1 {
    OBJ_CLASS(NPCGreeting, NPCState1)

public:
    String npc_greeting_sound;  // sound file path

    void enter(const Dictionary& context = Dictionary()) override;
    static void bind_members(ClassBinder& b);
};
