// How a panel, button or field paints its background: a shared record drawn into a rectangle,
// with content margins that keep children and text off its edges. StyleBox itself draws
// nothing (an empty style). Styles are records: content may define them by path.
#pragma once

#include "engine/render/renderer.h"
#include "engine/scene/resource.h"

enum Side { SIDE_LEFT = 0, SIDE_TOP = 1, SIDE_RIGHT = 2, SIDE_BOTTOM = 3 };

class StyleBox : public Resource {
    OBJ_CLASS(StyleBox, Resource)

public:
    // Content margin of one side: the set value, or the style's own default when negative.
    double get_margin(Side side) const;
    void set_content_margin(Side side, double value) { content_margin_[side] = value; }
    double get_content_margin(Side side) const { return content_margin_[side]; }
    void set_content_margin_all(double value);
    // The smallest size that holds the margins.
    Vector2 get_minimum_size() const;
    // The rectangle left for content inside rect.
    Rect2 content_rect(const Rect2& rect) const;

    virtual void draw(Renderer& renderer, const Rect2& rect) const {
        (void)renderer;
        (void)rect;
    }

    static void bind_members(ClassBinder& b);

protected:
    virtual double default_margin(Side side) const {
        (void)side;
        return 0.0;
    }

private:
    double content_margin_[4] = {-1, -1, -1, -1};
};
