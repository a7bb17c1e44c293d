// Handling an incident outside: its icon on the HUD, and its first child incident started when
// fewer than trigger_child_i_thres time units are left and removed below close_child_i_thres.
#pragma once

#include "game/careers/incident_data.h"
#include "game/characters/character_state.h"

class HandleIncidentState : public CharacterState {
    OBJ_CLASS(HandleIncidentState, CharacterState)

public:
    HandleIncidentState();

    double trigger_child_i_thres = 20.0, close_child_i_thres = 5.0;  // time units
    bool is_child_i_triggered = false;
    bool is_child_i_removed = false;
    Ref<IncidentData> cache_i_data;

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    void consume_time(double time) override;

    static void bind_members(ClassBinder& b);
};
