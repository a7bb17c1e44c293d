// The rig every pet is drawn with: a four-legged animal of simple shapes seen from the side,
// facing +x, its origin between the paws (about 40 px tall). The attachment shape "cat" or "dog"
// picks the head, ears and tail; the skins are the pet breeds. Animations: "idle", "walk", "run",
// "sleep", "angry" and the tap overlay "Fun"; for the showcase scenes also "Idle", "Wlak", "Pao", "Run",
// "Sit", "Sleep" and the transitions "Idle_Sit", "Sit_Idle", "Idle_Sleep", "Sleep_Idle", "Idle_Fun",
// "Fun_Idle".
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class PetSkeleton {
public:
    PetSkeleton() = delete;

    // Built on first use (main thread) and shared by every pet.
    static const Ref<SkeletonData>& shared();
    static Ref<SkeletonData> build();
    static void paint(Renderer& renderer, const String& slot, const String& attachment);
};
