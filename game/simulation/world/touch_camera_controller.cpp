/*
 * Turns touches, drags and zoom actions into changes of the camera's offset and zoom, then brings
 * both back within their limits. Unhandled events enter through consume_input_event, which first
 * checks whether a furniture piece holds the view still. The offset limits depend on the zoom, so
 * the zoom has to be settled before the offset is clamped. move_cam_to takes another path,
 * animating both values to a target clamped in advance.
 */
#include "game/simulation/world/touch_camera_controller.h"

#include <algorithm>

#include "engine/input/input.h"
#include "game/houses/decorate_manager.h"
#include "game/simulation/game_system.h"
#include "game/simulation/services/zoom_manager.h"

REGISTER_CLASS(TouchCameraController);

namespace {

// One axis of the offset clamp. A view larger than the region sits at the region's centre.
double clamp_axis(double v, double lo_edge, double hi_edge, double half_view) {
    double lo = lo_edge + half_view, hi = hi_edge - half_view;
    // This test must come before std::clamp, which needs lo <= hi. For a region from -400 to 400,
    // a half view of 300 allows -100 to 100, while 500 would give 100 to -100, so the centre 0 is
    // used.
    if (lo > hi) return (lo_edge + hi_edge) * 0.5;
    return std::clamp(v, lo, hi);
}

}  // namespace

bool TouchCameraController::piece_on_pointer() {
    GameSystem* gs = GameSystem::get();
    Node* decorate = gs ? gs->decorate_manager.get() : nullptr;
    if (!decorate || !decorate->get("is_decor_mode").to_bool()) return false;
    // Between pieces the view still pans and zooms, so the pieces of another room can be reached;
    // only a piece being placed or moved keeps it still.
    const int64_t state = decorate->get("current_state").to_int();
    return state == DecorateManager::PLACING_NEW || state == DecorateManager::MOVING_EXISTING;
}

void TouchCameraController::_ready() {
    view_size = get_viewport_rect().size;
    // Without the child node the corner keeps its property value.
    if (auto* lo = get_node_as<Node2D>(NodePath("min_pan_point"))) min_pan = lo->get_global_position();
    if (auto* hi = get_node_as<Node2D>(NodePath("max_pan_point"))) max_pan = hi->get_global_position();
    if (ZoomManager* zm = ZoomManager::get()) zm->set_main_cam(this, zoom_thres);
}

void TouchCameraController::_unhandled_input(const InputEvent& event) { consume_input_event(event); }

void TouchCameraController::consume_input_event(const InputEvent& event) {
    if (piece_on_pointer()) {
        // Forgetting the touches keeps fingers that landed before the placing from counting in a
        // later pan or pinch.
        pinch_.clear();
        return;
    }
    if (event.is_touch()) {
        pinch_.touch(event, get_zoom());
    } else if (event.is_drag()) {
        pinch_.drag(event);
        if (pinch_.count() == 1 && can_pan) {
            // The offset moves against the drag so that the scene follows the finger. Dividing by
            // the zoom keeps the pace equal at any magnification: a drag of 30 at zoom 2 and
            // pan_speed 1 shifts the offset by 15.
            set_offset(get_offset() - event.relative * pan_speed / get_zoom().x);
            clamp_offset();
        } else if (pinch_.count() == 2 && can_zoom) {
            // Fingers on one spot give no ratio: the zoom stays as it is.
            if (std::optional<Vector2> zoom = pinch_.zoom()) {
                set_zoom(*zoom);
                clamp_zoom();
                clamp_offset();
            }
        }
    }
    Input& input = Input::get();
    // The actions are read from the input state, not from this event, so an event of any kind
    // steps the zoom while one is held. If both are held, zoom_in wins.
    if (input.is_action_pressed("zoom_in")) {
        set_zoom(get_zoom() + Vector2(zoom_speed, zoom_speed));
        clamp_zoom();
        clamp_offset();
    } else if (input.is_action_pressed("zoom_out")) {
        set_zoom(get_zoom() - Vector2(zoom_speed, zoom_speed));
        clamp_zoom();
        clamp_offset();
    }
}

void TouchCameraController::clamp_zoom() {
    Vector2 z = get_zoom();
    // Each axis is clamped on its own, and min_zoom must not exceed max_zoom on either.
    set_zoom({std::clamp(z.x, min_zoom.x, max_zoom.x), std::clamp(z.y, min_zoom.y, max_zoom.y)});
}

Vector2 TouchCameraController::clamped_offset(Vector2 offset, Vector2 zoom) const {
    // Half the view in world units shrinks as the zoom grows: 1280 wide at zoom 2 gives 320, so a
    // region from -400 to 400 leaves -80 to 80 for the offset.
    return {clamp_axis(offset.x, min_pan.x, max_pan.x, view_size.x / 2.0 / zoom.x),
            clamp_axis(offset.y, min_pan.y, max_pan.y, view_size.y / 2.0 / zoom.y)};
}

void TouchCameraController::clamp_offset() { set_offset(clamped_offset(get_offset(), get_zoom())); }

void TouchCameraController::move_cam_to(Vector2 pos) {
    // Clamped for the zoom at the end of the glide, not the current one, whose wider view could
    // force the target towards the region's centre.
    Vector2 target_offset = clamped_offset(pos, max_zoom);
    // An earlier glide still running would write the same two properties, so it is stopped first.
    if (glide_) glide_->kill();
    glide_ = create_tween(this);
    glide_->set_parallel(true);
    glide_->tween_property(this, "offset", target_offset, 0.5);
    glide_->tween_property(this, "zoom", max_zoom, 0.5);
}

void TouchCameraController::bind_members(ClassBinder& b) {
    b.property("zoom_speed", &TouchCameraController::zoom_speed);
    b.property("pan_speed", &TouchCameraController::pan_speed);
    b.property("can_pan", &TouchCameraController::can_pan);
    b.property("can_zoom", &TouchCameraController::can_zoom);
    b.property("min_pan", &TouchCameraController::min_pan);
    b.property("max_pan", &TouchCameraController::max_pan);
    b.property("min_zoom", &TouchCameraController::min_zoom);
    b.property("max_zoom", &TouchCameraController::max_zoom);
    b.property("zoom_thres", &TouchCameraController::zoom_thres);
    b.method("move_cam_to", &TouchCameraController::move_cam_to);
    b.method("clamp_zoom", &TouchCameraController::clamp_zoom);
    b.method("clamp_offset", &TouchCameraController::clamp_offset);
}
