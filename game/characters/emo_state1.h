// One mood emote of the player (happy, sick, sleepy, ...): its animation plays once on track 1,
// over the activity's animation on track 0, with the player's sound sfx_name; after
// state_duration frame seconds the emote machine moves on to the next queued emote.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/runtime/skeleton_sprite.h"
#include "game/simulation/states/state_machine.h"

class EmoStateMachine;

class EmoState1 : public State {
    OBJ_CLASS(EmoState1, State)

public:
    static constexpr int TRACK = 1;

    double state_duration = 1.0;  // frame seconds
    double state_time = 0.0;
    String animation_name;
    String sfx_name;
    // True when the body's skeleton has no animation named animation_name (set by init).
    bool is_animation_not_exist = false;

    virtual void init(EmoStateMachine* machine, Node* body, SkeletonSprite* sprite);
    Node* get_body() const { return parent_.get(); }
    SkeletonSprite* get_animations() const { return animations_.get(); }

    // Track 1 is cleared at once; then, unless animation_name is missing, name plays once there,
    // followed by the empty animation.
    void play_state_animation(const String& name);
    void enter(const Dictionary& context = Dictionary()) override;
    void update(double delta) override;

    static void bind_members(ClassBinder& b);

private:
    WeakRef<Node> parent_;
    WeakRef<SkeletonSprite> animations_;
};
