// Sleep: queues the sleep event when a bed is placed; while the player sleeps the same button
// wakes it (the queued events fall due at once). The sleep state switches its caption.
#pragma once

#include "game/interface/hud/hud_activity_button.h"

class SleepButton : public HudActivityButton {
    OBJ_CLASS(SleepButton, HudActivityButton)

public:
    static constexpr const char* WAKE_UP_ICON = "resource/hud/button/wake_up";
    String sleep_event_res = ActivityRule::SLEEP.event_path;
    String wakeup_text = "Wake up";
    bool is_sleeping = false;

    void set_wakeup_text();
    void set_sleep_text();

    void _ready() override;
    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;

private:
    String sleep_text_;  // the layout's caption
    String sleep_tooltip_;
    Ref<Texture> sleep_icon_;
};
