// "party_hookup": the player and the lover disappear into the bed under the hookup effect, the
// bed shows its sleeping picture and the sound plays; after state_duration frame seconds the
// machine changes to next_state. Leaving brings the player back and ends effect, bed and sound.
#pragma once

#include "game/characters/sub_state1.h"

class SubHookup : public SubState1 {
    OBJ_CLASS(SubHookup, SubState1)

public:
    double state_duration = 1.0;  // frame seconds
    double state_time = 0.0;
    String next_state;  // "" to stay
    String sfx_name;

    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;
    void exit() override;

    static void bind_members(ClassBinder& b);
};
