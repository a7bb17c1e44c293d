// The city map's pan and zoom: one finger drags the map, two fingers pinch it, the mouse wheel
// steps the zoom; the offset stays within the pan bounds widened by the zoom's overhang. It
// moves and scales its `map_content` and announces "map_moved" (offset, zoom) on every change.
#pragma once

#include "engine/core/weak_ref.h"
#include "engine/input/pinch_gesture.h"
#include "engine/scene/tween.h"
#include "engine/ui/control.h"

class Node2D;

class MapController : public Control {
    OBJ_CLASS(MapController, Control)

public:
    static constexpr const char* MAP_MOVED = "map_moved";

    // The control moved and scaled; without it all input is ignored.
    WeakRef<Control> map_content;
    double zoom_speed = 0.1;
    double min_zoom = 1.0;
    double max_zoom = 2.0;
    double pan_speed = 1.0;
    bool can_pan = true;
    bool can_zoom = true;
    // Markers whose positions replace min_pan and max_pan at start, when set.
    WeakRef<Node2D> min_pan_point;
    WeakRef<Node2D> max_pan_point;
    Vector2 min_pan;
    Vector2 max_pan;

    double get_zoom() const { return zoom_; }
    Vector2 get_offset_() const { return offset_; }
    // Zoom 1, offset (0, 0), applied.
    void reset_map();
    // Eases the offset (or the zoom, limited to the zoom range) to a target; every step is
    // limited and applied.
    void move_to(Vector2 target, double duration = 0.5);
    void zoom_to(double target, double duration = 0.3);

    // The offset held within the bounds for a zoom.
    Vector2 clamped_offset(Vector2 offset, double zoom) const;

    void _ready() override;
    void _gui_input(const InputEvent& event) override;
    static void bind_members(ClassBinder& b);

private:
    void set_zoom_value(double zoom);
    void set_offset_value(Vector2 offset);
    void clamp_and_apply();
    void apply();

    PinchGesture pinch_;
    double zoom_ = 1.0;
    Vector2 offset_;
    Vector2 viewport_size_{1280, 720};
    bool ready_ = false;
    Ref<Tween> glide_;
};
