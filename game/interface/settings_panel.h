// The main menu's settings: the language list and the full-screen switch. When it starts it
// applies the saved language and window mode; a click on its background hides it.
#pragma once

#include "engine/ui/control.h"

class SettingsPanel : public Control {
    OBJ_CLASS(SettingsPanel, Control)

public:
    static constexpr const char* VIDEO_SECTION = "video_settings";
    static constexpr const char* FULLSCREEN_KEY = "fullscreen";

    SettingsPanel();

    // Switches and keeps the language ("lang_setting" / "lang") by its index in the list.
    void _on_language_selected(int64_t index);
    // Switches and keeps the window mode.
    void _on_fullscreen_toggled(bool on);

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    void on_background_input(const Variant& event);
};
