#include "game/characters/sub_state_machine1.h"

#include "game/characters/sub_state1.h"

void SubStateMachine1::char_init(Node* body, SkeletonSprite* sprite) {
    for (Node* child : get_children())
        if (auto* s = object_cast<SubState1>(child)) s->init(this, body, sprite);
    init();
}

void SubStateMachine1::change_random_subparty_state() { change_to_random_other(sub_party_state_list); }
void SubStateMachine1::bind_members(ClassBinder& b) {
    b.property("sub_party_state_list", &SubStateMachine1::sub_party_state_list);
    b.method("char_init", &SubStateMachine1::char_init);
    b.method("change_random_subparty_state", &SubStateMachine1::change_random_subparty_state);
}

REGISTER_CLASS(SubStateMachine1);
