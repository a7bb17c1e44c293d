// The player's achievements: milestones that other features unlock once (buying the castle,
// graduating every course, ...). Unlocking records the real time and shows a message box; the
// progress is saved with the game. A node of the world scene, registered as
// GameSystem.achievement_system; callers reach it there and call checkdo_achievement by name.
#pragma once

#include "engine/scene/node.h"

class AchievementSystem : public Node {
    OBJ_CLASS(AchievementSystem, Node)

public:
    static constexpr const char* SCENE = "scene/achievement/achievement_system";
    static constexpr const char* DEFAULT_INDEX = "resource/achievement/init_achievement.json";

    AchievementSystem();

    // The index file that fills an empty progress on first use.
    String achievement_res = DEFAULT_INDEX;
    // api_name -> {"achieve_time": -1 while locked, else the Unix time of unlocking; "res"}.
    Dictionary achievement_progress;

    // Unlocks the achievement: true when this call unlocked it, false when the key is not
    // tracked or was already unlocked. Does not save the game.
    bool checkdo_achievement(const String& a_key);
    // Whether the key is tracked and unlocked.
    bool is_unlocked(const String& a_key);
    // {"self": its path, "achievement_progress": the progress}.
    Dictionary get_save_data() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void ensure_progress();
};
