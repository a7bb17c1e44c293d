/*
 * Forwards drawing and margins to a style box looked up in the default theme on each call, so a
 * newly installed theme takes effect without touching this record.
 */
#include "engine/ui/theme_style_box.h"

#include "engine/ui/theme.h"

REGISTER_CLASS(ThemeStyleBox);

Ref<StyleBox> ThemeStyleBox::resolve() const {
    const Ref<Theme> theme = Theme::get_default();
    if (theme.is_null()) return {};
    if (const Ref<StyleBox>* s = theme->find_stylebox(style_name, theme_type)) return *s;
    if (const Ref<StyleBox>* s = theme->find_stylebox("panel", theme_type)) return *s;
    return {};
}

void ThemeStyleBox::draw(Renderer& renderer, const Rect2& rect) const {
    // A theme style that names this record would recurse; such a theme draws nothing here.
    if (Ref<StyleBox> s = resolve(); s.is_valid() && s.ptr() != this) s->draw(renderer, rect);
}

// Gives 0 when nothing resolves or when the theme names this very record, matching draw, which
// then paints nothing.
double ThemeStyleBox::default_margin(Side side) const {
    Ref<StyleBox> s = resolve();
    return s.is_valid() && s.ptr() != this ? s->get_margin(side) : 0.0;
}

void ThemeStyleBox::bind_members(ClassBinder& b) {
    b.property("theme_type", &ThemeStyleBox::theme_type);
    b.property("style_name", &ThemeStyleBox::style_name);
}
