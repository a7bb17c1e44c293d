/*
 * Drives the resting player from consume_time, where two independent countdowns decide when to
 * speak a random line and when to show emotes for the current needs. After them on_idle goes out
 * on every step, whether or not either fired. Missing dialogue, list or emote machine just skips
 * that part.
 */
#include "game/characters/player_states/idle_state.h"

#include "engine/core/file_access.h"
#include "engine/core/json.h"
#include "engine/core/paths.h"
#include "engine/core/random.h"
#include "game/characters/character_status.h"
#include "game/characters/player.h"
#include "game/characters/player_state_machine.h"
#include "game/simulation/game_system.h"

REGISTER_CLASS(IdleState);
REGISTER_PLAYER_STATE("idle", IdleState);

void IdleState::enter(const Dictionary& context) {
    CharacterState::enter(context);
    // The two countdowns are left running on from the last visit, so coming back to idle does not
    // by itself trigger a line.
    idle_time = 0.0;
}

// Reads and parses the file anew on each call. It expects an object with an array under
// "idle_self_talk_list"; an unreadable file or another shape gives an empty array, which the
// caller takes as nothing to say.
Array IdleState::talk_lines() const {
    String text;
    if (idle_self_talk_list.empty() || !FileAccess::read_text(Paths::content_path(idle_self_talk_list), text))
        return {};
    Variant data = JSON::parse(text);
    if (!data.is_dict()) return {};
    Variant list = data.as_dict().get("idle_self_talk_list", Array());
    return list.is_array() ? list.as_array() : Array();
}

void IdleState::consume_time(double time) {
    CharacterState::consume_time(time);
    idle_time += time;
    current_talk_time -= time;
    current_status_check_time -= time;
    if (current_talk_time < 1) {
        // The countdown starts at 0, so the first step already fires. It is renewed before the
        // dialogue is looked up, so a missing dialogue or list waits for the next gap instead of
        // retrying, and rereading the file, on every step.
        current_talk_time = Random::randf_range(talk_cool_down, max_talk_gap);
        GameSystem* gs = GameSystem::get();
        Node* dialog = gs ? gs->dialog_manager.get() : nullptr;
        if (dialog && dialog->has_method("player_talk_res")) {
            Array lines = talk_lines();
            // An empty list would make the upper bound of the index -1.
            if (!lines.empty())
                dialog->call("player_talk_res",
                             Array{lines[size_t(Random::randi_range(0, int64_t(lines.size()) - 1))]});
        }
    }
    if (current_status_check_time < 1) {
        // With the default 10 and steps of 1, the check runs on every tenth step.
        current_status_check_time = status_check_cooldown;
        push_emotes();
    }
    emit("on_idle");
}

void IdleState::push_emotes() {
    Player* p = player();
    Node* emotes = p ? p->emo_statemachine() : nullptr;
    CharacterStatus* s = status();
    if (!emotes || !s || !emotes->has_method("push_emo_state")) return;
    auto push = [emotes](const char* name) { emotes->call("push_emo_state", Array{name}); };
    double emotion = s->current_emotion();
    // The extreme values are tested before the milder ones, or 5 would match the "unhappy" branch.
    // Exactly 10 gives "unhappy", exactly 90 gives "happy", and 30 to 80 pushes nothing.
    if (emotion < 10)
        push("unhappy2");
    else if (emotion < 30)
        push("unhappy");
    else if (emotion > 90)
        push("happy2");
    else if (emotion > 80)
        push("happy");
    // These are independent of mood and of each other, so one check can push up to four emotes.
    if (s->current_health() < 30) push("sick");
    if (s->current_sleep() < 30) push("sleepy");
    if (s->current_hunger() < 30) push("hungry");
}

void IdleState::bind_members(ClassBinder& b) {
    b.property("idle_self_talk_list", &IdleState::idle_self_talk_list);
    b.property("talk_cool_down", &IdleState::talk_cool_down);
    b.property("max_talk_gap", &IdleState::max_talk_gap);
    b.property("status_check_cooldown", &IdleState::status_check_cooldown);
    b.property("idle_time", &IdleState::idle_time, PROPERTY_NONE);
    b.property("current_talk_time", &IdleState::current_talk_time, PROPERTY_NONE);
    b.property("current_status_check_time", &IdleState::current_status_check_time, PROPERTY_NONE);
    b.signal("on_idle");
}
