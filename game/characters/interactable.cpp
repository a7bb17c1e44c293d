/*
 * Tells bodies that overlap this area that they can use it, and passes their interaction on as a
 * signal; the body itself keeps track of what it has registered.
 */
#include "game/characters/interactable.h"

#include "game/characters/hit_box.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(Interactable);

Interactable::Interactable() {
    // Detects the characters' bodies only.
    collision_layer = 0;
    // CHARACTER_LAYER is 2, so the mask is 1 << 1 = 2.
    collision_mask = 1u << (HitBox::CHARACTER_LAYER - 1);
}

void Interactable::_ready() {
    connect("body_entered", Callable(this, "_on_body_entered"));
    connect("body_exited", Callable(this, "_on_body_exited"));
}

void Interactable::do_interact(Node* player) {
    Logger::info("iter: %s", get_name());
    emit("interact", Variant(static_cast<const Object*>(player)));
}

void Interactable::_on_body_entered(Object* body) {
    // The body is asked by method name and not by class, so any object with this method can take
    // part and others pass through unnoticed.
    if (body->has_method("register_interactable")) body->call("register_interactable", Array{Variant(this)});
}

void Interactable::_on_body_exited(Object* body) {
    if (body->has_method("unregister_interactable")) body->call("unregister_interactable", Array{Variant(this)});
}

void Interactable::bind_members(ClassBinder& b) {
    // _ready connects the two handlers by these names, so the strings must stay the same.
    b.method("do_interact", &Interactable::do_interact);
    b.method("_on_body_entered", &Interactable::_on_body_entered);
    b.method("_on_body_exited", &Interactable::_on_body_exited);
    b.signal("interact");
}
