/*
 * Adds each distance to scroll_offset, wraps both axes and copies the result to the node's
 * position, so a position set elsewhere lasts only until the next scroll.
 */
#include "engine/scene/parallax_layer.h"

#include <cmath>

REGISTER_CLASS(ParallaxLayer);

namespace {

double wrap(double v, double span) {
    if (span <= 0.0) return v;
    // fmod keeps the sign of v: with span 100, 130 gives 30 and then -70, while -130 gives -30.
    const double r = std::fmod(v, span);
    return r > 0.0 ? r - span : r;  // within (-span, 0]
}

}  // namespace

void ParallaxLayer::scroll_by(Vector2 distance) {
    scroll_offset = {wrap(scroll_offset.x + distance.x, mirroring.x), wrap(scroll_offset.y + distance.y, mirroring.y)};
    set_position(scroll_offset);
}

void ParallaxLayer::_process(double delta) { scroll_by(autoscroll * delta); }

void ParallaxLayer::bind_members(ClassBinder& b) {
    b.property("autoscroll", &ParallaxLayer::autoscroll);
    b.property("mirroring", &ParallaxLayer::mirroring);
    b.property("scroll_offset", &ParallaxLayer::scroll_offset, PROPERTY_NONE);
    b.method("scroll_by", &ParallaxLayer::scroll_by);
}
