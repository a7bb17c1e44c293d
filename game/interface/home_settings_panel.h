// The main menu's settings: the music and sound-effect volumes, windowed or full screen, the
// language, and four information pages (credits, terms, privacy, contact) shown in the settings
// info panel. When it starts it applies the saved language and window mode; a left click on
// its background hides it.
#pragma once

#include "engine/core/dictionary.h"
#include "engine/ui/control.h"

class CheckBox;
class SettingsInfoPanel;

class HomeSettingsPanel : public Control {
    OBJ_CLASS(HomeSettingsPanel, Control)

public:
    static constexpr const char* VIDEO_SECTION = "video_settings";
    static constexpr const char* FULLSCREEN_KEY = "fullscreen";
    // The page texts by button name: {"zh": ..., "en": ..., "link": ...}.
    static constexpr const char* PAGES_FILE = "resource/settings/info_pages.json";
    // The locale whose text a page shows when it has none in the current one.
    static constexpr const char* FALLBACK_LOCALE = "en";

    HomeSettingsPanel();

    // Switches and keeps the language ("lang_setting" / "lang") by its index in the list.
    void _on_language_selected(int64_t index);
    // Turning a toggle on switches the window mode; turning one off does nothing. Either way
    // the toggles then show the mode the window really has, which is kept.
    void _on_windowed_toggled(bool on);
    void _on_fullscreen_toggled(bool on);
    // Resumes the game and hides the panel.
    void _on_close_button_pressed();
    // Resumes the game and goes back to the main menu, saving a world that runs.
    void _on_back_home_button_pressed();
    // Shows the page of an information button ("DevelopmentTeamButton", ...).
    void _on_info_button_pressed(const String& button);

    // The page text of a button for a locale: that locale's, else the fallback's, else "".
    String page_content(const String& button, const String& locale) const;
    SettingsInfoPanel* get_info_panel() const;
    CheckBox* get_windowed_toggle() const;
    CheckBox* get_fullscreen_toggle() const;

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // Sets the language list to a locale's row without its signal's effect.
    void show_language(const String& code);
    void set_window_mode(bool fullscreen);
    // Keeps the mode and sets both toggles to it without their signals.
    void show_window_mode(bool fullscreen);
    bool current_window_mode() const;
    void on_background_input(const Variant& event);

    Dictionary pages_;
};
