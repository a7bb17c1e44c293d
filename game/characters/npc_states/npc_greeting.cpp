/*
 * Adds a sound to the common entry: the base starts the animation and resets the clock, then the
 * body plays npc_greeting_sound.
 */
#include "game/characters/npc_states/npc_greeting.h"

#include "game/characters/non_player_character.h"

void NPCGreeting::enter(const Dictionary& context) {
    NPCState1::enter(context);
    if (NonPlayerCharacter* body = npc()) body->play_sfx(npc_greeting_sound);
}

void NPCGreeting::bind_members(ClassBinder& b) { b.property("npc_greeting_sound", &NPCGreeting::npc_greeting_sound); }

REGISTER_CLASS(NPCGreeting);
