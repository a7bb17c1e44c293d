// The way to an activity: the player runs to the door (or to the bed) and then enters the
// activity named by the context's "end_state", at the latest after WALK_TIMEOUT time units.
#pragma once

#include "game/characters/character_state.h"

class WalkState : public CharacterState {
    OBJ_CLASS(WalkState, CharacterState)

public:
    static constexpr double WALK_TIMEOUT = 20.0;  // time units
    // Shown for a walk to bed, which stays in the house; other walks keep their configured name.
    static constexpr const char* TO_BED_NAME = "STATE_WALK_TO_BED";

    double run_speed = 12000.0;
    String end_state;
    double walk_time = 0.0;  // time units since entering

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    void update(double delta) override;
    void physics_update(double delta) override;
    void consume_time(double time) override;

    static void bind_members(ClassBinder& b);

private:
    bool target_reached() const;
    void finish();
    void set_target(Vector2 pos);

    // The house and placement locks taken for a walk to bed; released on leaving, since only
    // sleep itself holds them.
    bool holds_house_lock_ = false;
    // The configured display name, kept while a walk to bed shows TO_BED_NAME.
    String way_out_name_;
};
