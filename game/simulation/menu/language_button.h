// A button that switches the game's language at once and keeps the choice in the settings file
// ("lang_setting" / "lang"). All language buttons share one group, so one is pressed at a time;
// pressing squashes the button, releasing springs it back.
#pragma once

#include "engine/scene/tween.h"
#include "engine/ui/button.h"

class ButtonGroup;

class LanguageButton : public Button {
    OBJ_CLASS(LanguageButton, Button)

public:
    static constexpr const char* SETTINGS_SECTION = "lang_setting";
    static constexpr const char* SETTINGS_KEY = "lang";

    LanguageButton();
    explicit LanguageButton(int64_t language, const String& caption);

    // A value of Language.
    int64_t language_region = 0;

    // The one group every language button joins.
    static const Ref<ButtonGroup>& shared_group();

    void _ready() override;
    static void bind_members(ClassBinder& b);

private:
    // Pressed exactly while the game's language is this button's.
    void show_locale();
    void on_button_down();
    void on_button_up();

    Ref<Tween> scale_tween_;
};
