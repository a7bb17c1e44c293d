// "party_wf_hookup": the player waits at the bed, ready, until the lover is ready too; then
// "party_hookup". A lover freed meanwhile leaves the player waiting until the party ends.
#pragma once

#include "game/characters/sub_state1.h"

class SubWfHookup : public SubState1 {
    OBJ_CLASS(SubWfHookup, SubState1)

public:
    static constexpr const char* NEXT = "party_hookup";

    void enter(const Dictionary& context = Dictionary()) override;
    void physics_update(double delta) override;
    // Left for anything but the hookup (the party ended), the player is no longer ready.
    void exit() override;

    static void bind_members(ClassBinder&) {}
};
