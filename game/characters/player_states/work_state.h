// Working a shift outside: a job's clothes, animation and background, or the self-employed
// office when the context names no job.
#pragma once

#include "game/characters/character_state.h"

class WorkState : public CharacterState {
    OBJ_CLASS(WorkState, CharacterState)

public:
    String self_employed_bg;
    String self_employed_animation = "Work";

    WorkState();

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);

private:
    void add_workout_rates();
};
