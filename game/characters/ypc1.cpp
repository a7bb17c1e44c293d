/*
 * Moves a character body along a navigation path and keeps its sprite, speed and interactions in
 * step with where it is. A new target arms one interaction; the next movement step with a live
 * interactable in the list fires it and disarms again. Area events change the speed factor, the
 * tint and the room flag, which later movement steps and visibility calls read. The child nodes
 * are looked up by name on each use, so most methods do nothing while their part is absent.
 */
#include "game/characters/ypc1.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_stream_player_2d.h"
#include "engine/core/random.h"
#include "engine/runtime/figure_skeleton.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/navigation_agent_2d.h"
#include "engine/scene/navigation_region_2d.h"
#include "game/characters/hit_box.h"
#include "game/characters/hurt_box.h"
#include "game/characters/interactable.h"
#include "game/simulation/game_system.h"
#include "game/simulation/world/in_room_area.h"
#include "game/simulation/world/stair_area.h"

REGISTER_CLASS(YPC1);

// An alpha of 0.1 leaves the sprite barely visible while the body is on a stair.
const Color YPC1::STAIR_TINT(1, 1, 1, 0.1);

YPC1::YPC1() {
    // Bodies sit on the characters' layer, where areas look for them; they bump into walls.
    collision_layer = 1u << (HitBox::CHARACTER_LAYER - 1);
    collision_mask = 1;
}

SkeletonSprite* YPC1::skin_2() const { return get_node_as<SkeletonSprite>("skin2"); }
NavigationAgent2D* YPC1::navigation_agent() const { return get_node_as<NavigationAgent2D>("NavigationAgent2D"); }
AudioStreamPlayer2D* YPC1::audio_player() const { return get_node_as<AudioStreamPlayer2D>("AudioStreamPlayer2D"); }
HurtBox* YPC1::hurt_box() const { return get_node_as<HurtBox>("HurtBox"); }

// Each part is looked up before it is made, so a second call adds nothing, and a sprite that
// already exists keeps its own skeleton data.
void YPC1::build_parts() {
    if (!skin_2()) create_child<SkeletonSprite>("skin2")->set_skeleton_data(FigureSkeleton::shared());
    if (!navigation_agent()) create_child<NavigationAgent2D>("NavigationAgent2D");
    if (!audio_player()) create_child<AudioStreamPlayer2D>("AudioStreamPlayer2D")->set_bus("SFX");
    if (!hurt_box()) create_child<HurtBox>("HurtBox");
}

void YPC1::change_skin(const String& skin_name) {
    SkeletonSprite* sprite = skin_2();
    if (!sprite || !sprite->get_skeleton_data().is_valid()) return;
    Ref<SkeletonSkin> skin = sprite->new_skin("custom-skin");
    skin->add_skin(sprite->get_skeleton_data()->find_skin(skin_name));
    sprite->set_skin(skin);
    // Without this the slots could go on showing attachments of the previous skin.
    sprite->set_slots_to_setup_pose();
}

void YPC1::set_target_pos(Vector2 pos) {
    if (NavigationAgent2D* agent = navigation_agent()) {
        agent->set_target_position(pos);
        // The first call has to come before this one: the final position belongs to the path
        // towards the target just set.
        agent->set_target_position(agent->get_final_position());
    }
    done_interact = false;
}

void YPC1::face(bool negative) {
    SkeletonSprite* sprite = skin_2();
    if (!sprite) return;
    Vector2 s = sprite->get_scale();
    // Taking the absolute value first makes repeated calls harmless: a scale of 0.5 turns to -0.5
    // and stays there instead of flipping back.
    s.x = negative ? -std::abs(s.x) : std::abs(s.x);
    sprite->set_scale(s);
}

// Zero counts as rightward, so move_to_target skips the call when the direction has no horizontal
// part; a vertical walk keeps the last facing.
void YPC1::flip_character(double x) { face(x >= 0); }

void YPC1::walk_to_target(double delta) { move_to_target(delta, SPEED); }

void YPC1::move_to_target(double delta, double speed) {
    NavigationAgent2D* agent = navigation_agent();
    if (!agent) return;
    Vector2 next = agent->get_next_path_position();
    Vector2 direction = (next - get_global_position()).normalized();
    if (direction.x != 0.0) flip_character(direction.x);
    if (!done_interact) {
        // Interactables may have been freed since they registered. Dropping their dead references
        // first means back() is a live one.
        interact_with.erase(std::remove_if(interact_with.begin(), interact_with.end(),
                                           [](const WeakRef<Interactable>& w) { return !w.get(); }),
                            interact_with.end());
        if (!interact_with.empty()) {
            // Set before the call, so an interaction that gives the body a new target can arm the
            // next one without being overwritten here. The interactable registered last wins.
            done_interact = true;
            interact_with.back()->do_interact(this);
        }
    }
    // Delta goes in here and again in move_and_slide, so a step's length grows with its square. At
    // 60 steps a second 8000 gives a velocity of about 133, or 2.2 units a step; a stair makes
    // that four times as much.
    velocity = direction * speed * speed_modifier * delta;
    // A step never passes the next path point: fast on a stair it would swing around it.
    const double left = (next - get_global_position()).length();
    // With 1 unit left and a step of 2.2, the velocity becomes 1 / delta, which lands on the
    // point. The delta test also guards the division.
    if (delta > 0.0 && velocity.length() * delta > left) velocity = direction * (left / delta);
    move_and_slide(delta);
}

