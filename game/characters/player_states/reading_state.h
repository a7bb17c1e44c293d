// Reading a book at home.
#pragma once

#include "game/characters/character_state.h"

// Adds no fields of its own: the outfit worn while reading is fixed in enter().
class ReadingState : public CharacterState {
    OBJ_CLASS(ReadingState, CharacterState)

public:
    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
