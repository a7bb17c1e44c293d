/*
 * Picks a picture for the button's state, fits it to the button by stretch_mode and draws it, with
 * the focus picture on top while focused. A state without its own picture uses the normal one
 * tinted by a theme colour. If that is not set either, nothing is drawn for the state.
 */
#include "engine/ui/texture_button.h"

#include <algorithm>
#include <cmath>

REGISTER_CLASS(TextureButton);

Vector2 TextureButton::_get_minimum_size() const {
    if (ignore_texture_size) return {};
    // The first picture present, in this order, sets the size; a disabled or focus picture has no
    // say.
    for (const Ref<Texture>* t : {&texture_normal, &texture_pressed, &texture_hover})
        if (t->is_valid()) return (*t)->get_size();
    return {};
}

void TextureButton::_draw(Renderer& renderer) {
    Ref<Texture> tex;
    switch (get_draw_mode()) {
        case DRAW_PRESSED:
        case DRAW_HOVER_PRESSED:
            // Hovered while pressed falls back to the hover picture, which is then drawn untinted;
            // plain pressed goes on to the tinted normal one.
            tex = texture_pressed.is_valid() ? texture_pressed
                                             : (get_draw_mode() == DRAW_HOVER_PRESSED ? texture_hover : Ref<Texture>());
            break;
        case DRAW_HOVER:
            tex = texture_hover;
            break;
        case DRAW_DISABLED:
            tex = texture_disabled;
            break;
        default:
            break;
    }
    // A state without a picture of its own tints the normal one with the theme's colour.
    Color mod(1, 1, 1, 1);
    if (tex.is_null()) {
        tex = texture_normal;
        switch (get_draw_mode()) {
            case DRAW_PRESSED:
            case DRAW_HOVER_PRESSED:
                mod = get_theme_color("pressed_modulate");
                break;
            case DRAW_HOVER:
                mod = get_theme_color("hover_modulate");
                break;
            case DRAW_DISABLED:
                mod = get_theme_color("disabled_modulate");
                break;
            default:
                break;
        }
    }
    Vector2 size = get_size();
    // Used for both pictures, so the focus picture gets the same tint and fit.
    auto draw = [&](const Ref<Texture>& t) {
        if (t.is_null()) return;
        Vector2 ts = t->get_size();
        Rect2 dest(Vector2(), size);
        switch (stretch_mode) {
            case STRETCH_KEEP:
                dest = Rect2(Vector2(), ts);
                break;
            case STRETCH_KEEP_CENTERED:
                dest = Rect2((size - ts) / 2, ts);
                break;
            case STRETCH_KEEP_ASPECT:
            case STRETCH_KEEP_ASPECT_CENTERED: {
                // The smaller ratio keeps the whole picture inside: 100 by 100 in a button of 200
                // by 50 gives 0.5, so 50 by 50. The lower limit of 1 avoids dividing by zero.
                double s = std::min(size.x / std::max(ts.x, 1.0), size.y / std::max(ts.y, 1.0));
                Vector2 ds = ts * s;
                dest = Rect2(stretch_mode == STRETCH_KEEP_ASPECT_CENTERED ? (size - ds) / 2 : Vector2(), ds);
                break;
            }
            default:
                break;
        }
        renderer.draw_texture_rect(t, dest, mod, flip_h, flip_v);
    };
    draw(tex);
    if (has_focus()) draw(texture_focused);
}

void TextureButton::bind_members(ClassBinder& b) {
    b.property("texture_normal", &TextureButton::texture_normal);
    b.property("texture_pressed", &TextureButton::texture_pressed);
    b.property("texture_hover", &TextureButton::texture_hover);
    b.property("texture_disabled", &TextureButton::texture_disabled);
    b.property("ignore_texture_size", &TextureButton::ignore_texture_size);
}
