// The view of touch tooltips: a bubble with a title and body placed next to its target, or a
// drawer across the top of the screen. TouchTooltipManager instances it on its own overlay
// layer and drives it; it never decides when to show or hide by itself.
#pragma once

#include "engine/scene/coroutine.h"
#include "engine/scene/tween.h"
#include "engine/ui/label.h"
#include "engine/ui/panel_container.h"

class TouchTooltipPanel : public Control {
    OBJ_CLASS(TouchTooltipPanel, Control)

public:
    static constexpr const char* SCENE = "scene/ui/common/touch_tooltip_panel";
    static constexpr double BUBBLE_MARGIN = 12.0;
    static constexpr double BUBBLE_GAP = 14.0;
    static constexpr double TOP_DRAWER_MARGIN_TOP = 16.0;
    static constexpr double TOP_DRAWER_SIDE_MARGIN = 24.0;
    static constexpr double TOP_DRAWER_MAX_WIDTH = 520.0;
    static constexpr double BUBBLE_SLIDE_TIME = 0.2;

    TouchTooltipPanel();

    // Title and body from the data (a TouchTooltipData or a dictionary with "title" and
    // "body"); a title shows only when it is not empty.
    void apply_data(const Variant& data);
    // Shows the bubble next to the anchor (screen rectangle), at least the anchor's size: above
    // it, or below when there is no room above, kept BUBBLE_MARGIN inside the screen's sides;
    // slides there over 0.2 s. Takes two frames to settle the sizes.
    void show_bubble(const Rect2& anchor_rect, Vector2 viewport_size);
    // Shows the drawer centred at the top: the screen width less the side margins, no wider
    // than preferred_width (when above 0) nor TOP_DRAWER_MAX_WIDTH. Placed a frame later.
    void show_top_drawer(Vector2 viewport_size, double preferred_width = 0.0);
    void hide_all();
    // The bubble when visible, else the drawer when visible, else null.
    Control* get_active_panel() const;

    // Where a bubble of bubble_size goes for an anchor on a screen of viewport_size.
    static Vector2 bubble_position(const Rect2& anchor_rect, Vector2 bubble_size, Vector2 viewport_size);
    // The drawer's width on a screen.
    static double drawer_width(Vector2 viewport_size, double preferred_width);

    PanelContainer* bubble() const;
    PanelContainer* top_drawer() const;

    static void bind_members(ClassBinder& b);

private:
    Task place_bubble(Rect2 anchor_rect, Vector2 viewport_size);
    Task place_drawer(Vector2 viewport_size);
    void stop_placing();

    TaskId placing_ = 0;
    Ref<Tween> slide_;
};
