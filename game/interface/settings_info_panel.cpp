/*
 * Builds a modal information page in code and reuses it for every text it shows. The constructor
 * creates the frame, title, scrolling content, link and close button; _ready connects the ways to
 * close it and hides it. After that, show_info swaps in the new texts and shows the same controls
 * again.
 */
#include "game/interface/settings_info_panel.h"

#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/gui_input_event.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"
#include "engine/ui/rich_text_label.h"
#include "engine/ui/scroll_container.h"
#include "game/interface/game_theme.h"
#include "game/interface/setting_link_button.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(SettingsInfoPanel);

SettingsInfoPanel::SettingsInfoPanel() {
    set_name("SettingsInfoPanel");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* box = widget_layout::modal_frame(this, "Box", this);
    auto* column = part(box, new VBoxContainer(), "Column", this);
    column->add_theme_constant_override("separation", 12);
    // The trailing true goes to the parts that are later looked up by unique name; those names
    // must match the strings in the getters and in _ready.
    auto* title = part(column, new Label(), "TitleLabel", this, true);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* scroll = part(column, new ScrollContainer(), "Scroll", this);
    scroll->set_custom_minimum_size({640, 380});
    // With sideways scrolling off, the text wraps to the width, while fit_content lets the label
    // grow past the 380 pixel minimum height and be scrolled vertically.
    scroll->set_horizontal_scroll_mode(ScrollContainer::SCROLL_MODE_DISABLED);
    auto* content = part(scroll, new RichTextLabel(), "ContentLabel", this, true);
    content->set_bbcode_enabled(true);
    content->set_fit_content(true);
    content->set_autowrap(true);
    content->set_h_size_flags(SIZE_EXPAND_FILL);
    auto* link = part(column, new SettingLinkButton(), "SettingButton", this, true);
    link->set_h_size_flags(SIZE_SHRINK_CENTER);
    link->hide();
    auto* close = part(column, new Button("SETTING_INFO_CLOSE"), "InfoCloseButton", this, true);
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({240, 48});
    close->set_h_size_flags(SIZE_SHRINK_CENTER);
    close->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

Label* SettingsInfoPanel::get_title_label() const { return unique<Label>(this, "TitleLabel"); }
RichTextLabel* SettingsInfoPanel::get_content_label() const { return unique<RichTextLabel>(this, "ContentLabel"); }
SettingLinkButton* SettingsInfoPanel::get_link_button() const {
    return unique<SettingLinkButton>(this, "SettingButton");
}

void SettingsInfoPanel::_ready() {
    if (auto* close = unique<Button>(this, "InfoCloseButton")) close->connect("pressed", Callable(this, "hide"));
    // Uses a lambda because on_background_input is not registered in bind_members and so can't be
    // connected by name, unlike "hide".
    connect("gui_input", Callable([this](const Array& args) { on_background_input(args.get(0)); }, this));
    hide();
}

void SettingsInfoPanel::show_info(const String& title, const String& content, const String& link_url) {
    if (Label* t = get_title_label()) t->set_text(title);
    if (RichTextLabel* c = get_content_label()) c->set_text(content);
    if (SettingLinkButton* link = get_link_button()) {
        // Hidden first, so that a page without a link doesn't keep the button of the page shown
        // before it.
        link->hide();
        if (!link_url.empty()) link->show_button(link_url);
    }
    show();
}

void SettingsInfoPanel::on_background_input(const Variant& event) {
    const InputEvent* e = GuiInputEvent::from(event);
    if (e && e->is_action_pressed("leftClick")) {
        // Marks the click as handled, so that closing the page doesn't also pass the same click on
        // to what lies behind it.
        accept_event();
        hide();
    }
}

void SettingsInfoPanel::bind_members(ClassBinder& b) { b.method("show_info", &SettingsInfoPanel::show_info); }
