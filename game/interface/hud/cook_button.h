// Cook: opens the cooking panel once a stove is at hand (else the furniture's message).
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class CookButton : public HudActivityButton {
    OBJ_CLASS(CookButton, HudActivityButton)

public:
    static void bind_members(ClassBinder&) {}

protected:
    void _pressed() override;
};
