// Working out at the gym in the workout clothes; each new workout counts once.
#pragma once

#include "game/characters/character_state.h"

class WorkoutState : public CharacterState {
    OBJ_CLASS(WorkoutState, CharacterState)

public:
    WorkoutState();

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
