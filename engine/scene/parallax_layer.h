// A layer of a scrolling backdrop: it drifts by itself at `autoscroll` pixels a second and
// wraps every `mirroring` pixels on an axis (0: no wrap), so children laid out twice over one
// mirroring span loop without a seam. Clouds over the city map use it.
#pragma once

#include "engine/scene/node_2d.h"

class ParallaxLayer : public Node2D {
    OBJ_CLASS(ParallaxLayer, Node2D)

public:
    // Drift in pixels a second.
    Vector2 autoscroll;
    // The wrap span on each axis; 0 keeps the axis unbounded.
    Vector2 mirroring;
    // Where the drift has taken the layer, within one span; the layer stands there.
    Vector2 scroll_offset;

    // Moves the layer by a distance, wrapping it.
    void scroll_by(Vector2 distance);

    void _process(double delta) override;
    static void bind_members(ClassBinder& b);
};
