/*
 * Shows one skeletal figure inside a control and keeps it fitted to the control's size. The scene
 * factory at the end supplies the child "skin2" and its skeleton data; the methods look that child
 * up by name on each call and do nothing without it. Skins and animation arrive through
 * register_skin_ani, mostly called by name with an argument array.
 */
#include "game/careers/company/avatar_skin.h"

#include <algorithm>

#include "engine/runtime/figure_skeleton.h"
#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/scene_registry.h"
#include "game/careers/avatar_utils.h"

REGISTER_CLASS(AvatarSkin);

AvatarSkin::AvatarSkin() {
    set_name("avatar_skin");
    set_mouse_filter(MOUSE_FILTER_IGNORE);
    set_custom_minimum_size({72, 96});
}

SkeletonSprite* AvatarSkin::skin_2() const { return get_node_as<SkeletonSprite>("skin2"); }

void AvatarSkin::register_skin_ani(const Array& skins, const String& animation) {
    SkeletonSprite* sprite = skin_2();
    if (!sprite) return;
    sprite->set_skin(sprite->compose_skin(AvatarUtils::CUSTOM_SKIN, skins));
    sprite->set_slots_to_setup_pose();
    // Without a name the look alone changes; track 0 is not touched here.
    if (animation.empty()) return;
    sprite->add_empty_animation(0, 0.1, 0.0);
    sprite->set_animation(animation, true, 0);
}

void AvatarSkin::clear_skin_ani() {
    SkeletonSprite* sprite = skin_2();
    if (!sprite) return;
    sprite->set_skin(Ref<SkeletonSkin>());
    sprite->set_slots_to_setup_pose();
}

void AvatarSkin::fit_figure() {
    SkeletonSprite* sprite = skin_2();
    if (!sprite) return;
    const Vector2 size = get_size();
    // At the minimum height of 96 the scale is 96 / 125 = 0.768. The floor of 0.1 applies below a
    // height of 12.5, so a control not yet laid out never gives a zero scale. The width plays no
    // part in the scale.
    const double scale = std::max(0.1, size.y / FIGURE_HEIGHT);
    sprite->set_position({size.x / 2, size.y - 4});
    sprite->set_scale({scale, scale});
}

void AvatarSkin::_ready() { fit_figure(); }

void AvatarSkin::_notification(int what) {
    Control::_notification(what);
    if (what == NOTIFICATION_RESIZED) fit_figure();
}

void AvatarSkin::bind_members(ClassBinder& b) {
    // Bound with the raw argument array so that the animation name may be left out.
    b.method_v("register_skin_ani", [](Object* o, const Array& a) {
        static_cast<AvatarSkin*>(o)->register_skin_ani(a.get(0).as_array(), a.size() > 1 ? a.get(1).to_string() : "");
        return Variant();
    });
    b.method("clear_skin_ani", &AvatarSkin::clear_skin_ani);
}

REGISTER_SCENE(AvatarSkin::SCENE, false, [] {
    auto* avatar = new AvatarSkin();
    auto* sprite = avatar->create_child<SkeletonSprite>("skin2");
    sprite->set_skeleton_data(FigureSkeleton::shared());
    return static_cast<Node*>(avatar);
});
