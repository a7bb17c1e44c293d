// The 2D view into the world: which point sits at the screen centre, how close (zoom, larger is
// closer), and the world rectangle the view may not leave. One camera is current at a time.
#pragma once

#include "engine/scene/node_2d.h"

class Camera2D : public Node2D {
    OBJ_CLASS(Camera2D, Node2D)

public:
    enum AnchorMode {
        ANCHOR_MODE_FIXED_TOP_LEFT,  // the camera's position is the view's top-left corner
        ANCHOR_MODE_DRAG_CENTER,     // the camera's position is the view's centre
    };
    static constexpr int LIMIT_DEFAULT = 10000000;

    // The current camera, or null (the world is then drawn untransformed).
    static Camera2D* get_current();
    // World-to-screen transform of the current camera, identity without one.
    static Transform2D get_canvas_transform_for_world();

    void make_current();
    bool is_current() const { return get_current() == this; }
    bool is_enabled() const { return enabled_; }
    void set_enabled(bool on);

    Vector2 get_zoom() const { return zoom_; }
    void set_zoom(Vector2 z);
    Vector2 get_offset() const { return offset_; }
    void set_offset(Vector2 o) { offset_ = o; }
    AnchorMode get_anchor_mode() const { return anchor_mode_; }
    void set_anchor_mode(AnchorMode m) { anchor_mode_ = m; }
    // Side: 0 left, 1 top, 2 right, 3 bottom (world units).
    int get_limit(int side) const { return limits_[side & 3]; }
    void set_limit(int side, int value) { limits_[side & 3] = value; }

    // The world point at the screen centre, after offset and limits.
    Vector2 get_screen_center_position() const;
    // World to screen and back for this camera.
    Transform2D get_camera_transform() const;
    Vector2 screen_to_world(Vector2 screen_point) const;
    Vector2 world_to_screen(Vector2 world_point) const;
    // The world rectangle the view shows.
    Rect2 get_visible_rect() const;

    void _enter_tree() override;
    void _exit_tree() override;

    static void bind_members(ClassBinder& b);

private:
    bool enabled_ = true;
    Vector2 zoom_{1, 1};
    Vector2 offset_;
    AnchorMode anchor_mode_ = ANCHOR_MODE_DRAG_CENTER;
    int limits_[4] = {-LIMIT_DEFAULT, -LIMIT_DEFAULT, LIMIT_DEFAULT, LIMIT_DEFAULT};
};
