// The figure at the water: the player's outfit with the best rod carried in the fishing bag,
// playing the fishing animations the manager and the automatic loop ask for. Its skeletal
// sprite is the child "Sprite".
#pragma once

#include "engine/runtime/skeleton_sprite.h"
#include "engine/scene/coroutine.h"
#include "engine/scene/node_2d.h"

class FishingPlayer : public Node2D {
    OBJ_CLASS(FishingPlayer, Node2D)

public:
    // Rod skins by index, and the rod item that shows each.
    static constexpr const char* FishingRodSkin[] = {"Set/Fishing_1", "Set/Fishing_2", "Set/Fishing_3"};
    static constexpr std::pair<const char*, int> ROD_SKIN_MAP[] = {{"WP121", 0}, {"WP145", 1}, {"WP24", 2}};

    FishingPlayer();

    SkeletonSprite* sprite() const { return sprite_; }
    // Sets the named animation on the track.
    void play_animation(const String& name, bool loop = true, int64_t track = 0);
    // The rod skin index for the carried slots (ItemSlot values): the smallest of the rods, 0
    // with none.
    static int64_t rod_index(const Array& item_slots);
    // Dresses the figure as the player with the rod skin shown and not stored; without the
    // wardrobe the figure keeps its look and the error is logged.
    void dress(int64_t rod_index);
    // Where the rod's tip is, in world coordinates.
    Vector2 rod_tip_global() const;
    // Plays "Fishing_End" once whenever the manager completes an attempt.
    void listen_to(Object* manager);

    void _ready() override;

    static void bind_members(ClassBinder& b);

private:
    Task dress_later();
    void on_fishing_start(const Variant& bag);
    SkeletonSprite* sprite_ = nullptr;
};
