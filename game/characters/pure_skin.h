// A figure that only shows a look: a skeleton sprite wearing a skin (or a skin put together from
// parts) and playing one looping animation. The company scene and the employee avatars use it.
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class PureSkin : public SkeletonSprite {
    OBJ_CLASS(PureSkin, SkeletonSprite)

public:
    static constexpr const char* SCENE = "scene/NPC/pure_skin";
    static constexpr const char* BASE_SKIN = "Man2";
    static constexpr const char* CUSTOM_SKIN = "custom-skin";

    String skin_name;       // applied when it starts, when set
    String animation_name;  // played looping when it starts, when set

    // One skin "custom-skin" of the base skin and every listed skin in order; plays the animation
    // looping when one is given.
    void register_skin_ani(const Array& skins, const String& animation = "");
    // Shows no skin.
    void clear_skin_ani();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void play_looping(const String& animation);
};
