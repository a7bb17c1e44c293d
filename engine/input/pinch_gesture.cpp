/*
 * Keeps finger positions by index and scales the start zoom by how far the first two have spread.
 */
#include "engine/input/pinch_gesture.h"

// Needs two points; callers check the count first.
double PinchGesture::spread() const { return points_.begin()->second.distance_to(std::next(points_.begin())->second); }

void PinchGesture::touch(const InputEvent& event, Vector2 current_zoom) {
    if (event.pressed)
        points_[event.finger_index] = event.position;
    else
        points_.erase(event.finger_index);
    // Also runs when a third finger lifts, so the pinch goes on from the current zoom without a
    // jump.
    if (points_.size() == 2) {
        start_distance_ = spread();
        start_zoom_ = current_zoom;
    } else if (points_.size() < 2) {
        start_distance_ = 0.0;
    }
}

void PinchGesture::drag(const InputEvent& event) { points_[event.finger_index] = event.position; }

std::optional<Vector2> PinchGesture::zoom() const {
    if (points_.size() != 2 || start_distance_ <= 0.0) return std::nullopt;
    const double distance = spread();
    if (distance <= 0.0) return std::nullopt;
    // A spread from 100 to 150 turns zoom 1 into 1.5.
    return start_zoom_ * (distance / start_distance_);
}

void PinchGesture::clear() {
    points_.clear();
    start_distance_ = 0.0;
}
