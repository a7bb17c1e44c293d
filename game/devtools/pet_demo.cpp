/*
 * Builds a cat stage and a dog stage, each with a floor, a camera, a key reader, a button panel
 * and one pet, and registers both as scenes. The key and the button both reach play_sequence,
 * which starts run_sequence as a task. That task walks the pet's step table, waiting out each
 * timed step and moving the body with a tween for each step that has a direction. Gravity in
 * _physics_process acts on the dog alone.
 */
#include "game/devtools/pet_demo.h"

#include "engine/input/input_event.h"
#include "engine/input/input_listener.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/rigid_body_2d.h"
#include "engine/scene/scene_registry.h"
#include "engine/scene/tween.h"
#include "game/characters/pet_skeleton.h"
#include "game/devtools/diagnostic_stage.h"
#include "game/devtools/probe_kit.h"

REGISTER_CLASS(PetDemo);

namespace {

using Step = PetDemo::Step;

// The steps before "Sleep" add up to 22.125 seconds; the last one then keeps the task waiting for
// 9999 seconds, with the sleep animation looping.
const std::vector<Step> CAT = {
    {"Idle", 2.0, ""},     {"Pao", 2.0, ""},      {"Wlak", 3.0, "right"}, {"Idle", 2.0, ""},       {"Idle_Fun", 0.625, ""},
    {"Fun", 4.0, ""},      {"Fun_Idle", 0.625, ""}, {"Idle", 2.0, ""},    {"Idle_Sit", 0.625, ""}, {"Sit", 2.0, ""},
    {"Sit_Idle", 0.625, ""}, {"Idle", 2.0, ""},   {"Idle_Sleep", 0.625, ""}, {"Sleep", 9999.0, ""},
};

// The two runs cancel out: from x 760 the "right" run ends at 560 and the "left" run brings the
// dog back to 760.
const std::vector<Step> DOG = {
    {"Idle", 2.0, ""},       {"Pao", 2.0, ""},         {"Idle", 2.0, ""},       {"Run", 3.0, "right"},
    {"Idle", 2.0, ""},       {"Idle_Sit", 0.625, ""},  {"Sit", 2.0, ""},        {"Sit_Idle", 0.625, ""},
    {"Idle", 2.0, ""},       {"Run", 3.0, "left"},     {"Idle", 4.0, ""},       {"Idle_Fun", 0.625, ""},
    {"Fun", 4.0, ""},        {"Fun_Idle", 0.625, ""},  {"Idle_Sleep", 0.625, ""}, {"Sleep", 6.0, ""},
    {"Sleep_Idle", 0.625, ""},
};

void play(SkeletonSprite* sprite, const String& anim) { sprite->set_animation(anim, PetDemo::loops(anim), 0); }

// Runs as a coroutine on the pet, one step at a time; a step's animation stays on until the next
// step replaces it.
Task run_sequence(PetDemo* pet) {
    for (const Step& step : pet->sequence()) {
        SkeletonSprite* sprite = pet->sprite();
        if (step.direction.empty()) {
            play(sprite, step.anim);
            co_await seconds(step.seconds);
            continue;
        }
        // "right" faces +1 and goes toward negative x; anything else the reverse.
        const bool right = step.direction == "right";
        // Only the sign of x changes, and the timed steps leave it alone, so the pet keeps facing
        // this way until the next run.
        sprite->set_scale({right ? 1.0 : -1.0, sprite->get_scale().y});
        // Read when the run starts, so each run continues from wherever the last one left the
        // body. 200 units in 3 seconds is about 67 units a second.
        const Vector2 from = pet->get_global_position();
        const Vector2 to = from + Vector2(right ? -PetDemo::RUN_DISTANCE : PetDemo::RUN_DISTANCE, 0);
        // Looping is forced here because loops() is false for the run animations, which would
        // otherwise hold their last pose while the body still moves.
        sprite->set_animation(step.anim, true, 0);
        Ref<Tween> tween = create_tween(pet);
        tween->tween_property(pet, "global_position", to, step.seconds)
            .set_trans(Tween::TRANS_LINEAR);
        // Waits for the tween itself, so the next step cannot begin before the body has arrived.
        co_await signal(tween.ptr(), "finished");
    }
}

// Reads "play_animation" for the body beside it.
class PetDemoInput : public Node, public InputListener {
    OBJ_CLASS(PetDemoInput, Node)

public:
    // Set by make_stage after creation; while it is null, presses are ignored.
    PetDemo* pet = nullptr;
    void _unhandled_input(const InputEvent& event) override {
        if (pet && event.is_action_pressed("play_animation")) pet->play_sequence();
    }
    static void bind_members(ClassBinder&) {}
};
REGISTER_CLASS(PetDemoInput);

Node* make_stage(bool dog) {
    auto* stage = new Node2D();
    stage->set_name(dog ? "TestDog" : "TestCat");
    diagnostic_stage::add_backdrop(stage);
    // Adds the action and its P key to the input map once the stage enters the tree; without it
    // PetDemoInput would have no such action to match.
    stage->add_child(new DiagnosticActions({"play_animation"}));
    // The floor the dog lands on.
    auto* floor = stage->create_child<StaticBody2D>("Floor");
    floor->set_position({640, 620});
    auto* floor_shape = floor->create_child<CollisionShape2D>("CollisionShape2D");
    floor_shape->shape = Ref<RectangleShape2D>::make(Vector2(1280, 40));
    auto* ground = floor->create_child<Polygon2D>("Ground");
    // Repeats the collision shape's 1280 by 40 around the same origin, so the drawn ground and the
    // solid one match; resize both together.
    ground->polygon = {{-640, -20}, {640, -20}, {640, 20}, {-640, 20}};
    ground->color = Color(0.55, 0.47, 0.38);
    // Close enough to see the paws: 512 px of world across the screen.
    auto* cam = stage->create_child<Camera2D>("Camera2D");
    cam->set_position({640, 560});
    cam->set_zoom({2.5, 2.5});
    auto* pet = new PetDemo(dog);
    // The floor's top is at 620 - 20 = 600. The cat is placed right on it, while the dog starts 60
    // units higher and falls.
    pet->set_position({760, dog ? 540.0 : 600.0});
    stage->add_child(pet);
    auto* input = stage->create_child<PetDemoInput>("Input");
    input->pet = pet;
    ProbePanel* ui = probe_panel(stage, dog ? "Dog showcase" : "Cat showcase");
    ui->add_button("play_animation", [pet] { pet->play_sequence(); });
    ui->add_hint("P: play_animation");
    return stage;
}

// Initialising this constant performs the registrations at program start; the factories build a
// fresh stage on each call.
const bool registered [[maybe_unused]] = [] {
    SceneRegistry::register_scene(PetDemo::CAT_SCENE, [] { return make_stage(false); });
    SceneRegistry::register_scene(PetDemo::DOG_SCENE, [] { return make_stage(true); });
    return true;
}();

}  // namespace

