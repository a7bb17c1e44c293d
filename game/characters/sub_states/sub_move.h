// "move": the player walks inside a party to its navigation target, then stands at end_pos (when
// one is given) and changes to end_state ("idle" when none is given).
#pragma once

#include "game/characters/sub_state1.h"

class SubMove : public SubState1 {
    OBJ_CLASS(SubMove, SubState1)

public:
    String end_state;  // "" for none
    Vector2 end_pos;   // (0, 0) for none

    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;
    void physics_update(double delta) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
