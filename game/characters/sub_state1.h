// One sub-state of a body's second machine (the player's party moves, the thief's stealing
// overlay): keeps the body and its sprite and plays its own looping animation when entered.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/runtime/skeleton_sprite.h"
#include "game/simulation/states/state_machine.h"

class Player;
class SubStateMachine1;

class SubState1 : public State {
    OBJ_CLASS(SubState1, State)

public:
    String animation_name;
    // True when the body's skeleton has no animation named animation_name (set by init).
    bool is_animation_not_exist = false;

    virtual void init(SubStateMachine1* machine, Node* body, SkeletonSprite* sprite);
    Node* get_body() const { return parent_.get(); }
    // The body as the player, or null for another body.
    Player* player() const;
    SkeletonSprite* get_animations() const { return animations_.get(); }

    // Track 0 mixes to empty over 0.1 s, then plays name looping unless animation_name is missing.
    void play_state_animation(const String& name);
    void enter(const Dictionary& context = Dictionary()) override;

    static void bind_members(ClassBinder& b);

private:
    WeakRef<Node> parent_;
    WeakRef<SkeletonSprite> animations_;
};