PetDemo::PetDemo(bool dog) : dog_(dog) {
    set_name(dog ? "Dog" : "Cat");
    auto* shape = create_child<CollisionShape2D>("CollisionShape2D");
    shape->shape = Ref<RectangleShape2D>::make(Vector2(44, 36));
    // Half the height of 36 upward, so the box spans -36 to 0 and the body's origin lies at its
    // bottom edge.
    shape->set_position({0, -18});
    sprite_ = create_child<SkeletonSprite>("SkeletonSprite");
    sprite_->set_skeleton_data(PetSkeleton::shared());
}

const std::vector<Step>& PetDemo::sequence() const { return dog_ ? DOG : CAT; }

bool PetDemo::loops(const String& anim) { return anim == "Idle" || anim == "Sit" || anim == "Sleep"; }

void PetDemo::_ready() {
    // A pet made with the default constructor has no sprite.
    if (!sprite_) return;
    sprite_->set_skin_by_name(dog_ ? "Xuenarui" : "Xianluo");
    sprite_->set_slots_to_setup_pose();
    sprite_->set_animation("Idle", true, 0);
}

void PetDemo::play_sequence() {
    if (sprite_) start_task(this, run_sequence(this));
}

void PetDemo::_physics_process(double delta) {
    if (!dog_) return;
    if (!is_on_floor()) velocity.y += RigidBody2D::default_gravity * delta;
    move_and_slide(delta);
}
