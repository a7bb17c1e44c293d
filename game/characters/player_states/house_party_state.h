// A party at home: the house is locked, the party sub-states take over the player and, a second
// in, the chosen companion arrives at the room spawn point.
#pragma once

#include "engine/scene/coroutine.h"
#include "game/characters/character_state.h"

class HousePartyState : public CharacterState {
    OBJ_CLASS(HousePartyState, CharacterState)

public:
    static constexpr double COMPANION_DELAY = 1.0;  // seconds

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    // The companion spawned for this party, or null.
    Node* companion() const { return companion_.get(); }

    static void bind_members(ClassBinder& b);

private:
    Task spawn_companion_later(uint64_t party);
    void set_sub_state(const String& name);

    uint64_t party_ = 0;  // counts entries, so a later party's wait is not mistaken for this one
    WeakRef<Node> companion_;
};
