// The steps the player's activity states share: going out to the outside scene and coming home,
// the cameras, facing, dressing through the wardrobe, locking the house and the task texts. Each
// step does nothing when the marker, panel or system it needs is missing.
#pragma once

#include <initializer_list>

#include "engine/core/core_types.h"
#include "engine/core/variant.h"

class CharacterState;
class Node;
class Player;
class SkeletonSprite;

namespace activity_steps {

// Calls method on obj when obj has it; nil otherwise.
Variant call_if(Object* obj, const String& method, const Array& args = Array());

// Remembers the player's parent, moves it under the outside spawn marker taking the marker's
// scale and rotation, and puts it at the marker.
void go_outside(Player* player);
// Back under the remembered parent at the home spawn point (when that marker exists).
void come_home(Player* player);
// The named outside camera of the camera group (the empty name returns to the home camera).
void set_outside_cam(const String& cam_name = "", bool focus_player = false);
// No outside camera; the home camera glides to the player.
void reset_camera();
// Faces the player right.
void face_right(Player* player);
// The sprite the player is drawn with, or null.
SkeletonSprite* player_sprite(Player* player);
// The registered wardrobe panel, or null.
Node* wardrobe();
// Lays the extra skin over the player's look; undress takes the extras off again.
void dress_with(Player* player, const String& skin);
void undress(Player* player);
// Forbids (locked) or allows moving house and placing furniture.
void lock_house(bool locked);
// Announces a task text key on the signal bus.
void send_task_text(const String& key);
// A panel or button registered in MenuManager under that field, or null.
Node* menu_field(const char* field);
// Sets the time scale of the tree.
void set_time_scale(double scale);
// Starts the named cooldown timer of the game logic.
void start_cooldown(const String& timer_name);
// The player's own sounds (positional) and their stop.
void play_player_sfx(Player* player, const String& sfx_name);
void stop_player_sfx(Player* player);
// Plays an animation looping on track 0 of the player ("" plays nothing).
void play_player_animation(Player* player, const String& name);
// Plays the animation once on track 0 of the state's character, unless the state's own
// animation is missing from the skeleton.
void play_once(CharacterState& state, const String& name);
// Drops the four buff increase rates from the machine's context.
void remove_increase_rates(CharacterState& state);
// Drops keys from the machine's context (and the state's copy of it).
void remove_context_keys(CharacterState& state, std::initializer_list<const char*> keys);

}  // namespace activity_steps
