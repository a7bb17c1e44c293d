// The player's rig: the figure with the base skin "Man" and an animation for every activity,
// plus the eating and drinking overlays played on track 1.
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class Renderer;

class PlayerSkeleton {
public:
    PlayerSkeleton() = delete;

    // Built on first use (main thread) and shared by every player figure.
    static const Ref<SkeletonData>& shared();
    static Ref<SkeletonData> build();
    // The tip of a rod skin's rod in the front hand's frame.
    static constexpr Vector2 ROD_TIP{78, 92};
    // A heart of about 14 x 12 px times k centred at `at`, as the emotes draw it.
    static void paint_heart(Renderer& renderer, Vector2 at, double k, const Color& color);
};
