/*
 * Builds the settings box in the constructor, then loads and wires it in _ready(). The constructor
 * gives controls unique names and the other methods look them up by those names, so a part renamed
 * in one place must be renamed in the other. A change runs from a control's signal to a handler,
 * which applies it to the renderer or the translation server and stores it through ConfigUtils.
 * Where the code itself sets a toggle or the language list, the handlers do not run again. Page
 * texts are read from a JSON file once and picked by button name and locale.
 */
#include "game/interface/home_settings_panel.h"

#include "engine/core/translation.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/grid_container.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/option_button.h"
#include "engine/ui/panel_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/settings_info_panel.h"
#include "game/interface/settings_panel.h"
#include "game/interface/volume_rows.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/menu/language.h"
#include "game/simulation/menu/language_button.h"
#include "game/simulation/services/config_utils.h"
#include "game/simulation/services/logger.h"
#include "game/simulation/utils/file_utils.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(HomeSettingsPanel);

namespace {


// The information buttons with the titles of their pages.
const std::pair<const char*, const char*> INFO_BUTTONS[] = {
    {"DevelopmentTeamButton", "DEVELOPMENT_TEAM_BUTTON"},
    {"UserAgreementButton", "USER_AGREEMENT_BUTTON"},
    {"PrivacyPolicyButton", "PRIVACY_POLICY_BUTTON"},
    {"ContactUsButton", "CONTACT_US_BUTTON"},
};
// The one page with a link.
constexpr const char* CONTACT_BUTTON = "ContactUsButton";

}  // namespace

HomeSettingsPanel::HomeSettingsPanel() {
    set_name("HomeSettingsPanel");
    // Keeps the panel working while the tree is paused; without it the two buttons that end the
    // pause could not be pressed during one.
    set_process_mode(PROCESS_MODE_ALWAYS);
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* box = widget_layout::modal_frame(this, "Box", this);
    auto* column = part(box, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 14);
    auto* title = part(column, new Label("MENU_SETTINGS"), "Title", this);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    volume_rows::build(column, this);

    auto* mode = part(column, new HBoxContainer(), "WindowModeRow", this);
    mode->add_theme_constant_override("separation", 12);
    auto* mode_caption = part(mode, new Label("SETTING_WINDOW_MODE"), "Caption", this);
    mode_caption->set_custom_minimum_size({150, 0});
    mode_caption->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    for (auto [name, caption] : {std::pair{"WindowedToggle", "SETTING_WINDOWED"},
                                 std::pair{"FullscreenToggle", "SETTINGS_FULLSCREEN"}}) {
        // The last argument makes the name unique under this panel, which the unique<>() lookups
        // need. The captions and rows around it go without, as nothing here looks them up.
        auto* toggle = part(mode, new CheckBox(caption), name, this, true);
        toggle->set_custom_minimum_size({0, 40});
    }

    auto* row = part(column, new HBoxContainer(), "LanguageRow", this);
    row->add_theme_constant_override("separation", 12);
    auto* caption = part(row, new Label("SETTINGS_LANGUAGE"), "Caption", this);
    caption->set_custom_minimum_size({150, 0});
    caption->set_vertical_alignment(VERTICAL_ALIGNMENT_CENTER);
    auto* list = part(row, new OptionButton(), "LanguageList", this, true);
    // The entries are language names from a table, not translation keys, so they must stay the
    // same in each locale.
    list->set_auto_translate(false);
    list->set_custom_minimum_size({200, 44});
    // Rows are added in table order, so row i is LANGUAGE_NAMES[i]. show_language() and
    // _on_language_selected() both count on that and use the index, not the item id given here.
    for (const auto& [language, name] : LANGUAGE_NAMES) list->add_item(name, int(language));

    auto* info = part(column, new GridContainer(), "InfoButtons", this);
    info->set_columns(2);
    info->add_theme_constant_override("h_separation", 10);
    info->add_theme_constant_override("v_separation", 10);
    for (const auto& [name, key] : INFO_BUTTONS) {
        auto* b = part(info, new Button(key), name, this, true);
        b->set_custom_minimum_size({230, 46});
        b->set_h_size_flags(SIZE_EXPAND_FILL);
        b->set_default_cursor_shape(CURSOR_POINTING_HAND);
    }

    auto* actions = part(column, new HBoxContainer(), "ActionRow", this);
    actions->add_theme_constant_override("separation", 10);
    auto* back = part(actions, new Button("SETTING_BACK_HOME"), "BackHomeButton", this, true);
    back->set_custom_minimum_size({230, 48});
    back->set_h_size_flags(SIZE_EXPAND_FILL);
    back->set_default_cursor_shape(CURSOR_POINTING_HAND);
    auto* close = part(actions, new Button("MENU_CONFIRM"), "CloseButton", this, true);
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({230, 48});
    close->set_h_size_flags(SIZE_EXPAND_FILL);
    close->set_default_cursor_shape(CURSOR_POINTING_HAND);

    // Added to the panel itself after the box, so the information page draws over the settings.
    part(this, new SettingsInfoPanel(), "SettingsInfoPanel", this, true);
}

