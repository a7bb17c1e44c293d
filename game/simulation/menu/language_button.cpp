/*
 * Shows one language as a toggle button and switches the whole game to it when released. The
 * release sets the locale, whose change signal makes each ready language button compare its own
 * code with the new one, so the pressed look follows the locale and not the click alone. The
 * choice is then stored under the key the main menu reads when it opens.
 */
#include "game/simulation/menu/language_button.h"

#include "engine/core/translation.h"
#include "engine/ui/button_group.h"
#include "game/simulation/menu/language.h"
#include "game/simulation/services/config_utils.h"

REGISTER_CLASS(LanguageButton);

// Toggle mode lets the button of the current language stay pressed.
LanguageButton::LanguageButton() { set_toggle_mode(true); }

// Delegates to the default constructor so that toggle mode is set here too.
LanguageButton::LanguageButton(int64_t language, const String& caption) : LanguageButton() {
    language_region = language;
    set_text(caption);
    set_auto_translate(false);  // a language's own name
}

const Ref<ButtonGroup>& LanguageButton::shared_group() {
    // Created on the first call and held by this static reference, so the group outlives the
    // buttons of any one menu.
    static const Ref<ButtonGroup> group = Ref<ButtonGroup>::make();
    return group;
}

void LanguageButton::_ready() {
    // The pivot is the middle of the bottom edge, so scaling squashes the button down onto its
    // base. A button of 100 by 44 gets (50, 44); the handler below recomputes it for each new
    // size.
    set_pivot_offset({get_size().x / 2, get_size().y});
    connect("resized", Callable([this](const Array&) { set_pivot_offset({get_size().x / 2, get_size().y}); }, this));
    set_button_group(shared_group());
    show_locale();
    // The settings panel's list switches the language too; the pressed button follows it.
    TranslationServer::get()->connect("locale_changed", Callable(this, "show_locale"));
    connect("button_down", Callable(this, "on_button_down"));
    connect("button_up", Callable(this, "on_button_up"));
}

void LanguageButton::show_locale() {
    // Set without a signal, because this only mirrors the locale and is not a press by the player.
    set_pressed_no_signal(TranslationServer::get()->get_locale() == language_code(language_region));
}

void LanguageButton::on_button_down() {
    // A spring-back still running would keep writing the scale and undo the squash.
    if (scale_tween_.is_valid()) scale_tween_->kill();
    set_scale({0.9, 0.7});
}

void LanguageButton::on_button_up() {
    if (scale_tween_.is_valid()) scale_tween_->kill();
    scale_tween_ = create_tween(this);
    scale_tween_->tween_property(this, "scale", Vector2(1, 1), 0.25)
        .set_trans(Tween::TRANS_QUAD)
        .set_ease(Tween::EASE_OUT);
    // A language out of range yields "zh" here as well as in show_locale.
    const String code = language_code(language_region);
    TranslationServer::get()->set_locale(code);
    ConfigUtils::set_setting(SETTINGS_SECTION, SETTINGS_KEY, code);
}

void LanguageButton::bind_members(ClassBinder& b) {
    b.property("language_region", &LanguageButton::language_region);
    b.method("on_button_down", &LanguageButton::on_button_down);
    b.method("on_button_up", &LanguageButton::on_button_up);
    b.method("show_locale", &LanguageButton::show_locale);
}
