// One activity of a character (idle, work, sleep, ...): the need rates in force while it lasts
// and the time left in it.
#pragma once

#include "game/simulation/states/state.h"

class Player;

class CharacterState : public State {
    OBJ_CLASS(CharacterState, State)

public:
    String display_name;
    // Rates in force, per game hour.
    double emotion_change_rate = 0.0, health_change_rate = 0.0, sleep_change_rate = 0.0,
           hunger_change_rate = 0.0, hygiene_change_rate = 0.0;
    // The state's own rates.
    double emotion_change_rate_config = 0.0, health_change_rate_config = 0.0,
           sleep_change_rate_config = 0.0, hunger_change_rate_config = 0.0,
           hygiene_change_rate_config = 0.0;
    String animation_name;
    String outside_world_scene;
    Dictionary cache_context;
    // Time units left in the activity; -1 when open-ended.
    double state_time_left = -1.0;

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    // Recomputes the rates in force from the context and the state's own rates.
    void reset_rate();
    // Changes every need by its rate over time units.
    virtual void consume_time(double time);

    static void bind_members(ClassBinder& b);

protected:
    Player* player() const;
};
