// Sleeping in bed: the player is hidden behind the bed's sleeping picture, time runs four times
// faster, and sleep comes back along a smooth curve over max_sleep_hour game hours.
#pragma once

#include "game/characters/character_state.h"

class SleepState : public CharacterState {
    OBJ_CLASS(SleepState, CharacterState)

public:
    static constexpr double SLEEP_TIME_SCALE = 4.0;

    double max_sleep_hour = 8.0;  // game hours
    double sleep_time = 0.0;      // game hours slept since entering

    // 0 at 0, 1 from max_sleep_hour on, s^2 (3 - 2s) between.
    double sleep_curve(double hours) const;

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    // Emotion, health and hunger by their rates; sleep by the curve's gain; hygiene unchanged.
    void consume_time(double time) override;

    static void bind_members(ClassBinder& b);
};
