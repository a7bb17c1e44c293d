// The thief at work: its sub-machine plays the stealing overlay and every pet turns on it.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCStealing : public NPCState1 {
    OBJ_CLASS(NPCStealing, NPCState1)

public:
    static constexpr const char* OVERLAY = "npc_stealing";
    static constexpr const char* OVERLAY_OFF = "idle";

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    static void bind_members(ClassBinder&) {}
};
