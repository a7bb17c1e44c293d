// The figure of the skin-mixing demo: the common figure rig with three more slots ("nose",
// "eyelids" on the head and "hat" over the hair, "bag" on the body), skins named by the part they
// dress ("skin-base", "nose/short", "eyelids/girly", "eyes/violet", "hair/brown",
// "accessories/hat-red-yellow", "accessories/hat-pointy-blue-yellow", "accessories/bag",
// "clothes/hoodie-orange", "legs/pants-jeans") and a looping "dance".
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class MixSkinFigure {
public:
    MixSkinFigure() = delete;

    // Built on first use (main thread).
    static const Ref<SkeletonData>& shared();
    static Ref<SkeletonData> build();
};
