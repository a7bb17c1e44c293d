// One behaviour of an NPC body (idling, walking to a shop, greeting, dating, ...): plays its own
// animation, lasts state_duration frame seconds and then leaves to next_state (empty: it stays).
//
// Lifecycle: the NPC machine's char_init() calls init(machine, body, sprite) on every state once;
// a change then calls exit() on the old state and enter(context) on the new one. Subclasses
// override enter/exit/update/physics_update calling the base, and change_state() to leave
// somewhere else.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/runtime/skeleton_sprite.h"
#include "game/simulation/states/state_machine.h"

class NonPlayerCharacter;
class NPCStateMachine1;

class NPCState1 : public State {
    OBJ_CLASS(NPCState1, State)

public:
    String animation_name;
    // True when the body's skeleton has no animation named animation_name (set by init).
    bool is_animation_not_exist = false;
    double state_duration = 1.0;  // frame seconds
    double state_time = 0.0;
    String next_state;

    virtual void init(NPCStateMachine1* machine, Node* body, SkeletonSprite* sprite);
    // The body given to init: any node, or the NPC body (null for another kind of body).
    Node* get_body() const { return parent_.get(); }
    NonPlayerCharacter* npc() const;
    SkeletonSprite* get_animations() const { return animations_.get(); }
    NPCStateMachine1* machine() const;

    // Track 0 mixes to empty over 0.1 s, then plays name looping unless animation_name is missing.
    void play_animation(const String& name);

    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;
    // The state's own leave step: to next_state when it is set.
    virtual void change_state();

    static void bind_members(ClassBinder& b);

private:
    WeakRef<Node> parent_;
    WeakRef<SkeletonSprite> animations_;
};
