// The roots of the two worlds the main menu enters. The main world ("World") holds the world
// scene, game logic, the difficulty system, the dialogue manager and the new-game overlay; when
// it has started it loads the current slot and then applies the slot's difficulty. The tutorial world
// ("World_tutorial") loads no save and gives the player its starting items.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class DifficultySystem;

// Builds a world's children: the world scene (when one is registered), game logic and the
// dialogue manager.
class WorldRoot : public Node2D {
    OBJ_CLASS(WorldRoot, Node2D)

public:
    // The house, rooms, cameras and weather; instanced when registered.
    static constexpr const char* WORLD_CONTENT_SCENE = "scene/world/world";
    static constexpr const char* DIFFICULTY_SCENE = "scene/difficulty/difficulty_system";
    static constexpr const char* DIALOG_MANAGER_SCENE = "scene/dialog/dialog_manager";
    static constexpr const char* PAUSE_MENU_SCENE = "scene/ui/in_game_menu";
    // Furniture placement and the main interface.
    static constexpr const char* DECORATE_MANAGER_SCENE = "scene/furniture/decorate_manager";
    static constexpr const char* MAIN_UI_SCENE = "scene/ui/main_ui";

    // The world's music, cross-faded in when the world starts.
    String music = "resource/sound/music/world_day.wav";

    // Cross-fades the running world's music back in; a scene that replaced or stopped the music
    // calls it when it ends. Stops the music when no world runs.
    static void give_music_back();

    static void bind_members(ClassBinder& b);

protected:
    void start_music() const;
    // Adds game logic, the world scene, the decorate manager, the dialogue manager, the main
    // interface and the pause menu.
    void add_common_children();
};

class MainWorldRoot : public WorldRoot {
    OBJ_CLASS(MainWorldRoot, WorldRoot)

public:
    static constexpr const char* SCENE = "World";

    MainWorldRoot();

    DifficultySystem* get_difficulty_system() const;

    void _ready() override;

private:
    Task start_world();
};

class TutorialWorldRoot : public WorldRoot {
    OBJ_CLASS(TutorialWorldRoot, WorldRoot)

public:
    static constexpr const char* SCENE = "World_tutorial";
    // The step sequencer that leads through the tutorial.
    static constexpr const char* SEQUENCER_SCENE = "scene/tutorial_scene/tutorial_scene";

    TutorialWorldRoot();

    // Item ids given one each when the tutorial starts, in this order.
    Array init_item_list = Array{"JJ462", "JJ167", "JJ169", "JJ228", "JJ1118", "WP241", "WP198", "WP199", "WP211"};

    void _ready() override;
    static void bind_members(ClassBinder& b);
};
