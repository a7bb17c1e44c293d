/*
 * Steps and draws a water surface held in the segments vector. Each physics tick runs
 * update_physics, which changes just the segments, and then update_visuals, which copies their
 * heights into the line and the fill. Splashes come in between ticks, from the overlap area's
 * signals or from a direct call, by overwriting one segment's velocity. rebuild creates the
 * segments and the nodes; before it has run, stepping, splashing and drawing return without doing
 * anything.
 */
#include "game/activities/fishing/water.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/area_2d.h"
#include "engine/scene/collision_shape_2d.h"
#include "engine/scene/line_2d.h"
#include "engine/scene/physics_body_2d.h"
#include "engine/scene/polygon_2d.h"
#include "engine/scene/shape_2d.h"
#include "game/activities/fishing/catch_point.h"

REGISTER_CLASS(Water);

namespace {

// The lower limit of 2 leaves at least one gap between segments. A setting of 1 gives 2 segments
// and 1000 gives 512.
int64_t count_of(const Water& w) { return std::clamp<int64_t>(w.segment_count, 2, 512); }

}  // namespace

void Water::_ready() { rebuild(); }

// The line width, the colours and the overlap shape are read here and not on each tick, so a
// change to those properties shows after the next rebuild.
void Water::rebuild() {
    // Loops over a copy because remove_child changes the child list. Removing at once also frees
    // the node names for the new children, while the delete itself is deferred.
    for (Node* c : std::vector<Node*>(get_children())) {
        remove_child(c);
        c->queue_free();
    }
    segments.assign(size_t(count_of(*this)), Segment{surface_pos_y, 0.0, 0.0, 0.0});
    line_ = new Line2D();
    line_->set_name("SurfaceLine");
    line_->width = surface_line_thickness;
    line_->default_color = surface_color;
    add_child(line_);
    fill_ = new Polygon2D();
    fill_->set_name("WaterFill");
    fill_->color = water_fill_color;
    fill_->set_z_index(-1);  // behind the line
    line_->add_child(fill_);
    area_ = new Area2D();
    area_->set_name("WaterArea");
    area_->hide();
    auto* shape = new CollisionShape2D(Ref<Shape2D>(new RectangleShape2D(water_size)));
    shape->set_name("CollisionShape2D");
    // With the default size of 8 by 16 and a surface at 0.5, the shape sits at (4, 8.25).
    shape->set_position({water_size.x / 2.0, water_size.y / 2.0 + surface_pos_y / 2.0});
    area_->add_child(shape);
    add_child(area_);
    area_->connect("body_entered", Callable([this](const Array& a) { on_body(a.get(0).as_object(), true); }, this));
    area_->connect("body_exited", Callable([this](const Array& a) { on_body(a.get(0).as_object(), false); }, this));
    update_visuals();
}

double Water::segment_width() const {
    const size_t n = segments.size();
    // n points have n - 1 gaps between them: 64 segments over a width of 8 stand about 0.127
    // apart. A single segment takes the whole width, which avoids a division by zero.
    return n > 1 ? water_size.x / double(n - 1) : water_size.x;
}

void Water::splash(Vector2 global_position, double velocity) {
    if (segments.empty()) return;
    const Vector2 local = get_global_transform().affine_inverse().xform(global_position);
    const double w = segment_width();
    // Rounds down to the segment at or left of the point. With the defaults, a local x of 4 gives
    // 31.5 and so segment 31.
    const double raw = w > 0.0 ? std::floor(local.x / w) : 0.0;
    const int64_t last = int64_t(segments.size()) - 1;
    // Clamps while still a double, because converting a NaN or an out-of-range double to an
    // integer is undefined in C++. A value that isn't finite falls back to segment 0.
    const int64_t i = std::isfinite(raw) ? int64_t(std::clamp(raw, 0.0, double(last))) : 0;
    segments[size_t(i)].velocity = velocity;
}

