// A style record that names a style box of the default theme instead of holding colours of its
// own: content can give a panel a style by path while the look stays in the one theme. It draws
// the theme's style "style_name" of type "theme_type", or that type's "panel" when the theme has
// no such style, or nothing.
#pragma once

#include "engine/ui/style_box.h"

class ThemeStyleBox : public StyleBox {
    OBJ_CLASS(ThemeStyleBox, StyleBox)

public:
    String theme_type;
    String style_name;

    // The theme's style this record stands for, or null.
    Ref<StyleBox> resolve() const;

    void draw(Renderer& renderer, const Rect2& rect) const override;

    static void bind_members(ClassBinder& b);

protected:
    double default_margin(Side side) const override;
};
