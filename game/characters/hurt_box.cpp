#include "game/characters/hurt_box.h"

#include "game/characters/hit_box.h"

REGISTER_CLASS(HurtBox);

HurtBox::HurtBox() {
    // Seen by hit boxes on the characters' layer; it looks at nothing itself.
    collision_layer = 1u << (HitBox::CHARACTER_LAYER - 1);
    collision_mask = 0;
    monitoring = false;
}

void HurtBox::bind_members(ClassBinder& b) { b.signal("hurt").signal("hurt_exit"); }
