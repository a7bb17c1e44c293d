/*
 * Chooses the camera the world is seen through and computes its view. One weak reference names the
 * current camera, and a list in tree-entry order supplies a successor when that camera leaves.
 * Position, offset, anchor mode, zoom and limits are reduced to one screen centre point, from
 * which the transform, both point conversions and the visible rectangle are derived, so they agree
 * with each other.
 */
#include "engine/scene/camera_2d.h"

#include <algorithm>

#include "engine/render/renderer.h"

REGISTER_CLASS(Camera2D);

namespace {

WeakRef<Camera2D>& current() {
    static WeakRef<Camera2D> c;
    return c;
}

// Cameras in the tree, in the order they entered.
std::vector<WeakRef<Camera2D>>& in_tree() {
    static std::vector<WeakRef<Camera2D>> v;
    return v;
}

Vector2 screen_size() { return {double(Renderer::LOGICAL_WIDTH), double(Renderer::LOGICAL_HEIGHT)}; }

}  // namespace

void Camera2D::bind_members(ClassBinder& b) {
    b.property("zoom", &Camera2D::get_zoom, &Camera2D::set_zoom, PROPERTY_NONE);
    b.property("offset", &Camera2D::offset_);
    b.property("enabled", &Camera2D::is_enabled, &Camera2D::set_enabled, PROPERTY_NONE);
    const char* names[4] = {"limit_left", "limit_top", "limit_right", "limit_bottom"};
    for (int side = 0; side < 4; ++side)
        b.property(names[side], &Camera2D::get_limit, &Camera2D::set_limit, side, PROPERTY_NONE);
    b.method("make_current", &Camera2D::make_current);
    b.method("is_current", &Camera2D::is_current);
    b.method("get_screen_center_position", &Camera2D::get_screen_center_position);
    b.method("screen_to_world", &Camera2D::screen_to_world);
}

// The reference is checked on each call: a disabled or detached camera counts as none, even while
// it is still referenced.
Camera2D* Camera2D::get_current() {
    Camera2D* c = current().get();
    return c && c->is_inside_tree() && c->enabled_ ? c : nullptr;
}

Transform2D Camera2D::get_canvas_transform_for_world() {
    Camera2D* c = get_current();
    return c ? c->get_camera_transform() : Transform2D();
}

void Camera2D::make_current() { current() = WeakRef<Camera2D>(this); }

void Camera2D::set_enabled(bool on) {
    enabled_ = on;
    if (on && is_inside_tree() && !get_current()) make_current();
}

// Negative values are raised to the minimum too. The view size divides by zoom and screen_to_world
// inverts it, so neither axis may reach zero.
void Camera2D::set_zoom(Vector2 z) {
    // A zero zoom would make the view infinite.
    zoom_ = {std::max(z.x, 1e-4), std::max(z.y, 1e-4)};
}

Vector2 Camera2D::get_screen_center_position() const {
    Vector2 half(screen_size().x * 0.5 / zoom_.x, screen_size().y * 0.5 / zoom_.y);
    Vector2 pos = get_global_position() + offset_;
    Vector2 center = anchor_mode_ == ANCHOR_MODE_DRAG_CENTER ? pos : pos + half;
    // Keeps the view's edges, not just its centre, inside the limits. With half width 320 and
    // limits 0 to 2000 the centre stays within 320 to 1680; with limits 0 to 500 it is fixed at
    // 320. The early return also keeps std::clamp from getting a low bound above its high one,
    // which is undefined.
    auto clamp_axis = [](double c, double h, double lo, double hi) {
        if (hi - lo < 2 * h) return lo + h;  // view wider than the limits: align to the low side
        return std::clamp(c, lo + h, hi - h);
    };
    center.x = clamp_axis(center.x, half.x, limits_[0], limits_[2]);
    center.y = clamp_axis(center.y, half.y, limits_[1], limits_[3]);
    return center;
}

Transform2D Camera2D::get_camera_transform() const {
    Vector2 c = get_screen_center_position();
    Transform2D t = Transform2D::scaling(zoom_);
    // Puts the centre point in the middle of the screen: with zoom 2, centre x 400 and width 1280
    // the origin is 640 - 800 = -160, and 400 * 2 - 160 = 640.
    t.origin = screen_size() * 0.5 - Vector2(c.x * zoom_.x, c.y * zoom_.y);
    return t;
}

Vector2 Camera2D::screen_to_world(Vector2 screen_point) const {
    return get_camera_transform().affine_inverse().xform(screen_point);
}

Vector2 Camera2D::world_to_screen(Vector2 world_point) const { return get_camera_transform().xform(world_point); }

Rect2 Camera2D::get_visible_rect() const {
    Vector2 size(screen_size().x / zoom_.x, screen_size().y / zoom_.y);
    return Rect2(get_screen_center_position() - size * 0.5, size);
}

void Camera2D::_enter_tree() {
    in_tree().push_back(WeakRef<Camera2D>(this));
    if (enabled_ && !get_current()) make_current();
}

void Camera2D::_exit_tree() {
    auto& cams = in_tree();
    // Removes this camera before the search below, so it can't pick itself as successor; expired
    // references go as well.
    cams.erase(std::remove_if(cams.begin(), cams.end(),
                              [this](const WeakRef<Camera2D>& c) { return !c.get() || c.get() == this; }),
               cams.end());
    if (current().get() != this) return;
    current().reset();
    // Another enabled camera takes over, as when this one never existed.
    for (const WeakRef<Camera2D>& c : cams)
        if (Camera2D* cam = c.get(); cam && cam->enabled_ && cam->is_inside_tree()) {
            cam->make_current();
            break;
        }
}
