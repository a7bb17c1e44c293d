/*
 * Runs two independent countdowns while the state is active, one for chat lines and one for poses,
 * each redrawn from its own random range once it falls below zero.
 */
#include "game/characters/npc_states/npc_date.h"

#include "engine/core/random.h"
#include "game/characters/non_player_character.h"
#include "game/simulation/utils/random_utils.h"

// Does not call the base update, so state_duration and change_state play no part here; state_time
// has to be advanced by hand.
void NPCDate::update(double delta) {
    if (!is_active) return;
    talk_current_time -= delta;
    na_current_time -= delta;
    state_time += delta;
    // With the default values the first line comes after about 5 s, later ones 10 to 20 s apart,
    // and none starts once state_time reaches 75.
    if (talk_current_time < 0 && state_time < max_talk_time) {
        if (NonPlayerCharacter* body = npc()) body->hp_chat();
        talk_current_time = Random::randf_range(talk_cool_down, talk_update_time);
    }
    if (na_current_time < 0 && !date_ani_list.empty()) {
        play_animation(RandomUtils::pick_one(date_ani_list).to_string());
        na_current_time = Random::randf_range(na_cool_down, na_update_time);
    }
}

void NPCDate::bind_members(ClassBinder& b) {
    b.property("talk_cool_down", &NPCDate::talk_cool_down);
    b.property("talk_update_time", &NPCDate::talk_update_time);
    b.property("talk_current_time", &NPCDate::talk_current_time);
    b.property("max_talk_time", &NPCDate::max_talk_time);
    b.property("date_ani_list", &NPCDate::date_ani_list);
    b.property("na_cool_down", &NPCDate::na_cool_down);
    b.property("na_update_time", &NPCDate::na_update_time);
    b.property("na_current_time", &NPCDate::na_current_time);
}

REGISTER_CLASS(NPCDate);
