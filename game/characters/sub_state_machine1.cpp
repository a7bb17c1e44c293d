/*
 * Assembles the player's party sub-states as named children and connects them to the body and
 * sprite they act on. create_player_party only builds the tree and chooses the initial state;
 * char_init must follow before the states can animate anything. Afterwards a party state whose
 * time is up calls back into change_random_subparty_state.
 */
#include "game/characters/sub_state_machine1.h"

#include "game/characters/sub_party_state.h"
#include "game/characters/sub_state1.h"
#include "game/characters/sub_states/sub_hookup.h"
#include "game/characters/sub_states/sub_move.h"
#include "game/characters/sub_states/sub_party_kiss.h"
#include "game/characters/sub_states/sub_wf_hookup.h"

void SubStateMachine1::char_init(Node* body, SkeletonSprite* sprite) {
    // References go out before init() enters the initial state, because entering already uses the
    // sprite. Children of other types are skipped.
    for (Node* child : get_children())
        if (auto* s = object_cast<SubState1>(child)) s->init(this, body, sprite);
    init();
}

void SubStateMachine1::change_random_subparty_state() { change_to_random_other(sub_party_state_list); }

SubStateMachine1* SubStateMachine1::create_player_party() {
    auto* m = new SubStateMachine1();
    m->set_name("sub_statemachine");
    // Returns the concrete type, so fields such as sfx_name can be set on the result.
    auto add = [m]<typename S>(S* s, const char* name, const char* animation) {
        s->set_name(name);
        s->animation_name = animation;
        m->add_child(s);
        return s;
    };
    auto* idle = add(new SubState1(), "idle", "");
    add(new SubMove(), "move", "Walk");
    // The party's own moves, one picked at random each second.
    add(new SubPartyState(), "party_idle", "HouseParty");
    add(new SubPartyState(), "party_dance", "PartyDance");
    add(new SubPartyState(), "party_cheer", "PartyCheer")->sfx_name = "chat_sfx";
    auto* kiss = add(new SubPartyKiss(), "party_kiss", "Kiss");
    kiss->state_duration = 3.0;  // as long as the lover's kiss
    kiss->sfx_name = "party_kiss";
    add(new SubWfHookup(), "party_wf_hookup", "Idle");
    auto* hookup = add(new SubHookup(), "party_hookup", "");
    hookup->state_duration = 5.0;  // as long as the lover's
    hookup->next_state = "party_idle";
    hookup->sfx_name = "party_hookup";
    // Random changes draw from these alone: from party_dance the next is party_idle or
    // party_cheer, never the kiss or a hookup.
    m->sub_party_state_list = Array{"party_idle", "party_dance", "party_cheer"};
    m->initial_state = WeakRef<State>(idle);
    return m;
}

void SubStateMachine1::bind_members(ClassBinder& b) {
    b.property("sub_party_state_list", &SubStateMachine1::sub_party_state_list);
    b.method("char_init", &SubStateMachine1::char_init);
    b.method("change_random_subparty_state", &SubStateMachine1::change_random_subparty_state);
}

REGISTER_CLASS(SubStateMachine1);