SettingsInfoPanel* HomeSettingsPanel::get_info_panel() const {
    return unique<SettingsInfoPanel>(this, "SettingsInfoPanel");
}
CheckBox* HomeSettingsPanel::get_windowed_toggle() const { return unique<CheckBox>(this, "WindowedToggle"); }
CheckBox* HomeSettingsPanel::get_fullscreen_toggle() const { return unique<CheckBox>(this, "FullscreenToggle"); }

void HomeSettingsPanel::_ready() {
    // The saved values are applied before the toggles and the list are connected, and hide() comes
    // last, so the panel starts closed with its controls already showing the current state.
    volume_rows::start(this);
    // The saved window mode (full screen when none is kept yet).
    set_window_mode(ConfigUtils::get_flag(VIDEO_SECTION, FULLSCREEN_KEY, true));
    if (CheckBox* windowed = get_windowed_toggle())
        windowed->connect("toggled", Callable(this, "_on_windowed_toggled"));
    if (CheckBox* full = get_fullscreen_toggle()) full->connect("toggled", Callable(this, "_on_fullscreen_toggled"));

    const String saved =
        ConfigUtils::get_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, "zh").to_string();
    // With no saved language the locale becomes "zh". This sets the language at start-up, whether
    // or not the panel is ever opened.
    TranslationServer::get()->set_locale(saved);
    show_language(saved);
    if (auto* list = unique<OptionButton>(this, "LanguageList"))
        list->connect("item_selected", Callable(this, "_on_language_selected"));
    // The main menu's own language buttons may have switched it while the panel was closed.
    connect("visibility_changed", Callable([this](const Array&) {
        // The signal fires on hiding as well, so the check limits the refresh to the moment the
        // panel is shown.
        if (is_visible()) show_language(TranslationServer::get()->get_locale());
    }, this));

    const Variant pages = FileUtils::read_json(PAGES_FILE);
    // On any other result pages_ stays empty and the buttons still work: page_content() then gives
    // an empty text.
    if (pages.get_type() == Variant::DICTIONARY)
        pages_ = pages.as_dict();
    else
        Logger::error("[HomeSettingsPanel] %s: not a JSON object of pages", PAGES_FILE);
    for (const auto& [name, key] : INFO_BUTTONS)
        if (auto* b = unique<Button>(this, name)) {
            // The closure keeps its own String of the name, so it does not depend on the loop
            // variable after this pass.
            const String button = name;
            b->connect("pressed", Callable([this, button](const Array&) { _on_info_button_pressed(button); }, this));
        }
    if (auto* close = unique<Button>(this, "CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_button_pressed"));
    if (auto* back = unique<Button>(this, "BackHomeButton"))
        back->connect("pressed", Callable(this, "_on_back_home_button_pressed"));
    connect("gui_input", Callable([this](const Array& args) { on_background_input(args.get(0)); }, this));
    hide();
}

// A code that matches no row leaves the selection as it was.
void HomeSettingsPanel::show_language(const String& code) {
    auto* list = unique<OptionButton>(this, "LanguageList");
    if (!list) return;
    for (size_t i = 0; i < std::size(LANGUAGE_NAMES); ++i)
        if (language_code(int64_t(LANGUAGE_NAMES[i].first)) == code) list->select(int(i));
}

void HomeSettingsPanel::_on_language_selected(int64_t index) {
    // Guards the table access below against an index outside it, such as -1 for no selection.
    if (index < 0 || size_t(index) >= std::size(LANGUAGE_NAMES)) return;
    const String code = language_code(int64_t(LANGUAGE_NAMES[size_t(index)].first));
    TranslationServer::get()->set_locale(code);
    ConfigUtils::set_setting(LanguageButton::SETTINGS_SECTION, LanguageButton::SETTINGS_KEY, code);
}

// Asks the renderer for the mode and then reads back what it really has. If full screen is
// requested but the renderer stays windowed, false is what gets shown and saved. Without an active
// renderer the requested value is taken as it is.
void HomeSettingsPanel::set_window_mode(bool fullscreen) {
    Renderer* r = Renderer::get_active();
    if (r) r->set_fullscreen(fullscreen);
    show_window_mode(r ? r->is_fullscreen() : fullscreen);
}

