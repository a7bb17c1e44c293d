// The HUD's need bars (health, emotion, sleep, hunger; hygiene has none) and the current
// activity. A main menu: it hides and shows with the others.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/box_container.h"

class StatusPanel : public VBoxContainer {
    OBJ_CLASS(StatusPanel, VBoxContainer)

public:
    static constexpr const char* SCENE = "scene/ui/hud/status_panel";
    // Need -> widget name, in the panel's order.
    static constexpr const char* NEEDS[4][2] = {
        {"health", "HealthWidget"}, {"emotion", "EmotionWidget"}, {"sleep", "SleepWidget"}, {"hunger", "HungerWidget"}};

    // Redraws the needs and hands the activity's time left to the state widget (0 for "idle",
    // "move" and "walk").
    void update_status_ui(Object* state_machine, Object* status);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task subscribe();
};
