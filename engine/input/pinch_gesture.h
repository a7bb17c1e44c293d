// Two-finger pinch: tracks the fingers on a surface and turns the spread between two of them
// into a zoom, relative to the zoom when the second finger came down. Touch presses and
// releases restart the pinch; drags move a finger. Shared by the home camera and the city map.
#pragma once

#include <map>
#include <optional>

#include "engine/input/input_event.h"

class PinchGesture {
public:
    // A finger went down or up (SCREEN_TOUCH). With exactly two fingers down the pinch starts
    // from the current zoom; with fewer it ends.
    void touch(const InputEvent& event, Vector2 current_zoom);
    // A finger moved (SCREEN_DRAG): its position is updated.
    void drag(const InputEvent& event);
    // The zoom the two fingers ask for: start zoom x current spread / start spread. None with
    // another count of fingers, before a start, or with the fingers on one spot.
    std::optional<Vector2> zoom() const;
    int count() const { return int(points_.size()); }
    void clear();

private:
    double spread() const;

    std::map<int, Vector2> points_;  // finger index -> screen position
    double start_distance_ = 0.0;
    Vector2 start_zoom_{1, 1};
};
