// The common steps of the HUD's activity buttons: offering an event record (by path) to game
// logic, the one-time message for a refusal, the furniture check, and a cooldown timer of game
// logic that disables the button while it runs.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/ui/button.h"

class HudActivityButton : public Button {
    OBJ_CLASS(HudActivityButton, Button)

public:
    static constexpr int64_t NOT_OFFERED = -1;  // no game logic or no event record

    // Name of the game-logic timer whose cooldown disables the button ("" none).
    String cooldown_timer_name;

    // Hands the event record at path to button_add_event of game logic; the event result code,
    // or NOT_OFFERED.
    static int64_t add_event(const String& event_path, const Dictionary& context = Dictionary());
    // A one-time message box with the text and no callbacks.
    static void message(const String& text);
    // Whether the furniture the activity needs is at hand; shows its message when not.
    static bool furniture_allows(const String& activity);

    // The cooldown timer's on_load_time: disabled while the cooldown runs.
    void on_cooldown_load_time(bool running);
    void on_cooldown_ended();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    Task connect_cooldown();
};
