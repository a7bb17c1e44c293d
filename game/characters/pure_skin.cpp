/*
 * Dresses a skeleton sprite and loops one animation, either at start from the two name properties
 * or later through register_skin_ani. Each skin change is followed by a reset of the slots to the
 * setup pose, so that they show the new skin's attachments. The registered scene is built in code
 * and gets the shared skeleton data at once.
 */
#include "game/characters/pure_skin.h"

#include "engine/runtime/figure_skeleton.h"
#include "engine/scene/scene_registry.h"

REGISTER_CLASS(PureSkin);

void PureSkin::register_skin_ani(const Array& skins, const String& animation) {
    const Ref<SkeletonData>& data = get_skeleton_data();
    if (data.is_null()) return;
    // The base skin comes first: for the parts a and b the list is Man2, a, b.
    Array names{BASE_SKIN};
    for (const Variant& name : skins) names.push_back(name);
    set_skin(compose_skin(CUSTOM_SKIN, names));
    set_slots_to_setup_pose();
    if (!animation.empty()) play_looping(animation);
}

void PureSkin::clear_skin_ani() {
    set_skin(Ref<SkeletonSkin>());
    set_slots_to_setup_pose();
}

void PureSkin::play_looping(const String& animation) {
    // An unknown animation name leaves the track on the empty animation instead of the previous
    // one.
    set_empty_animation(0, 0.1);
    if (has_animation(animation)) set_animation(animation, true, 0);
}

void PureSkin::_ready() {
    SkeletonSprite::_ready();
    if (!skin_name.empty() && set_skin_by_name(skin_name)) set_slots_to_setup_pose();
    if (!animation_name.empty()) play_looping(animation_name);
}

void PureSkin::bind_members(ClassBinder& b) {
    b.property("skin_name", &PureSkin::skin_name);
    b.property("animation_name", &PureSkin::animation_name);
    b.method_v("register_skin_ani", [](Object* o, const Array& a) {
        static_cast<PureSkin*>(o)->register_skin_ani(a.get(0).as_array(), a.size() > 1 ? a.get(1).to_string() : "");
    });
    b.method("clear_skin_ani", &PureSkin::clear_skin_ani);
}

REGISTER_SCENE(PureSkin::SCENE, false, [] {
    auto* figure = new PureSkin();
    figure->set_name("pure_skin");
    figure->set_skeleton_data(FigureSkeleton::shared());
    return static_cast<Node*>(figure);
});
