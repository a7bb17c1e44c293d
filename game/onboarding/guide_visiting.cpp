#include "game/onboarding/guide_visiting.h"

#include "engine/scene/scene_registry.h"
#include "engine/ui/box_container.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/interface/game_theme.h"
#include "game/interface/widget_layout.h"

using widget_layout::part;
using widget_layout::unique;

REGISTER_CLASS(GuideVisiting);

GuideVisiting::GuideVisiting() {
    set_name("GuideVisiting");
    set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* page = part(this, new Panel(), "Page", this);
    page->set_theme_type_variation(GameTheme::DIALOG);
    page->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    auto* column = part(this, new VBoxContainer(), "Column", this);
    column->set_anchors_and_offsets_preset(PRESET_FULL_RECT);
    column->set_offset(SIDE_LEFT, 48);
    column->set_offset(SIDE_TOP, 32);
    column->set_offset(SIDE_RIGHT, -48);
    column->set_offset(SIDE_BOTTOM, -32);
    column->add_theme_constant_override("separation", 16);
    auto* title = part(column, new Label("GUIDE_VISITING_TITLE"), "Title", this);
    title->set_theme_type_variation(GameTheme::TITLE);
    title->set_horizontal_alignment(HORIZONTAL_ALIGNMENT_CENTER);
    auto* pages = part(column, new Control(), "Pages", this, true);
    pages->set_v_size_flags(SIZE_EXPAND_FILL);
    auto* close = part(column, new Button("GUIDE_VISITING_CLOSE"), "CloseButton", this, true);
    close->set_theme_type_variation(GameTheme::ACCENT_BUTTON);
    close->set_custom_minimum_size({240, 50});
    close->set_h_size_flags(SIZE_SHRINK_CENTER);
    close->set_default_cursor_shape(CURSOR_POINTING_HAND);
}

void GuideVisiting::_ready() {
    if (auto* close = unique<Button>(this, "CloseButton"))
        close->connect("pressed", Callable(this, "_on_close_button_pressed"));
}

void GuideVisiting::_on_close_button_pressed() {
    hide();
    emit("closed");
}

void GuideVisiting::bind_members(ClassBinder& b) {
    b.method("_on_close_button_pressed", &GuideVisiting::_on_close_button_pressed);
    b.signal("closed");
}

REGISTER_SCENE(GuideVisiting::SCENE, false, [] { return static_cast<Node*>(new GuideVisiting()); });
