// The character body of the player, NPCs and pets: walks by navigation towards a target, faces
// where it goes, reacts to room and stair areas through its hurt box, and fires one interaction
// per new target with the interactable it is in.
#pragma once

#include <vector>

#include "engine/core/weak_ref.h"
#include "engine/scene/physics_body_2d.h"

class SkeletonSprite;
class NavigationAgent2D;
class AudioStreamPlayer2D;
class HurtBox;
class Interactable;

class YPC1 : public CharacterBody2D {
    OBJ_CLASS(YPC1, CharacterBody2D)

public:
    static constexpr double SPEED = 8000.0;
    static constexpr double STAIR_SPEED_MODIFIER = 4.0;
    static const Color STAIR_TINT;

    double speed_modifier = 1.0;
    String init_skin_name;
    bool done_interact = true;
    bool is_in_room = false;
    std::vector<WeakRef<Interactable>> interact_with;

    YPC1();

    // Parts made by the scene: "skin2", "NavigationAgent2D", "AudioStreamPlayer2D", "HurtBox".
    SkeletonSprite* skin_2() const;
    NavigationAgent2D* navigation_agent() const;
    AudioStreamPlayer2D* audio_player() const;
    HurtBox* hurt_box() const;
    // Adds the four parts (the sprite with the shared figure rig unless data is given).
    void build_parts();

    // A fresh skin "custom-skin" holding the skeleton's skin of that name, set in the setup pose.
    void change_skin(const String& skin_name);
    // Navigation target, replaced by the reachable point nearest to it; arms one interaction.
    void set_target_pos(Vector2 pos);
    // x >= 0 faces the sprite by a negative horizontal scale, x < 0 by a positive one.
    virtual void flip_character(double x);
    void walk_to_target(double delta);
    // One physics step towards the next path point at speed x speed_modifier x delta.
    void move_to_target(double delta, double speed);
    // A random point of a random wander region; (0, 0) without regions.
    static Vector2 get_random_target_pos();
    bool check_target_reached() const;
    void _on_hit_entered(Object* hit_box);
    void _on_hit_exited(Object* hit_box);
    // Visible unless inside a room while rooms are not shown.
    virtual void zoom_show(bool v);
    void register_interactable(Object* v);
    void unregister_interactable(Object* v);
    virtual void play_sfx(const String& sfx_name, bool global = false);

    static void bind_members(ClassBinder& b);

protected:
    // Sets the sprite's horizontal scale sign (negative or positive), keeping its size.
    void face(bool negative);
};