void Water::update_physics(double dt) {
    const size_t n = segments.size();
    if (n == 0) return;
    const double s = std::clamp(water_physics_speed, 0.0, 1000.0);
    const double rest = surface_pos_y;
    // One NaN would spread to the neighbours through the height differences, and std::clamp
    // doesn't remove it, so a broken segment restarts at rest.
    for (Segment& g : segments)
        if (!std::isfinite(g.height) || !std::isfinite(g.velocity)) g = Segment{rest, 0.0, 0.0, 0.0};
    // The velocity is updated first and the new value moves the height. With the defaults and a dt
    // of 1/60, dt * s is 1.33: a segment 10 off rest gets a velocity of -0.27 and ends 9.64 off
    // rest.
    for (Segment& g : segments) {
        const double x = g.height - rest;
        const double a = -water_restoring_force * x - wave_energy_loss * g.velocity;
        g.velocity = std::clamp(g.velocity + a * dt * s, -MAX_VELOCITY, MAX_VELOCITY);
        g.height = std::clamp(g.height + g.velocity * dt * s, rest - MAX_HEIGHT_OFFSET, rest + MAX_HEIGHT_OFFSET);
    }
    const int64_t passes = std::clamp<int64_t>(wave_spread_updates, 1, 64);
    for (int64_t pass = 0; pass < passes; ++pass) {
        // This loop leaves the heights alone, so all waves of a pass come from the same heights;
        // the loop after it moves them. With the default strength, a height difference of 4 gives
        // a wave of 1.
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) {
                segments[i].wave_to_left = (segments[i].height - segments[i - 1].height) * wave_strength;
                segments[i - 1].velocity += segments[i].wave_to_left * dt * s;
            }
            if (i + 1 < n) {
                segments[i].wave_to_right = (segments[i].height - segments[i + 1].height) * wave_strength;
                segments[i + 1].velocity += segments[i].wave_to_right * dt * s;
            }
        }
        for (size_t i = 0; i < n; ++i) {
            if (i > 0) segments[i - 1].height += segments[i].wave_to_left * dt * s;
            if (i + 1 < n) segments[i + 1].height += segments[i].wave_to_right * dt * s;
        }
    }
    // Holds two segments at each end at rest, so the drawn surface meets both sides at the rest
    // level. With a single segment, n - 2 wraps to a huge index, which the k < n test drops.
    for (size_t k : {size_t(0), size_t(1), n - 2, n - 1})
        if (k < n) {
            segments[k].height = rest;
            segments[k].velocity = 0.0;
        }
}

void Water::update_visuals() {
    if (!line_ || !fill_) return;
    const double w = segment_width();
    const double rest = surface_pos_y;
    std::vector<Vector2> pts;
    pts.reserve(segments.size() + 2);
    pts.push_back({0, rest});
    for (size_t i = 0; i < segments.size(); ++i) pts.push_back({double(i) * w, segments[i].height});
    pts.push_back({segments.empty() ? 0.0 : double(segments.size() - 1) * w, rest});
    // The line takes its points before the two bottom corners are added; the corners close the
    // shape for the fill alone.
    line_->points = pts;
    pts.push_back({water_size.x, rest + water_size.y});
    pts.push_back({0, rest + water_size.y});
    fill_->polygon = std::move(pts);
}

void Water::_physics_process(double delta) {
    update_physics(delta);
    update_visuals();
}

void Water::on_body(Object* body, bool entering) {
    auto* node = dynamic_cast<Node*>(body);
    auto* moving = dynamic_cast<CharacterBody2D*>(body);
    if (!node || !node->is_in_group(CatchPoint::WATER_GROUP)) return;
    const double vy = moving ? moving->velocity.y : 0.0;
    // y grows downwards, so a body falling in and one leaping out both give a negative velocity:
    // entering at 300 gives -36 with the default multiplier. A body that isn't a CharacterBody2D
    // sets its segment's velocity to 0, and a node without a 2D position counts as being at the
    // world origin.
    splash(dynamic_cast<Node2D*>(node) ? dynamic_cast<Node2D*>(node)->get_global_position() : Vector2(), (entering ? -vy : vy) * player_splash_multiplier);
}

void Water::bind_members(ClassBinder& b) {
    b.property("water_size", &Water::water_size);
    b.property("surface_pos_y", &Water::surface_pos_y);
    b.property("segment_count", &Water::segment_count);
    b.property("player_splash_multiplier", &Water::player_splash_multiplier);
    b.property("water_physics_speed", &Water::water_physics_speed);
    b.property("water_restoring_force", &Water::water_restoring_force);
    b.property("wave_energy_loss", &Water::wave_energy_loss);
    b.property("wave_strength", &Water::wave_strength);
    b.property("wave_spread_updates", &Water::wave_spread_updates);
    b.property("surface_line_thickness", &Water::surface_line_thickness);
    b.property("surface_color", &Water::surface_color);
    b.property("water_fill_color", &Water::water_fill_color);
    b.method("rebuild", &Water::rebuild);
    b.method("splash", &Water::splash);
}
