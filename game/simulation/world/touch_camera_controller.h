// The home camera of the house: one finger (or the mouse) drags the view, two fingers pinch
// the zoom, the zoom actions (wheel, +/-) step it, all within a pan region and zoom limits.
// Panning moves the camera's offset, not its position. It is the main camera of ZoomManager.
#pragma once

#include "engine/input/pinch_gesture.h"
#include "engine/scene/camera_2d.h"
#include "engine/scene/tween.h"

class TouchCameraController : public Camera2D {
    OBJ_CLASS(TouchCameraController, Camera2D)

public:
    double zoom_speed = 0.02;  // zoom change per input event while a zoom action is held
    double pan_speed = 1.0;    // pan factor for one-finger drags
    bool can_pan = false;
    bool can_zoom = false;
    // Corners of the pan region in world coordinates; replaced at start by the global
    // positions of the children "min_pan_point" and "max_pan_point" when they exist.
    Vector2 min_pan{-400, -300};
    Vector2 max_pan{400, 300};
    Vector2 min_zoom{0.1, 0.1};
    Vector2 max_zoom{10, 10};
    // The room-view threshold handed to ZoomManager.
    double zoom_thres = 0.7;

    // The viewport's size, taken at start.
    Vector2 view_size{1280, 720};

    // Handles one input event: touches, drags and the zoom actions. Ignored (and every touch
    // point forgotten) while furniture is being placed.
    void consume_input_event(const InputEvent& event);
    // Glides to a world position at the largest zoom in 0.5 s.
    void move_cam_to(Vector2 pos);
    // Keep zoom and offset within limits.
    void clamp_zoom();
    void clamp_offset();
    // The offset clamped for a zoom: the visible rectangle stays inside the pan region; on an
    // axis where the view is larger than the region, the region's centre.
    Vector2 clamped_offset(Vector2 offset, Vector2 zoom) const;

    int get_touch_count() const { return pinch_.count(); }

    void _ready() override;
    void _unhandled_input(const InputEvent& event) override;

    static void bind_members(ClassBinder& b);

private:
    // Decoration mode with a piece on the pointer: the view holds still.
    static bool piece_on_pointer();

    PinchGesture pinch_;
    Ref<Tween> glide_;
};
