// A flat style: a filled rectangle with rounded corners, borders and margins that may reach
// outside the control (expand margins, negative ones pull the drawing in). The look of panels,
// buttons, fields and tooltips in the default theme.
#pragma once

#include "engine/ui/style_box.h"

enum Corner { CORNER_TOP_LEFT = 0, CORNER_TOP_RIGHT = 1, CORNER_BOTTOM_RIGHT = 2, CORNER_BOTTOM_LEFT = 3 };

class StyleBoxFlat : public StyleBox {
    OBJ_CLASS(StyleBoxFlat, StyleBox)

public:
    // A box of one colour with rounded corners, an even border and the same content margin on
    // the left and right, and on the top and bottom.
    static Ref<StyleBoxFlat> make_flat(Color bg, int radius, int border, Color border_color, double margin_h,
                                       double margin_v);

    Color bg_color{0.6, 0.6, 0.6, 1.0};
    Color border_color{0.8, 0.8, 0.8, 1.0};
    bool draw_center = true;
    // A soft shadow under the box: shadow_size pixels of fading colour around the drawn
    // rectangle, moved by shadow_offset. No shadow when the size is 0 or the colour clear.
    Color shadow_color{0, 0, 0, 0.6};
    int shadow_size = 0;
    Vector2 shadow_offset;

    void set_corner_radius(Corner corner, int radius) { corner_radius_[corner] = radius < 0 ? 0 : radius; }
    int get_corner_radius(Corner corner) const { return corner_radius_[corner]; }
    void set_corner_radius_all(int radius);
    void set_border_width(Side side, int width) { border_width_[side] = width < 0 ? 0 : width; }
    int get_border_width(Side side) const { return border_width_[side]; }
    void set_border_width_all(int width);
    // Grows (or, negative, shrinks) the drawn rectangle beyond the control's; layout ignores it.
    void set_expand_margin(Side side, double value) { expand_margin_[side] = value; }
    double get_expand_margin(Side side) const { return expand_margin_[side]; }
    void set_expand_margin_all(double value);

    // The rectangle actually painted for a control rectangle.
    Rect2 draw_rect_for(const Rect2& rect) const;
    void draw(Renderer& renderer, const Rect2& rect) const override;
    Ref<StyleBoxFlat> duplicate() const;

    static void bind_members(ClassBinder& b);

protected:
    double default_margin(Side side) const override { return border_width_[side]; }

private:
    void draw_shadow(Renderer& renderer, const Rect2& r, double radius) const;

    int corner_radius_[4] = {0, 0, 0, 0};
    int border_width_[4] = {0, 0, 0, 0};
    double expand_margin_[4] = {0, 0, 0, 0};
};
