// The pet body templates the pet generator bakes pets from: a cat and a dog, each with the states
// the rules ask for by name ("idle", "starving", "hostile", "pet_go_outside", "pet_outside_walk")
// and its random states. Pets persist through spawn records, so the templates are spawnable.
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/node_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/texture_button.h"
#include "game/characters/hurt_box.h"
#include "game/characters/pet1.h"
#include "game/characters/pet_skeleton.h"
#include "game/characters/pet_state_machine1.h"
#include "game/characters/pet_states/pet_go_outside.h"
#include "game/characters/pet_states/pet_hostile.h"
#include "game/characters/pet_states/pet_outside_walk.h"
#include "game/characters/pet_states/pet_walk1.h"
#include "game/simulation/saving/saving_manager.h"

namespace {

const Vector2 TAP_SIZE(56, 46);
const Vector2 FEET(20, 8);

template <typename S>
S* add_state(Node* machine, const char* name, const char* animation, double duration, bool random) {
    auto* s = new S();
    s->set_name(name);
    s->animation_name = animation;
    s->state_duration = duration;
    s->is_random_state = random;
    machine->add_child(s);
    return s;
}

struct Kind {
    const char* name;
    const char* skin;
    const char* tap_sound;
    const char* hostile_sound;
    // A state of its own kind: the cat naps.
    bool naps;
};

Node* make_pet(const Kind& kind) {
    auto* pet = new Pet1();
    pet->set_name(kind.name);
    pet->build_parts();
    pet->skin_2()->set_skeleton_data(PetSkeleton::shared());
    pet->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(FEET))));
    pet->hurt_box()->add_child(new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(FEET))));
    pet->navigation_agent()->navigation_layers = 1;
    auto* tap = pet->create_child<Node2D>("interact_parent")->create_child<TextureButton>("interact_button");
    tap->ignore_texture_size = true;
    tap->set_position({-TAP_SIZE.x / 2, -TAP_SIZE.y + 4});
    tap->set_size(TAP_SIZE);
    pet->init_skin_name = kind.skin;
    pet->barking_sound = kind.tap_sound;
    pet->pet_sfx_lib = Dictionary{{"hostile", kind.hostile_sound}};

    auto* sm = pet->create_child<PetStateMachine1>("pet_state_machine");
    auto* idle = add_state<PetState1>(sm, "idle", "idle", 4.0, true);
    add_state<PetWalk1>(sm, "walk", "walk", 10.0, true);
    add_state<PetWalk1>(sm, "run", "run", 6.0, true)->walk_speed = Pet1::RUN_SPEED;
    if (kind.naps) add_state<PetState1>(sm, "nap", "sleep", 8.0, true);
    add_state<PetState1>(sm, PetStateMachine1::STARVING, "sleep", 10.0, false);
    add_state<PetHostile>(sm, PetStateMachine1::HOSTILE, "angry", 12.0, false)->sfx_name = "hostile";
    add_state<PetGoOutside>(sm, PetStateMachine1::GO_OUTSIDE, "run", 1.0, false);
    add_state<PetOutsideWalk>(sm, PetStateMachine1::OUTSIDE_WALK, "walk", 1.0, false);
    sm->initial_state = WeakRef<State>(idle);
    pet->add_to_group(SavingManager::PERSIST_GROUP);
    return pet;
}

const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(
        "scene/pet/cat_template",
        [] {
            return make_pet({"cat", "Xianluo", "resource/sound/pet/meow.wav", "resource/sound/pet/hiss.wav", true});
        },
        true);
    SceneRegistry::register_scene(
        "scene/pet/dog_template",
        [] {
            return make_pet({"dog", "Xuenarui", "resource/sound/pet/bark.wav", "resource/sound/pet/bark.wav", false});
        },
        true);
    return true;
}();

}  // namespace
