#include "game/characters/hit_box.h"

REGISTER_CLASS(HitBox);

HitBox::HitBox() {
    collision_layer = 0;
    collision_mask = 1u << (CHARACTER_LAYER - 1);
}

void HitBox::_ready() {
    connect("body_entered", Callable(this, "_on_body_entered"));
    connect("body_exited", Callable(this, "_on_body_exited"));
}

void HitBox::_on_body_entered(Object* body) {
    if (body->has_method("enter_hit_box")) body->call("enter_hit_box", Array{Variant(this)});
    emit("character_entered", body);
}

void HitBox::_on_body_exited(Object* body) {
    if (body->has_method("exit_hit_box")) body->call("exit_hit_box", Array{Variant(this)});
    emit("character_exited", body);
}

void HitBox::bind_members(ClassBinder& b) {
    b.method("_on_body_entered", &HitBox::_on_body_entered);
    b.method("_on_body_exited", &HitBox::_on_body_exited);
    b.signal("character_entered").signal("character_exited");
}
