// The player at rest: now and then speaks a line of the idle self-talk list, and announces
// on_idle on every need step (pending incidents start on it).
#pragma once

#include "game/characters/character_state.h"

class IdleState : public CharacterState {
    OBJ_CLASS(IdleState, CharacterState)

public:
    static constexpr const char* SELF_TALK_LIST = "resource/dialog_data/idle_self_talk_list.json";

    String idle_self_talk_list = SELF_TALK_LIST;
    // Bounds of the gap between two self-talk lines, in time units.
    double talk_cool_down = 90.0;
    double max_talk_gap = 240.0;
    double status_check_cooldown = 10.0;
    double idle_time = 0.0;
    double current_talk_time = 0.0;
    double current_status_check_time = 0.0;

    void enter(const Dictionary& context = Dictionary()) override;
    void consume_time(double time) override;

    static void bind_members(ClassBinder& b);

private:
    // The dialogue record paths of the self-talk list; empty when it is missing.
    Array talk_lines() const;
    void push_emotes();
};
