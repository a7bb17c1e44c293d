// The companion on a date: chats now and then for the first minutes and strikes a pose from its
// list every few seconds. It never ends by itself; the player's date state ends it.
#pragma once

#include "game/characters/npc_states/npc_state1.h"

class NPCDate : public NPCState1 {
    OBJ_CLASS(NPCDate, NPCState1)

public:
    // Frame seconds.
    double talk_cool_down = 10, talk_update_time = 20, talk_current_time = 5, max_talk_time = 75;
    Array date_ani_list;
    double na_cool_down = 5, na_update_time = 10, na_current_time = 5;

    void update(double delta) override;
    static void bind_members(ClassBinder& b);
};
