// Building blocks of the NPC body scenes: the parts every body has and its states, each with an
// animation, a duration and the state it moves to next.
#pragma once

#include "game/characters/non_player_character.h"
#include "game/characters/npc_state_machine1.h"

// The parts of YPC1, the feet, the bubble point, the tap button, the ring-menu point and an empty
// state machine "npc_state_machine_1", which is returned.
NPCStateMachine1* add_npc_body_parts(NonPlayerCharacter* npc, const String& name);

// A state of type S under the machine.
template <typename S>
S* add_npc_state(Node* machine, const char* name, const char* animation, double duration = 1.0,
                 const char* next = "") {
    auto* s = new S();
    s->set_name(name);
    s->animation_name = animation;
    s->state_duration = duration;
    s->next_state = next;
    machine->add_child(s);
    return s;
}

// The machine starts in its state of that name.
void set_initial_npc_state(StateMachine* machine, const char* name);
