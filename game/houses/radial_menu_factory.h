// Picks what a placed piece offers in its ring: one provider, by the item's sub-category and
// then by its tags, first match winning; anything else gets the default provider (no action).
#pragma once

#include "game/houses/furniture_action_provider.h"

class Item;

class RadialMenuFactory : public RefCounted {
    OBJ_CLASS(RadialMenuFactory, RefCounted)

public:
    // Item tags that enable an action; the requirement service counts pieces by the same tags.
    static constexpr const char* COOKING_KEY = "enable_cooking";
    static constexpr const char* WATCHING_TV_KEY = "enable_tv";
    static constexpr const char* GAME_PLAY_KEY = "enable_game_play";
    static constexpr const char* CHANGE_CLOTHES_KEY = "enable_wardrobe";
    static constexpr const char* BATHE_KEY = "enable_bathtub";
    static constexpr const char* TEA_KEY = "enable_tea";
    static constexpr const char* COFFEE_KEY = "enable_coffee";
    static constexpr const char* BOOKSHELF_KEY = "enable_bookshelf";

    // Never null; a null item gets the default provider.
    static Ref<FurnitureActionProvider> get_provider(const Ref<Item>& item);

    static void bind_members(ClassBinder& b);
};