// The single place that writes the window mode to the settings, so the stored value and the two
// toggles cannot drift apart. The toggles always end up opposite to each other.
void HomeSettingsPanel::show_window_mode(bool fullscreen) {
    ConfigUtils::set_setting(VIDEO_SECTION, FULLSCREEN_KEY, fullscreen);
    // A plain set_pressed() would emit toggled and lead back into the handlers that called this
    // method.
    if (CheckBox* windowed = get_windowed_toggle()) windowed->set_pressed_no_signal(!fullscreen);
    if (CheckBox* full = get_fullscreen_toggle()) full->set_pressed_no_signal(fullscreen);
}

// The renderer's state wins over the saved flag, which serves only while no renderer is active.
bool HomeSettingsPanel::current_window_mode() const {
    if (Renderer* r = Renderer::get_active()) return r->is_fullscreen();
    return ConfigUtils::get_flag(VIDEO_SECTION, FULLSCREEN_KEY, true);
}

// The two toggles act as a pair of radio buttons. Clicking Windowed while already windowed arrives
// here with on = false; current_window_mode() gives false, and show_window_mode(false) presses the
// toggle again, so one of the two stays on.
void HomeSettingsPanel::_on_windowed_toggled(bool on) {
    if (on)
        set_window_mode(false);
    else
        show_window_mode(current_window_mode());
}

void HomeSettingsPanel::_on_fullscreen_toggled(bool on) {
    if (on)
        set_window_mode(true);
    else
        show_window_mode(current_window_mode());
}

void HomeSettingsPanel::_on_close_button_pressed() {
    if (SceneTree* tree = get_tree()) tree->set_paused(false);
    hide();
}

void HomeSettingsPanel::_on_back_home_button_pressed() {
    SceneTree* tree = get_tree();
    // The pause is lifted before leaving, so the main menu does not start in a paused tree.
    if (tree) tree->set_paused(false);
    SettingsPanel::return_to_main_menu(tree);
}

// An entry that exists for the locale wins even when its text is empty; the fallback is for a
// missing key. With {"en": "Hi"} and locale "zh" the result is "Hi".
String HomeSettingsPanel::page_content(const String& button, const String& locale) const {
    const Dictionary page = pages_.get(button, Dictionary()).as_dict();
    if (page.has(locale)) return page.get(locale, "").to_string();
    return page.get(FALLBACK_LOCALE, "").to_string();
}

// Collects title, text and link, then hands them to the information panel. The locale is read at
// the press, so a language switched just before is already used.
void HomeSettingsPanel::_on_info_button_pressed(const String& button) {
    SettingsInfoPanel* info = get_info_panel();
    if (!info) return;
    String title;
    // The title key is found by comparing names; a name outside INFO_BUTTONS leaves the title
    // empty.
    for (const auto& [name, key] : INFO_BUTTONS)
        if (button == name) title = tr(key);
    // A "link" entry under another button in the JSON file is ignored, since those pages get an
    // empty link.
    const String link = button == CONTACT_BUTTON ? pages_.get(button, Dictionary()).as_dict().get("link", "").to_string()
                                                 : String();
    info->show_info(title, page_content(button, TranslationServer::get()->get_locale()), link);
}

// Receives the input that reaches the panel's own surface. Events that GuiInputEvent::from()
// cannot turn into an input event give null and are passed over.
void HomeSettingsPanel::on_background_input(const Variant& event) {
    const InputEvent* e = GuiInputEvent::from(event);
    if (e && e->is_action_pressed("leftClick")) {
        // Marks the click as handled, so it does not also act on what lies behind the panel as it
        // closes.
        accept_event();
        hide();
    }
}

// Callables made from a method name, as in _ready(), need that name bound here; a new handler
// connected that way must be added.
void HomeSettingsPanel::bind_members(ClassBinder& b) {
    b.method("_on_language_selected", &HomeSettingsPanel::_on_language_selected);
    b.method("_on_windowed_toggled", &HomeSettingsPanel::_on_windowed_toggled);
    b.method("_on_fullscreen_toggled", &HomeSettingsPanel::_on_fullscreen_toggled);
    b.method("_on_close_button_pressed", &HomeSettingsPanel::_on_close_button_pressed);
    b.method("_on_back_home_button_pressed", &HomeSettingsPanel::_on_back_home_button_pressed);
    b.method("_on_info_button_pressed", &HomeSettingsPanel::_on_info_button_pressed);
}
