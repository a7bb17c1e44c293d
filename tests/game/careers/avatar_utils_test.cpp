/*
 * Checks how an employee's parts become the look of an avatar, by two routes. The first hands the
 * list of part names and an animation to a widget, here a probe that only records them. The second
 * merges the named skins of a skeleton into one skin and sets it on a sprite. Both use the same
 * employee, so the order of the parts can be compared with what ends up visible.
 */
#include "game/careers/avatar_utils.h"

#include <gtest/gtest.h>

#include "engine/runtime/skeleton_sprite.h"
#include "game/careers/employee.h"

namespace {
Ref<SkeletonSkin> skin(const String& name, std::map<String, String> attachments) {
    Ref<SkeletonSkin> s = Ref<SkeletonSkin>::make();
    s->name = name;
    s->attachments = std::move(attachments);
    return s;
}

// An avatar widget that records what it was asked to wear.
class ProbeAvatar : public Object {
    OBJ_CLASS(ProbeAvatar, Object)
public:
    Array skins;
    String animation;
    void register_skin_ani(const Array& list, const String& ani) {
        skins = list;
        animation = ani;
    }
    // The probe's type is local to this test, so its method is bound by name for AvatarUtils to
    // call.
    static void bind_members(ClassBinder& b) { b.method("register_skin_ani", &ProbeAvatar::register_skin_ani); }
};
REGISTER_CLASS(ProbeAvatar);
}  // namespace

TEST(AvatarUtils, DressesInTheEmployeesPartsInOrder) {
    Ref<Employee> e = Ref<Employee>::make();
    e->base_skin = "Man2";
    e->hair = "hair3";
    e->foot = "shoes1";  // eye, torso and legs left empty

    ProbeAvatar avatar;
    AvatarUtils::register_avatar(e.ptr(), &avatar, "idle");
    // Empty parts are left out, not passed on as empty names.
    EXPECT_EQ(avatar.skins, (Array{"Man2", "hair3", "shoes1"}));
    EXPECT_EQ(avatar.animation, "idle");
    // A null employee leaves the widget as it was, so the animation is still idle and not walk.
    AvatarUtils::register_avatar(nullptr, &avatar, "walk");
    EXPECT_EQ(avatar.animation, "idle");

    Ref<SkeletonData> data = Ref<SkeletonData>::make();
    // The hand slot appears in no skin below, which makes it the slot that must fall back to its
    // setup attachment.
    data->setup_attachments = {{"head", "bald"}, {"feet", "barefoot"}, {"hand", "open"}};
    data->skins = {{"Man2", skin("Man2", {{"head", "base_head"}, {"feet", "base_feet"}})},
                   {"hair3", skin("hair3", {{"head", "curly"}})},
                   {"shoes1", skin("shoes1", {{"feet", "boots"}})}};
    SkeletonSprite sprite;
    sprite.set_skeleton_data(data);
    AvatarUtils::register_skin(e.ptr(), &sprite);
    ASSERT_TRUE(sprite.get_skin().is_valid());
    EXPECT_EQ(sprite.get_skin()->name, "custom-skin");
    // Later parts cover earlier ones; slots no skin touches keep their setup attachment.
    EXPECT_EQ(sprite.get_slot_attachment("head"), "curly");
    // Man2 sets base_feet first and shoes1, coming later, replaces it with boots.
    EXPECT_EQ(sprite.get_slot_attachment("feet"), "boots");
    EXPECT_EQ(sprite.get_slot_attachment("hand"), "open");
    EXPECT_EQ(sprite.get_track(0).animation, "");  // no animation is played
}
