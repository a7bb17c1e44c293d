// "party_kiss": the player, arrived beside the lover, faces right and kisses; the lover's body
// switches to its kiss. Taps do not move the player meanwhile; afterwards the party goes on.
#pragma once

#include "game/characters/sub_party_state.h"

class SubPartyKiss : public SubPartyState {
    OBJ_CLASS(SubPartyKiss, SubPartyState)

public:
    void enter(const Dictionary& context = Dictionary()) override;

    static void bind_members(ClassBinder&) {}
};
