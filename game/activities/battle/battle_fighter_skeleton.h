// The fighters' figure: the common figure rig with the skins "R" (the player, in red) and "B"
// (the enemy, in blue) and the duel's animations: walking and standing on track 0, throws and
// shields as arm overlays on the tracks above, the hurt recoil.
#pragma once

#include "engine/runtime/skeleton_sprite.h"

class BattleFighterSkeleton {
public:
    BattleFighterSkeleton() = delete;

    // Built on first use (main thread).
    static const Ref<SkeletonData>& shared();
};
