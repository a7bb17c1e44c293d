// A flat style box whose four margin settings write its expand margins, so that a theme can give
// a box negative expand margins (drawn smaller than its control).
#pragma once

#include "engine/ui/style_box_flat.h"

class StyleBoxFlatPlus : public StyleBoxFlat {
    OBJ_CLASS(StyleBoxFlatPlus, StyleBoxFlat)

public:
    int get_margin_bottom() const { return margin_bottom_; }
    void set_margin_bottom(int v);
    int get_margin_top() const { return margin_top_; }
    void set_margin_top(int v);
    int get_margin_left() const { return margin_left_; }
    void set_margin_left(int v);
    int get_margin_right() const { return margin_right_; }
    void set_margin_right(int v);

    static void bind_members(ClassBinder& b);

private:
    int margin_bottom_ = 0;
    int margin_top_ = 0;
    int margin_left_ = 0;
    int margin_right_ = 0;
};
