// A party sub-state of the player (dancing, cheering, kissing, ...): its looping animation and
// sound, and after state_duration frame seconds another party sub-state picked at random.
#pragma once

#include "game/characters/sub_state1.h"

class SubPartyState : public SubState1 {
    OBJ_CLASS(SubPartyState, SubState1)

public:
    double state_duration = 1.0;  // frame seconds
    String sfx_name;
    double state_time = 0.0;

    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;

    static void bind_members(ClassBinder& b);
};
