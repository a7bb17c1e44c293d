// A date on the date map: the date's picture, name and cost. With a companion, a press asks to
// confirm the date; confirmed with enough gold it queues the date event for the companion and
// closes the menus. Empty (hidden) until the map hands it a date.
#pragma once

#include "engine/ui/button.h"

class DSChoiceButton : public Button {
    OBJ_CLASS(DSChoiceButton, Button)

public:
    String ds_scene_res;  // the date record path
    String npc_date_event_res = "resource/event/event171";

    DSChoiceButton();

    // Keeps the path and shows the date's name and picture.
    void register_ui(const String& path);
    // Enabled only with a date and a current companion.
    void update_state();
    void _on_pressed();
    // Confirm-box callbacks.
    void checkdo_date();
    void cancel_date();

    static void bind_members(ClassBinder& b);
};
