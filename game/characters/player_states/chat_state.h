// Chatting on the phone at home.
#pragma once

#include "game/characters/character_state.h"

class ChatState : public CharacterState {
    OBJ_CLASS(ChatState, CharacterState)

public:
    // Sound started on entry; left at its empty default, the state begins without one.
    String sfx_name;

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
