/*
 * Each margin setter stores its value for the getter and passes it on to the expand margin of the
 * same side, so the four sides stay independent. The value goes through as given, sign included,
 * with no clamping here.
 */
#include "game/interface/item_grid/style_box_flat_plus.h"

void StyleBoxFlatPlus::set_margin_bottom(int v) {
    margin_bottom_ = v;
    set_expand_margin(SIDE_BOTTOM, v);
}

void StyleBoxFlatPlus::set_margin_top(int v) {
    margin_top_ = v;
    set_expand_margin(SIDE_TOP, v);
}

void StyleBoxFlatPlus::set_margin_left(int v) {
    margin_left_ = v;
    set_expand_margin(SIDE_LEFT, v);
}

void StyleBoxFlatPlus::set_margin_right(int v) {
    margin_right_ = v;
    set_expand_margin(SIDE_RIGHT, v);
}

// The editor groups the four as "NEGATIVE Expand Margins".
void StyleBoxFlatPlus::bind_members(ClassBinder& b) {
    // Binding the setters, not the fields, makes a value set through the property reach the expand
    // margin too.
    b.property("margin_bottom", &StyleBoxFlatPlus::get_margin_bottom, &StyleBoxFlatPlus::set_margin_bottom);
    b.property("margin_top", &StyleBoxFlatPlus::get_margin_top, &StyleBoxFlatPlus::set_margin_top);
    b.property("margin_left", &StyleBoxFlatPlus::get_margin_left, &StyleBoxFlatPlus::set_margin_left);
    b.property("margin_right", &StyleBoxFlatPlus::get_margin_right, &StyleBoxFlatPlus::set_margin_right);
}

REGISTER_CLASS(StyleBoxFlatPlus);
