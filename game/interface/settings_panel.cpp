#include "game/interface/settings_panel.h"

#include "engine/core/translation.h"
#include "engine/render/renderer.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_button.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/menu/language.h"
#include "game/simulation/menu/language_button.h"
#include "game/simulation/services/config_utils.h"

using widget_layout::add;

REGISTER_CLASS(SettingsPanel);

namespace {

// The languages the list offers, as values of Language, with their own names.
const std::pair<Language, const char*> LANGUAGES[] = {{Language::ZH, "中文"}, {Language::EN, "English"}};

}  // namespace

SettingsPanel::SettingsPanel() {
    set_name("SettingsPanel");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* box = widget_layout::modal_frame(this, "Box", nullptr);
    auto* column = add(box, new VBoxContainer(), "Column");
    column->add_theme_constant_override("separation", 16);
    auto* title = add(column, new Label("MENU_SETTINGS"), "Title");
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* row = add(column, new HBoxContainer(), "LanguageRow");
    auto* caption = add(row, new Label("SETTINGS_LANGUAGE"), "Caption");
    caption->set_custom_minimum_size({160, 0});
    caption->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    auto* list = add(row, new OptionButton(), "LanguageList");
    list->set_auto_translate(false);
    list->set_custom_minimum_size({200, 44});
    for (const auto& [language, name] : LANGUAGES) list->add_item(name, int(language));
    auto* fullscreen = add(column, new CheckButton("SETTINGS_FULLSCREEN"), "FullscreenCheck");
    fullscreen->set_custom_minimum_size({0, 44});
    auto* close = add(column, new Button("MENU_CONFIRM"), "CloseButton");
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({360, 48});
}

void SettingsPanel::_ready() {
    const String saved =
        ConfigUtils::get_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, "zh").to_string();
    TranslationServer::get()->set_locale(saved);
    auto* list = get_node_as<OptionButton>("Center/Box/Column/LanguageRow/LanguageList");
    if (list) {
        for (size_t i = 0; i < std::size(LANGUAGES); ++i)
            if (language_code(int64_t(LANGUAGES[i].first)) == saved) list->select(int(i));
        list->connect("item_selected", Callable(this, "_on_language_selected"));
    }
    const bool full = ConfigUtils::get_setting(VIDEO_SECTION, FULLSCREEN_KEY, true).to_bool();
    _on_fullscreen_toggled(full);
    if (auto* check = get_node_as<CheckButton>("Center/Box/Column/FullscreenCheck")) {
        check->set_pressed_no_signal(full);
        check->connect("toggled", Callable(this, "_on_fullscreen_toggled"));
    }
    if (auto* close = get_node_as<Button>("Center/Box/Column/CloseButton"))
        close->connect("pressed", Callable(this, "hide"));
    connect("gui_input", Callable([this](const Array& args) { on_background_input(args.get(0)); }, this));
    hide();
}

void SettingsPanel::_on_language_selected(int64_t index) {
    if (index < 0 || size_t(index) >= std::size(LANGUAGES)) return;
    const String code = language_code(int64_t(LANGUAGES[size_t(index)].first));
    TranslationServer::get()->set_locale(code);
    ConfigUtils::set_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, code);
}

void SettingsPanel::_on_fullscreen_toggled(bool on) {
    if (Renderer* r = Renderer::get_active()) r->set_fullscreen(on);
    ConfigUtils::set_setting(VIDEO_SECTION, FULLSCREEN_KEY, on);
}

void SettingsPanel::on_background_input(const Variant& event) {
    const InputEvent* e = GuiInputEvent::from(event);
    if (e && e->is_mouse_button() && e->button_index == MOUSE_BUTTON_LEFT && e->pressed) hide();
}

void SettingsPanel::bind_members(ClassBinder& b) {
    b.method("_on_language_selected", &SettingsPanel::_on_language_selected);
    b.method("_on_fullscreen_toggled", &SettingsPanel::_on_fullscreen_toggled);
}
