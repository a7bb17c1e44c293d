// The HUD reputation: the player's reputation as a whole number.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class HudReputation : public HBoxContainer {
    OBJ_CLASS(HudReputation, HBoxContainer)

public:
    void update_reputation(double value);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();
};
