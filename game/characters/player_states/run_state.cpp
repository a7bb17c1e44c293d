/*
 * Reuses MoveState's movement unchanged; only the speed differs, bound as the property
 * "run_speed".
 */
#include "game/characters/player_states/run_state.h"

#include "game/characters/player_state_machine.h"

REGISTER_CLASS(RunState);
REGISTER_PLAYER_STATE("run", RunState);

void RunState::bind_members(ClassBinder& b) { b.property("run_speed", &RunState::run_speed); }
