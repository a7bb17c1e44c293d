// The game clock of the headless test worlds, built but not running.
#pragma once

#include "engine/scene/timer.h"
#include "game/simulation/game_logic.h"

// Game logic that does not start on its own, with its "GameTimer" (not started).
inline GameLogic* stopped_game_logic() {
    auto* logic = new GameLogic();
    logic->auto_start = false;
    auto* timer = new Timer();
    timer->set_name("GameTimer");
    logic->add_child(timer);
    return logic;
}
