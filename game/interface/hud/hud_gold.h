// The HUD gold: the player's gold, with a short gain or loss effect on every change.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class HudGold : public HBoxContainer {
    OBJ_CLASS(HudGold, HBoxContainer)

public:
    static constexpr const char* GAIN_ANIMATIONS[2] = {"gain_gold_effect", "gain_gold_effect_01"};
    static constexpr const char* LOSE_ANIMATIONS[2] = {"lose_gold_effect", "lose_gold_effect_01"};
    static constexpr const char* EFFECT_NAMES[2] = {"GoldEffect", "GoldEffect01"};

    // Shows the amount; the effects play the gain animations when increased, else the loss ones
    // (also when the value did not change).
    void update_gold(int64_t amount, bool increased);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();
};
