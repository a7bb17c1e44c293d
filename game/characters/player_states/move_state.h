// The player walking to a tapped point; back to "idle" once it is there.
#pragma once

#include "game/characters/character_state.h"

class MoveState : public CharacterState {
    OBJ_CLASS(MoveState, CharacterState)

public:
    void update(double delta) override;
    void physics_update(double delta) override;

protected:
    // Pixels per second at 60 steps per second, as a factor of the step length.
    virtual double step_speed() const;
};
