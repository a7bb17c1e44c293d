/*
 * Builds a warning panel in code, registers it as two scenes and shows it on request. Both scenes
 * come from make_warning_panel and differ only in the node's name and the global flag, which
 * _ready reads to publish the panel in MenuManager. show_warning settles the look first, then
 * fills the label and makes the panel visible.
 */
#include "game/interface/warning_panel.h"

#include "engine/scene/resource_loader.h"
#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/panel_container.h"
#include "game/interface/close_owner_parent_button.h"
#include "game/interface/game_theme.h"
#include "game/interface/menu_manager.h"
#include "game/interface/widget_layout.h"
#include "game/simulation/services/logger.h"

using widget_layout::part;

const std::map<int, String>& WarningPanel::style_table() {
    static const std::map<int, String> table{{1, "theme/warning_panel_theme1"}, {2, "theme/warning_panel_theme2"}};
    return table;
}

// Keeps the panel working while the scene tree is paused, so a warning can still be answered then.
WarningPanel::WarningPanel() { set_process_mode(PROCESS_MODE_ALWAYS); }

void WarningPanel::_ready() {
    hide();
    // The flag is read only here, so it must be set before the node enters the tree. MenuManager
    // gets a weak reference and does not keep the panel alive.
    if (register_global)
        if (MenuManager* menu = MenuManager::get()) menu->warning_panel = WeakRef<Node>(this);
}

void WarningPanel::show_warning(const String& warning_text, int theme_id) {
    // A number outside the table, such as the default -1, changes neither the theme nor theme_id_:
    // after a warning with 2, a call without a number still uses theme 2.
    auto it = style_table().find(theme_id);
    if (it != style_table().end()) {
        Ref<Theme> theme = ResourceLoader::load(it->second, "Theme").cast<Theme>();
        if (theme.is_valid()) {
            set_theme(theme);
            // Recorded only once the theme has loaded, so current_theme_id matches the look on
            // screen. After a failed load the warning still appears, in the previous look.
            theme_id_ = theme_id;
        } else {
            Logger::warn("[WarningPanel] theme %s could not be loaded", it->second);
        }
    }
    update_ui(warning_text);
    show();
}

// Changes the text but not the visibility, so an open warning can be reworded in place.
void WarningPanel::update_ui(const String& warning_text) {
    if (auto* label = widget_layout::unique<Label>(this, "warning_label")) label->set_text(warning_text);
}

void WarningPanel::bind_members(ClassBinder& b) {
    b.method("show_warning", &WarningPanel::show_warning);
    b.method("update_ui", &WarningPanel::update_ui);
}

REGISTER_CLASS(WarningPanel);

namespace {

WarningPanel* make_warning_panel(const String& name, bool global) {
    auto* panel = new WarningPanel();
    panel->set_name(name);
    panel->register_global = global;
    panel->set_anchors_and_offsets_preset(Control::PRESET_FULL_RECT);
    // The panel fills the screen and takes the mouse itself, which keeps clicks from the controls
    // beneath; the backdrop and centre made by modal_frame let the mouse pass.
    panel->set_mouse_filter(Control::MOUSE_FILTER_STOP);
    auto* content = widget_layout::modal_frame(panel, "content_panel", panel, true);
    content->set_custom_minimum_size({400, 0});
    auto* column = part(content, new VBoxContainer(), "Column", panel);
    column->add_theme_constant_override("separation", 16);
    // update_ui finds the label by this unique name, so the two strings must stay the same.
    auto* label = part(column, new Label(), "warning_label", panel, true);
    label->set_autowrap_mode(Label::AUTOWRAP_WORD);
    label->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    label->set_custom_minimum_size({352, 0});
    auto* close = part(column, new CloseOwnerParentButton(), "CloseButton", panel);
    close->set_text("CLOSE_BUTTON_TEXT");
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({140, 44});
    close->set_h_size_flags(Control::SIZE_SHRINK_CENTER);
    return panel;
}

}  // namespace

REGISTER_SCENE(WarningPanel::SCENE, false,
               [] { return static_cast<Node*>(make_warning_panel("warning_panel", false)); });
REGISTER_SCENE(WarningPanel::GLOBAL_SCENE, false,
               [] { return static_cast<Node*>(make_warning_panel("global_warning_panel", true)); });
