/*
 * Shows an eye colour as a round swatch on a toggle tile. The colour is looked up once when the
 * node becomes ready, kept, and painted from there on each draw.
 */
#include "game/onboarding/eye_color_button.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/runtime/figure_skeleton.h"
#include "game/characters/change_skin_panel.h"
#include "game/interface/game_theme.h"
#include "game/simulation/utils/file_utils.h"

REGISTER_CLASS(EyeColorButton);

EyeColorButton::EyeColorButton() {
    set_toggle_mode(true);
    set_theme_type_variation(GameTheme::PICK_TILE);
    set_custom_minimum_size({52, 52});
    set_default_cursor_shape(CURSOR_POINTING_HAND);
}

// Reads the definitions file at each call. Only the main colour of the parsed "eye" attachment is
// used; a failure at any step ends in the grey.
Color EyeColorButton::swatch_of(const String& eye_color_name) {
    const Variant defs = FileUtils::read_json(ChangeSkinPanel::SKIN_DEFINITIONS);
    const Variant skin = defs.is_dict() ? defs.as_dict().get(eye_color_name, Variant()) : Variant();
    String shape;
    Color main, second;
    if (skin.is_dict() && FigureSkeleton::parse_attachment(skin.as_dict().get("eye", "").to_string(), shape, main, second))
        return main;
    return Color(0.5, 0.5, 0.5, 1);
}

// The skin name must be set before this runs, because a later change does not refresh the swatch.
void EyeColorButton::_ready() {
    Button::_ready();
    swatch_ = swatch_of(eye_color_name);
    queue_redraw();
}

void EyeColorButton::_draw(Renderer& renderer) {
    Button::_draw(renderer);
    const Vector2 centre = get_size() / 2.0;
    // The shorter side decides, so the circle fits a tile that is not square: 52 by 52 gives a
    // radius of 15.6 and a rim of 17.6.
    const double radius = std::min(get_size().x, get_size().y) * 0.3;
    // The larger disc goes first, so that 2 units of it remain visible as a rim around the swatch.
    renderer.draw_circle(centre, radius + 2, get_theme_color("panel", GameTheme::PALETTE));
    renderer.draw_circle(centre, radius, swatch_);
    renderer.draw_circle(centre + Vector2(radius * 0.35, -radius * 0.35), radius * 0.25, Color(1, 1, 1, 0.85));
}

void EyeColorButton::_toggled(bool pressed) {
    Button::_toggled(pressed);
    // Switching off stays silent, so listeners hear only of the colour chosen.
    if (pressed) emit_signal("on_color_selected", Array{eye_color_name});
}

void EyeColorButton::bind_members(ClassBinder& b) {
    b.property("eye_color_name", &EyeColorButton::eye_color_name);
    b.signal("on_color_selected");
}