Vector2 YPC1::get_random_target_pos() {
    GameSystem* gs = GameSystem::get();
    if (!gs || !gs->region_data.has("pet_activity_region")) return Vector2();
    Array regions = gs->region_data.get("pet_activity_region").as_array();
    // Entries that are not navigation regions are left out before the draw, so the index always
    // hits a usable one and each has the same chance.
    std::vector<NavigationRegion2D*> live;
    for (const Variant& v : regions)
        if (auto* r = variant_as<NavigationRegion2D>(v)) live.push_back(r);
    if (live.empty()) return Vector2();
    NavigationRegion2D* region = live[size_t(Random::randi_range(0, int64_t(live.size()) - 1))];
    // A point of the region, as the navigation map on layer 1 holds it.
    Vector2 p = region->get_random_point();
    return NavigationAgent2D::closest_point(1, p);
}

bool YPC1::check_target_reached() const {
    NavigationAgent2D* agent = navigation_agent();
    // A body without an agent counts as arrived, so code waiting for arrival is not held up by it.
    return !agent || agent->is_target_reached();
}

void YPC1::_on_hit_entered(Object* hit_box) {
    if (dynamic_cast<InRoomArea*>(hit_box)) is_in_room = true;
    if (dynamic_cast<StairArea*>(hit_box)) {
        if (SkeletonSprite* sprite = skin_2()) sprite->set_modulate(STAIR_TINT);
        speed_modifier = STAIR_SPEED_MODIFIER;
    }
}

void YPC1::_on_hit_exited(Object* hit_box) {
    if (dynamic_cast<InRoomArea*>(hit_box)) is_in_room = false;
    if (dynamic_cast<StairArea*>(hit_box)) {
        if (SkeletonSprite* sprite = skin_2()) sprite->set_modulate(Color(1, 1, 1, 1));
        speed_modifier = 1.0;
    }
}

// Uses the room flag as it is at the time of the call; entering or leaving a room does not itself
// change visibility.
void YPC1::zoom_show(bool v) { set_visible(!is_in_room || v); }

void YPC1::register_interactable(Object* v) {
    auto* i = dynamic_cast<Interactable*>(v);
    if (!i) return;
    // A repeated registration keeps its old place in the list and so does not become the preferred
    // interactable.
    for (const auto& w : interact_with)
        if (w.get() == i) return;
    interact_with.emplace_back(i);
}

void YPC1::unregister_interactable(Object* v) {
    // Also sweeps out references to interactables that no longer exist.
    interact_with.erase(std::remove_if(interact_with.begin(), interact_with.end(),
                                       [v](const WeakRef<Interactable>& w) { return !w.get() || w.get() == v; }),
                        interact_with.end());
}

void YPC1::play_sfx(const String& sfx_name, bool global) {
    (void)sfx_name;
    (void)global;
}

void YPC1::bind_members(ClassBinder& b) {
    b.property("speed_modifier", &YPC1::speed_modifier);
    b.property("init_skin_name", &YPC1::init_skin_name);
    b.property("done_interact", &YPC1::done_interact, PROPERTY_NONE);
    b.property("is_in_room", &YPC1::is_in_room, PROPERTY_NONE);
    b.method("change_skin", &YPC1::change_skin);
    b.method("set_target_pos", &YPC1::set_target_pos);
    b.method("flip_character", &YPC1::flip_character);
    b.method("walk_to_target", &YPC1::walk_to_target);
    b.method("move_to_target", &YPC1::move_to_target);
    b.method("check_target_reached", &YPC1::check_target_reached);
    b.method("_on_hit_entered", &YPC1::_on_hit_entered);
    b.method("_on_hit_exited", &YPC1::_on_hit_exited);
    b.method("zoom_show", &YPC1::zoom_show);
    b.method("register_interactable", &YPC1::register_interactable);
    b.method("unregister_interactable", &YPC1::unregister_interactable);
    // Bound through a lambda so that callers by name may leave out the second argument, which then
    // counts as false.
    b.method_v("play_sfx", [](Object* o, const Array& a) {
        static_cast<YPC1*>(o)->play_sfx(a.get(0).to_string(), a.size() > 1 && a.get(1).to_bool());
    });
}
