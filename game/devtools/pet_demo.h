// The pet showcases ("res://diagnostics/test_dog/scene/cat" and ".../dog"): a cat or dog body
// with its skeleton sprite plays a fixed chain of the pet animations on "play_animation" (P, or
// the on-screen button): idle, a transition, a pose, the transition back, and runs to one side.
#pragma once

#include <vector>

#include "engine/scene/physics_body_2d.h"

class SkeletonSprite;

class PetDemo : public CharacterBody2D {
    OBJ_CLASS(PetDemo, CharacterBody2D)

public:
    static constexpr const char* CAT_SCENE = "res://diagnostics/test_dog/scene/cat";
    static constexpr const char* DOG_SCENE = "res://diagnostics/test_dog/scene/dog";
    static constexpr double RUN_DISTANCE = 200.0;

    // A timed step plays anim for seconds; a run step (direction "right" or "left") runs with
    // anim for seconds.
    struct Step {
        String anim;
        double seconds = 0.0;
        String direction;  // "" for a timed step
    };

    PetDemo() = default;
    explicit PetDemo(bool dog);

    bool is_dog() const { return dog_; }
    SkeletonSprite* sprite() const { return sprite_; }
    const std::vector<Step>& sequence() const;
    // Starts the sequence; a press while one runs starts another beside it.
    void play_sequence();
    // "Idle", "Sit" and "Sleep" loop; every other animation plays once and holds its last pose.
    static bool loops(const String& anim);

    void _ready() override;
    void _physics_process(double delta) override;

    static void bind_members(ClassBinder&) {}

private:
    bool dog_ = false;
    SkeletonSprite* sprite_ = nullptr;
};
