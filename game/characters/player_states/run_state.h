// The player running to a tapped point (a second tap while walking); back to "idle" once there.
#pragma once

#include "game/characters/player_states/move_state.h"

class RunState : public MoveState {
    OBJ_CLASS(RunState, MoveState)

public:
    double run_speed = 12000.0;

    static void bind_members(ClassBinder& b);

protected:
    double step_speed() const override { return run_speed; }
};
