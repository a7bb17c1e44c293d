/*
 * Turns the engine's area overlap signals into paired events: one emitted on this area with the
 * hurt box as argument, one emitted on the hurt box with this area as argument.
 */
#include "game/characters/hit_box.h"

#include "game/characters/hurt_box.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(HitBox);

HitBox::HitBox() {
    collision_layer = 0;
    // Layers count from 1 but bits from 0, so layer 2 gives 1 << 1 = 2.
    collision_mask = 1u << (CHARACTER_LAYER - 1);
}

void HitBox::_ready() {
    connect("area_entered", Callable(this, "_on_area_entered"));
    connect("area_exited", Callable(this, "_on_area_exited"));
}

void HitBox::_on_area_entered(Object* area) {
    auto* node = dynamic_cast<Node*>(area);
    Node* owner = node ? node->get_parent() : nullptr;
    Logger::info("[hit]: %s => %s", get_name(), owner ? owner->get_name() : String());
    // An area of another class is logged above and then ignored; the cast is what limits the
    // events to hurt boxes.
    if (auto* hurt = dynamic_cast<HurtBox*>(area)) {
        emit("hit", Variant(static_cast<const Object*>(hurt)));
        hurt->emit("hurt", Variant(static_cast<const Object*>(this)));
    }
}

void HitBox::_on_area_exited(Object* area) {
    if (auto* hurt = dynamic_cast<HurtBox*>(area)) {
        emit("hit_exit", Variant(static_cast<const Object*>(hurt)));
        hurt->emit("hurt_exit", Variant(static_cast<const Object*>(this)));
    }
}

void HitBox::bind_members(ClassBinder& b) {
    b.method("_on_area_entered", &HitBox::_on_area_entered);
    b.method("_on_area_exited", &HitBox::_on_area_exited);
    b.signal("hit").signal("hit_exit");
}
