// Play a game: needs game furniture ("game_play"). When the play-game state starts it opens the
// battle minigame over the interface; closing the minigame ends the activity.
#pragma once

#include "engine/scene/scene_registry.h"
#include "game/interface/hud/furniture_activity_button.h"

class PlayGameButton : public FurnitureActivityButton {
    OBJ_CLASS(PlayGameButton, FurnitureActivityButton)

public:
    static constexpr const char* BATTLE_GAME_SCENE = "scene/minigame/battle_game/BattleGame";
    static constexpr const char* CANVAS_LAYER_PATH = "World/main_ui/CanvasLayer";

    String play_game_event = ActivityRule::PLAY_GAME.event_path;

    const ActivityRule& rule() const override { return ActivityRule::PLAY_GAME; }
    String event_path() const override { return play_game_event; }

    // The press (also the game furniture's action).
    void checkdo_playgame() { start_activity(); }
    // Instances the minigame under the interface's layer, below its two topmost children.
    void _open_battle_game();
    void on_game_closed();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    bool scene_checked_ = false;
    bool scene_found_ = false;
};
