// The game clock's scene: game logic with its game timer and the world's periodic timers, each
// timer a small scene of its own so that it saves itself.
#pragma once

class GameLogic;

// Scene path of the game logic node of the world.
inline constexpr const char* GAME_LOGIC_SCENE = "scene/world/game_logic";

// A game logic node with its GameTimer (one time unit per real second) and the named timers.
GameLogic* build_game_logic_scene();
