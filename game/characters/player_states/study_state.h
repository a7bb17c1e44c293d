// Studying a course in the classroom outside.
#pragma once

#include "game/characters/character_state.h"

class StudyState : public CharacterState {
    OBJ_CLASS(StudyState, CharacterState)

public:
    StudyState();

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
