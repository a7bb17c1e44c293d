/*
 * Turns an employee's skin parts into a look for either of two targets: a widget that dresses
 * itself through register_skin_ani, or a bare skeleton sprite dressed here directly. Both paths
 * build the same list through skin_list.
 */
#include "game/careers/avatar_utils.h"

#include "engine/runtime/skeleton_sprite.h"
#include "game/careers/employee.h"
#include "game/simulation/services/logger.h"

Array AvatarUtils::skin_list(const Employee& e) {
    Array skins;
    for (const String* part : {&e.base_skin, &e.eye, &e.hair, &e.torso, &e.legs, &e.foot})
        if (!part->empty()) skins.push_back(*part);
    return skins;
}

void AvatarUtils::register_avatar(const Employee* e, Object* a, const String& ani) {
    if (!e) return;
    // The employee is tested first, so a missing employee returns silently while a missing widget
    // logs a warning.
    if (!a) {
        Logger::warn("[AvatarUtils] register_avatar: no avatar widget");
        return;
    }
    // The skins travel as one nested array in argument 0, the animation name in argument 1.
    a->call("register_skin_ani", Array{skin_list(*e), ani});
}

void AvatarUtils::register_skin(const Employee* e, SkeletonSprite* skin_2) {
    if (!e) return;
    if (!skin_2 || !skin_2->get_skeleton_data().is_valid()) {
        Logger::warn("[AvatarUtils] register_skin: no skeleton to dress");
        return;
    }
    skin_2->set_skin(skin_2->compose_skin(CUSTOM_SKIN, skin_list(*e)));
    skin_2->set_slots_to_setup_pose();
}
