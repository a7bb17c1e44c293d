/*
 * Turns touch, drag and wheel input into a zoom and an offset for the map. Input and glides change
 * zoom_ or offset_ first and then go through clamp_and_apply, which limits the offset for the
 * current zoom, places the content and announces the move; reset_map applies its values without
 * that limit. Input has no effect until _ready has found a content control.
 */
#include "game/houses/ui_map/map_controller.h"

#include <algorithm>

#include "engine/scene/node_2d.h"
#include "game/simulation/services/logger.h"

REGISTER_CLASS(MapController);

void MapController::_ready() {
    viewport_size_ = get_viewport_rect().size;
    Control* content = map_content.get();
    if (!content) {
        Logger::error("MapController: map_content 未设置，请在编辑器中指定目标容器节点");
        return;
    }
    // Scaling about the centre makes the content overhang equally on opposite sides, which
    // clamped_offset counts on.
    content->set_pivot_offset(content->get_size() * 0.5);
    if (Node2D* lo = min_pan_point.get()) min_pan = lo->get_position();
    if (Node2D* hi = max_pan_point.get()) max_pan = hi->get_position();
    ready_ = true;
}

void MapController::_gui_input(const InputEvent& event) {
    if (!ready_ || !map_content.get()) return;
    if (event.is_touch()) {
        // The current zoom goes in with each touch; the zoom read back while dragging replaces the
        // old one and is not a factor on it.
        pinch_.touch(event, Vector2(zoom_, zoom_));
    } else if (event.is_drag()) {
        pinch_.drag(event);
        if (pinch_.count() == 1 && can_pan) {
            offset_ += event.relative * pan_speed;
        } else if (pinch_.count() == 2 && can_zoom) {
            if (std::optional<Vector2> zoom = pinch_.zoom()) zoom_ = std::clamp(zoom->x, min_zoom, max_zoom);
        }
        clamp_and_apply();
        accept_event();
    } else if (event.is_mouse_button() && event.pressed &&
               (event.button_index == MOUSE_BUTTON_WHEEL_UP || event.button_index == MOUSE_BUTTON_WHEEL_DOWN)) {
        if (can_zoom)
            zoom_ = std::clamp(zoom_ + (event.button_index == MOUSE_BUTTON_WHEEL_UP ? zoom_speed : -zoom_speed),
                               min_zoom, max_zoom);
        // Zooming out narrows the bounds, so the offset must be limited again after the zoom has
        // changed.
        clamp_and_apply();
        accept_event();
    }
}

// Half of the size gained by scaling may be panned past each bound. For content 1280 wide at zoom
// 1.5 that is 320, so with both pan bounds at 0 x runs from -320 to 320; at zoom 1 it is held at
// 0. std::clamp needs its lower limit not above the upper, so keep min_pan at or below max_pan.
Vector2 MapController::clamped_offset(Vector2 offset, double zoom) const {
    const Control* content = map_content.get();
    const Vector2 size = content ? content->get_size() : viewport_size_;
    const Vector2 overhang = size * ((zoom - 1.0) / 2.0);
    return {std::clamp(offset.x, min_pan.x - overhang.x, max_pan.x + overhang.x),
            std::clamp(offset.y, min_pan.y - overhang.y, max_pan.y + overhang.y)};
}

void MapController::clamp_and_apply() {
    offset_ = clamped_offset(offset_, zoom_);
    apply();
}

void MapController::apply() {
    if (Control* content = map_content.get()) {
        content->set_scale({zoom_, zoom_});
        content->set_position(offset_);
    }
    emit(MAP_MOVED, offset_, zoom_);
}

void MapController::reset_map() {
    zoom_ = 1.0;
    offset_ = {};
    apply();
}

void MapController::set_zoom_value(double zoom) {
    zoom_ = zoom;
    clamp_and_apply();
}

void MapController::set_offset_value(Vector2 offset) {
    offset_ = offset;
    clamp_and_apply();
}

// Both glides share glide_, so starting either one stops the other where it is. A target outside
// the bounds simply ends at the edge.
void MapController::move_to(Vector2 target, double duration) {
    if (glide_) glide_->kill();
    glide_ = create_tween(this);
    glide_->tween_method(Callable([this](const Array& a) { set_offset_value(a[0].as_vector2()); }, this), offset_,
                         target, duration)
        .set_ease(Tween::EASE_OUT);
}

void MapController::zoom_to(double target, double duration) {
    if (glide_) glide_->kill();
    glide_ = create_tween(this);
    // The target is limited here because set_zoom_value takes any zoom as given.
    glide_->tween_method(Callable([this](const Array& a) { set_zoom_value(a[0].to_float()); }, this), zoom_,
                         std::clamp(target, min_zoom, max_zoom), duration)
        .set_ease(Tween::EASE_OUT);
}

void MapController::bind_members(ClassBinder& b) {
    b.property("zoom_speed", &MapController::zoom_speed);
    b.property("min_zoom", &MapController::min_zoom);
    b.property("max_zoom", &MapController::max_zoom);
    b.property("pan_speed", &MapController::pan_speed);
    b.property("can_pan", &MapController::can_pan);
    b.property("can_zoom", &MapController::can_zoom);
    b.property("min_pan", &MapController::min_pan);
    b.property("max_pan", &MapController::max_pan);
    b.method("get_zoom", &MapController::get_zoom);
    b.method("get_offset_", &MapController::get_offset_);
    b.method("reset_map", &MapController::reset_map);
    b.method("move_to", &MapController::move_to);
    b.method("zoom_to", &MapController::zoom_to);
    b.signal(MAP_MOVED);
}
