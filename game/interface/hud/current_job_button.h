// The HUD's job face: opens (or closes) the main interface's current job panel, as the outdoor
// menu's entry does. Disabled while the interface has no such panel.
#pragma once

#include "engine/ui/button.h"

class CurrentJobButton : public Button {
    OBJ_CLASS(CurrentJobButton, Button)

public:
    static constexpr const char* PANEL = "current_job_panel";

    // The current job panel of the main interface, or null.
    Control* get_panel() const;
    bool has_target() const { return get_panel() != nullptr; }

    static void bind_members(ClassBinder& b);

protected:
    void _pressed() override;
};
