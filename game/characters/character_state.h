// One activity of a character (idle, work, sleep, ...): the need rates in force while it lasts,
// its looping animation and the time left in it.
//
// Lifecycle: the machine's char_init() calls init(machine, body, sprite) on every state once;
// change_state() then calls exit() on the old state and enter(context) on the new one. A state
// subclass overrides enter/exit/consume_time/update/physics_update, calling the base first.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/runtime/skeleton_sprite.h"
#include "game/simulation/states/state.h"

class Player;
class CharacterStateMachine;
class CharacterStatus;

class CharacterState : public State {
    OBJ_CLASS(CharacterState, State)

public:
    String display_name;
    // Picture path of the state's icon.
    String state_icon;
    // Rates in force, per game hour.
    double emotion_change_rate = 0.0, health_change_rate = 0.0, sleep_change_rate = 0.0, hunger_change_rate = 0.0,
           hygiene_change_rate = 0.0;
    // The state's own rates.
    double emotion_change_rate_config = 0.0, health_change_rate_config = 0.0, sleep_change_rate_config = 0.0,
           hunger_change_rate_config = 0.0, hygiene_change_rate_config = 0.0;
    String animation_name;
    // True when the body's skeleton has no animation named animation_name (set by init).
    bool is_animation_not_exist = false;
    String outside_world_scene;
    Dictionary cache_context;
    // Time units left in the activity; -1 when open-ended.
    double state_time_left = -1.0;

    // Keeps the machine, the character body and its skeletal sprite.
    virtual void init(CharacterStateMachine* machine, Node* body, SkeletonSprite* sprite);
    // The character body and its sprite given to init (null before, or once freed).
    Node* get_body() const { return parent_.get(); }
    SkeletonSprite* get_animations() const { return animations_.get(); }
    // The body as the player, or null for another character.
    Player* player() const;
    CharacterStatus* status() const;
    CharacterStateMachine* machine() const;

    // Track 0 mixes to empty over 0.1 s, then plays name looping unless animation_name is missing.
    void play_state_animation(const String& name);

    void enter(const Dictionary& context = Dictionary()) override;
    void exit() override;
    // Recomputes the rates in force from the context and the state's own rates.
    void reset_rate();
    // Changes every need by its rate over time units.
    virtual void consume_time(double time);

    static void bind_members(ClassBinder& b);

private:
    WeakRef<Node> parent_;
    WeakRef<SkeletonSprite> animations_;
};
