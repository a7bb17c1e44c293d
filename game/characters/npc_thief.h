// The thief of the thief incident: an NPC body that sneaks about the house, steals while the pets
// bark, and on escaping takes one indoor piece of furniture for good. Its sub-machine
// "sub_statemachine" plays the stealing overlay. It never touches the NPC system's visitor
// lists; the incident system frees it.
#pragma once

#include "game/characters/non_player_character.h"

class SubStateMachine1;

class NPCThief : public NonPlayerCharacter {
    OBJ_CLASS(NPCThief, NonPlayerCharacter)

public:
    static constexpr const char* SCENE = "scene/NPC/npc_thief";

    SubStateMachine1* sub_statemachine() const;
    // Removes one random placed piece that is not outdoor furniture, without refund, and tells
    // the player what was taken; nothing without such a piece.
    void steal_random_furniture();
    // The same, for any result that takes a piece (no thief needed).
    static void take_random_furniture();

    void _ready() override;
    void _exit_tree() override {}
    static void bind_members(ClassBinder& b);
};
